/*
 * Runs the game in an SDL window: the loop pumps SDL events, converts mouse, finger, key and
 * window events, and passes them to the Platform base, which maps them to the game area. Mouse
 * positions arrive in window points and finger positions as fractions of the window, so both are
 * scaled to drawable pixels first. Focus and minimising are tracked apart and combined into one
 * pause state. CreateSurface has to succeed before the window can deliver events or show frames.
 */
#include "engine/platform/desktop/DesktopPlatform.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/FileStore.h"

namespace engine {
namespace {

// Keys without an entry give nullopt and never reach the game.
std::optional<KeyCode> KeyFromSdl(SDL_Keycode sym) {
    switch (sym) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_c: return KeyCode::C;
    case SDLK_F11: return KeyCode::F11;
    default: return std::nullopt;
    }
}

constexpr double kFramePeriod = 1.0 / 60.0;

} // namespace

DesktopPlatform::DesktopPlatform(DesktopOptions opts) : options(std::move(opts)) {}

DesktopPlatform::~DesktopPlatform() = default;

bool DesktopPlatform::CreateSurface(int width, int height) {
    // Fingers are read as fingers; SDL's copies of them as mouse events would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SdlGlContext::Options glOptions;
    glOptions.title = options.title;
    glOptions.width = width;
    glOptions.height = height;
    glOptions.resizable = true;
    gl = SdlGlContext::Create(glOptions);
    if (!gl) return false;
    windowId = SDL_GetWindowID(gl->Window());
    SDL_SetWindowMinimumSize(gl->Window(), 90, 160);
    // The real drawable can differ from the size asked for, so it is read back before the first
    // frame.
    RefreshDrawableSize();
    return true;
}

void DesktopPlatform::RefreshDrawableSize() {
    const int w = gl->DrawableWidth(), h = gl->DrawableHeight();
    // Called on each pump, so the comparison keeps an unchanged size from being sent to the Input
    // again.
    if (w != DrawableWidth() || h != DrawableHeight()) SetDrawableSize(w, h);
}

Vec2 DesktopPlatform::WindowToDrawable(float x, float y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(gl->Window(), &ww, &wh);
    // On a high-density screen the drawable has more pixels than the window has points.
    const float sx = ww > 0 ? float(DrawableWidth()) / float(ww) : 1.0f;
    const float sy = wh > 0 ? float(DrawableHeight()) / float(wh) : 1.0f;
    return {x * sx, y * sy};
}

void DesktopPlatform::PumpEvents() {
    if (!gl) return;
    // Runs before the queue is read, so that positions in it are scaled with the current size.
    RefreshDrawableSize();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) HandleEvent(event);
}

void DesktopPlatform::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: RequestQuit(); break;
    case SDL_WINDOWEVENT:
        // Events that carry another window's id must not change the pause state or quit the game.
        if (e.window.windowID == windowId) HandleWindowEvent(e.window);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: HandleKey(e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.repeat != 0); break;
    case SDL_MOUSEBUTTONDOWN:
        // The mouse is ignored while a finger is the pointer, or two devices would steer one
        // press.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !primaryFinger) {
            PointerDown(WindowToDrawable(float(e.button.x), float(e.button.y)));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !primaryFinger) {
            PointerUp(WindowToDrawable(float(e.button.x), float(e.button.y)));
        }
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && !primaryFinger) {
            PointerMove(WindowToDrawable(float(e.motion.x), float(e.motion.y)));
        }
        break;
    case SDL_FINGERDOWN:
        // The first finger down is the pointer until it lifts; other fingers are ignored.
        if (!primaryFinger && !IsPaused()) {
            primaryFinger = e.tfinger.fingerId;
            // SDL gives finger positions from 0 to 1: 0.5 on a 1080 pixel wide drawable is 540.
            // Window points play no part here.
            PointerDown({e.tfinger.x * float(DrawableWidth()), e.tfinger.y * float(DrawableHeight())});
        }
        break;
    case SDL_FINGERMOTION:
        if (primaryFinger == e.tfinger.fingerId) {
            PointerMove({e.tfinger.x * float(DrawableWidth()), e.tfinger.y * float(DrawableHeight())});
        }
        break;
    case SDL_FINGERUP:
        if (primaryFinger == e.tfinger.fingerId) {
            // Frees the place for the next finger or the mouse; a finger that was already down has
            // to lift and press again.
            primaryFinger.reset();
            PointerUp({e.tfinger.x * float(DrawableWidth()), e.tfinger.y * float(DrawableHeight())});
        }
        break;
    default: break;
    }
}

void DesktopPlatform::HandleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: focused = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: focused = false; break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: minimized = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: minimized = false; break;
    // A size change says nothing about focus or visibility, so it returns before the pause state
    // is worked out.
    case SDL_WINDOWEVENT_SIZE_CHANGED: RefreshDrawableSize(); return;
    case SDL_WINDOWEVENT_CLOSE: RequestQuit(); return;
    default: return;
    }
    // Both flags count: a window restored without focus stays paused, but is no longer hidden and
    // draws again.
    SetPauseState(!focused, minimized);
    // The base has already released the pointer on pausing. Forgetting the finger makes its later
    // moves and lift go unheeded, and the next finger down starts a new press.
    if (IsPaused()) primaryFinger.reset();
}

void DesktopPlatform::HandleKey(int32_t sym, bool down, bool repeat) {
    const std::optional<KeyCode> key = KeyFromSdl(sym);
    // Dropping repeats here also keeps a held F11 from flipping the mode over and over.
    if (!key || repeat) return;
    if (*key == KeyCode::F11 && down) ToggleFullscreen();
    Key(*key, down);
}

void DesktopPlatform::ToggleFullscreen() {
    if (!gl) return;
    const bool wantFullscreen = !IsFullscreen();
    // The desktop variant keeps the screen's resolution and stretches the window over it; 0 goes
    // back to a window.
    if (SDL_SetWindowFullscreen(gl->Window(), wantFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("cannot switch full screen: ") + SDL_GetError());
    }
    RefreshDrawableSize();
}

bool DesktopPlatform::IsFullscreen() const {
    // SDL's desktop full-screen flag contains this bit, so the test covers both kinds of full
    // screen.
    return gl && (SDL_GetWindowFlags(gl->Window()) & SDL_WINDOW_FULLSCREEN) != 0;
}

void DesktopPlatform::Present() {
    if (gl) gl->Swap();
}

void DesktopPlatform::RunLoop(FrameFunction frame) {
    const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
    auto now = [&] { return double(SDL_GetPerformanceCounter()) / ticksPerSecond; };
    double last = now();
    while (!QuitRequested()) {
        PumpEvents();
        if (QuitRequested()) break;
        // Losing focus alone does not stop the loop: a visible paused window still gets frames.
        if (IsHidden()) {
            SDL_WaitEventTimeout(nullptr, 100); // nothing to show: sleep until something happens
            last = now();                       // and do not count the time away as a frame
            continue;
        }
        const double start = now();
        const float realSeconds = float(start - last);
        last = start;
        // A frame that returns false ends the loop without being presented.
        if (!frame(realSeconds)) break;
        Present();
        // Vsync usually paces us; a display faster than 60 Hz, or none, gets the rest as sleep.
        const double left = kFramePeriod - (now() - start);
        if (left > 0.001) SDL_Delay(uint32_t(left * 1000.0));
    }
}

std::string DesktopPlatform::DataDir() const {
    if (!options.dataDir.empty()) return options.dataDir;
    // SDL allocates this string, so it is copied before SDL_free. Without a path the current
    // folder is used.
    char* path = SDL_GetPrefPath("", "gribblet");
    std::string dir = path != nullptr ? path : ".";
    SDL_free(path);
    return dir;
}

std::unique_ptr<PrefsStore> DesktopPlatform::OpenStore() {
    const std::filesystem::path dir = DataDir();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // A failure is only logged here; the store is still created on that path.
    if (ec) Log::Warning("cannot make the data folder " + dir.string() + ": " + ec.message());
    return std::make_unique<FileStore>(dir / "save.dat");
}

} // namespace engine
