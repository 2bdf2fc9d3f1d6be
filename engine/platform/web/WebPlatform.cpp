/*
 * Connects the engine's platform interface to a browser page. CreateSurface makes the WebGL
 * context, sizes the canvas and registers callbacks that get the platform object back through
 * their userData pointer. RunLoop then hands control to the browser, which calls Tick for each
 * frame: it follows the canvas size, measures the time since the last frame, runs the game's frame
 * function and ends in Present. Input arrives between ticks, and its CSS positions are converted
 * with the sizes that FollowCanvasSize stored last.
 */
#include "engine/platform/web/WebPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/web/LocalStorageStore.h"

namespace {
// The exported function below takes no user data, so it finds the platform through this pointer.
// The page's popstate listener is never removed; once the destructor has cleared the pointer, a
// back gesture does nothing here.
engine::WebPlatform* backTarget = nullptr;
} // namespace

// Called by the page when the history entry pushed below is popped: the back gesture.
extern "C" EMSCRIPTEN_KEEPALIVE void GribbletWebBack() {
    if (backTarget != nullptr) backTarget->OnBack();
}

// Holds one history entry of our own, so that the back gesture pops it instead of leaving.
EM_JS(void, gribblet_install_back_trap, (), {
    const trap = function() { history.pushState({gribblet : 1}, ""); };
    trap();
    window.addEventListener("popstate", function() {
        // The gesture has used up our entry, so a new one goes in first; without it the next back
        // gesture would leave the page.
        trap();
        _GribbletWebBack();
    });
});

// Every AudioContext the page made is suspended while the page is hidden. The page script
// records them in window.gribbletAudioContexts.
EM_JS(void, gribblet_set_audio_suspended, (int suspended), {
    (window.gribbletAudioContexts || []).forEach(function(ctx) {
        // A closed AudioContext can be neither suspended nor resumed.
        if (ctx.state === "closed") return;
        (suspended ? ctx.suspend() : ctx.resume()).catch(function() {});
    });
});

// The event reaches scripts that are already waiting; the flag is for those that look only after
// it has fired.
EM_JS(void, gribblet_signal_ready, (), {
    window.gribbletReady = true;
    window.dispatchEvent(new Event("gribblet-ready"));
});

// Asked once per visit; browsers answer without asking the player when the site is used.
EM_JS(void, gribblet_ask_persistent_storage, (), {
    if (!navigator.storage || !navigator.storage.persist) return;
    navigator.storage.persisted()
        .then(function(already) { return already || navigator.storage.persist(); })
        .then(function(granted) { console.log("storage persistent: " + granted); })
        .catch(function() {});
});

namespace engine {
namespace {

// Matches KeyboardEvent.code, which names the key's place on the keyboard and not the letter it
// types, so the bindings do not move with the layout. Other codes give nullopt, and OnKey then
// leaves the event to the browser.
std::optional<KeyCode> KeyFromCode(const char* code) {
    struct Entry {
        const char* code;
        KeyCode key;
    };
    static constexpr Entry kKeys[] = {{"Space", KeyCode::Space}, {"Escape", KeyCode::Escape},
                                      {"ArrowLeft", KeyCode::Left}, {"ArrowRight", KeyCode::Right},
                                      {"KeyC", KeyCode::C}, {"F11", KeyCode::F11}};
    for (const Entry& e : kKeys) {
        if (std::strcmp(code, e.code) == 0) return e.key;
    }
    return std::nullopt;
}

} // namespace

WebPlatform::WebPlatform() { backTarget = this; }

WebPlatform::~WebPlatform() {
    // A platform constructed later may have taken the pointer over; in that case it is left alone.
    if (backTarget == this) backTarget = nullptr;
    // Stops the callbacks that carry a pointer to this object. The call covers every listener
    // registered through Emscripten's HTML5 API, so those set up that way by other code go too.
    emscripten_html5_remove_all_event_listeners();
    if (context > 0) emscripten_webgl_destroy_context(context);
}

bool WebPlatform::CreateSurface(int, int) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    // Without alpha the page behind cannot show through the canvas. With preserveDrawingBuffer off
    // the old picture is not kept once it has been shown, so a frame cannot build on the one
    // before it.
    attrs.alpha = false;
    attrs.depth = false;
    attrs.stencil = true;
    attrs.antialias = true;
    attrs.premultipliedAlpha = true;
    attrs.preserveDrawingBuffer = false;
    attrs.majorVersion = 1;
    attrs.minorVersion = 0;
    context = int(emscripten_webgl_create_context(kCanvas, &attrs));
    // Handles of working contexts are above 0; zero and negative values are errors, which is why
    // the destructor makes the same test.
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        Log::Error("cannot make a WebGL context on " + std::string(kCanvas) + " (error " + std::to_string(context) + ")");
        return false;
    }
    // Comes before the listeners, so that the first event already finds the sizes CssToDrawable
    // divides by.
    FollowCanvasSize();

    emscripten_set_touchstart_callback(kCanvas, this, true, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, true, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, true, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, true, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, true, OnMouse);
    // Moves and releases are followed outside the canvas too, so a drag always ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnKey);
    emscripten_set_visibilitychange_callback(this, true, OnVisibility);
    gribblet_install_back_trap();

    // A page opened in a background tab is hidden from the start and sends no change event to say
    // so, so the state is asked for once here.
    EmscriptenVisibilityChangeEvent visibility;
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS && visibility.hidden) {
        SetHiddenPage(true);
    }
    return true;
}

void WebPlatform::FollowCanvasSize() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    const double ratio = emscripten_get_device_pixel_ratio();
    // The product is seldom whole: 411.4 CSS pixels at a ratio of 2.625 are 1079.9, which rounds
    // to 1080 where a plain cast would give 1079.
    const int pixelsWide = int(std::lround(w * ratio));
    const int pixelsHigh = int(std::lround(h * ratio));
    // Stored before the early return, because browser zoom can change the CSS size and the ratio
    // together and leave the pixel size as it was; pointer positions still need the new CSS size.
    cssWidth = w;
    cssHeight = h;
    // Setting a canvas size clears the canvas even when the numbers are the same, so an unchanged
    // size must stop here: this runs on every tick.
    if (pixelsWide == DrawableWidth() && pixelsHigh == DrawableHeight()) return;
    emscripten_set_canvas_element_size(kCanvas, pixelsWide, pixelsHigh);
    SetDrawableSize(pixelsWide, pixelsHigh);
}

// Scales a position on the canvas from CSS pixels to drawable pixels. With a canvas of 400x800 CSS
// pixels and a drawable of 1000x2000, both factors are 2.5 and (100, 200) becomes (250, 500). A
// side of zero length gets the factor 1, which avoids a division by zero.
Vec2 WebPlatform::CssToDrawable(long x, long y) const {
    const float sx = cssWidth > 0 ? float(DrawableWidth() / cssWidth) : 1.0f;
    const float sy = cssHeight > 0 ? float(DrawableHeight() / cssHeight) : 1.0f;
    return {float(x) * sx, float(y) * sy};
}

// Turns many fingers into one pointer. The event lists fingers that did not change as well, so
// those are skipped, and primaryTouch holds the identifier of the finger that counts. Other
// fingers are ignored until it lifts, and one that was already down does not take over; only a new
// touchstart does.
EM_BOOL WebPlatform::OnTouch(int type, const EmscriptenTouchEvent* e, void* userData) {
    auto& self = *static_cast<WebPlatform*>(userData);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        const Vec2 p = self.CssToDrawable(t.targetX, t.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (self.primaryTouch) continue; // the first finger down is the pointer
            self.primaryTouch = t.identifier;
            self.PointerDown(p);
        } else if (self.primaryTouch == t.identifier) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                self.PointerMove(p);
            } else {
                // End and cancel are both treated as a release, so a touch that the system takes
                // away does not leave a drag hanging.
                self.primaryTouch.reset();
                self.PointerUp(p);
            }
        }
    }
    return true; // no scrolling, no zoom, and no mouse events copied from the touch
}

EM_BOOL WebPlatform::OnMouse(int type, const EmscriptenMouseEvent* e, void* userData) {
    auto& self = *static_cast<WebPlatform*>(userData);
    // While a finger is the pointer the mouse stays out, or two sources would mix their positions
    // in one drag.
    if (self.primaryTouch) return false;
    const Vec2 p = self.CssToDrawable(e->targetX, e->targetY);
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        if (e->button != 0) return false;
        self.PointerDown(p);
        return true;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        // The release is followed on the whole window, so the event is not consumed and the rest
        // of the page still gets its default action.
        if (e->button == 0) self.PointerUp(p);
        return false;
    default: self.PointerMove(p); return false;
    }
}

EM_BOOL WebPlatform::OnKey(int type, const EmscriptenKeyboardEvent* e, void* userData) {
    const std::optional<KeyCode> key = KeyFromCode(e->code);
    if (!key) return false;
    static_cast<WebPlatform*>(userData)->Key(*key, type == EMSCRIPTEN_EVENT_KEYDOWN);
    return *key != KeyCode::F11; // the browser keeps F11 for its own full screen
}

EM_BOOL WebPlatform::OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* userData) {
    static_cast<WebPlatform*>(userData)->SetHiddenPage(e->hidden != 0);
    return false;
}

void WebPlatform::SetHiddenPage(bool hidden) {
    // The end of a touch may never arrive once the page is hidden. Forgetting the finger lets the
    // next touchstart become the pointer; a late end of the old one no longer matches and is
    // ignored.
    if (hidden) primaryTouch.reset();
    SetPauseState(hidden, hidden);
    gribblet_set_audio_suspended(hidden ? 1 : 0);
    lastFrameMs = emscripten_get_now(); // the time away is not a frame
}

// Sends the press and the release together, because a gesture has no key-up of its own and Escape
// would otherwise stay down.
void WebPlatform::OnBack() {
    Key(KeyCode::Escape, true);
    Key(KeyCode::Escape, false);
}

void WebPlatform::PumpEvents() { FollowCanvasSize(); }

void WebPlatform::Present() {
    // The browser shows the canvas when the frame callback returns; the first one is the
    // moment the page may drop its loading text.
    if (!presented) gribblet_signal_ready();
    presented = true;
}

// One animation frame. The canvas size is followed even while hidden, but then no game frame runs
// and no time is measured; SetHiddenPage restarts the clock when the page comes back.
void WebPlatform::Tick(void* userData) {
    auto& self = *static_cast<WebPlatform*>(userData);
    self.PumpEvents();
    if (self.IsHidden()) return;
    const double now = emscripten_get_now();
    // The clock is in milliseconds and the game takes seconds: 1016 after 1000 gives 0.016. The
    // value is not capped here, so a slow frame is passed on at its full length.
    const float realSeconds = float((now - self.lastFrameMs) / 1000.0);
    self.lastFrameMs = now;
    if (!self.frame(realSeconds)) {
        // A frame function that returns false ends the loop, and that last frame is not presented.
        self.RequestQuit();
        return;
    }
    self.Present();
}

void WebPlatform::RunLoop(FrameFunction frameFunction) {
    frame = std::move(frameFunction);
    // Without this the first Tick would measure from 0, the field's starting value, and report a
    // very long frame.
    lastFrameMs = emscripten_get_now();
    // 0 fps: requestAnimationFrame. Never returns: the call unwinds out of main.
    emscripten_set_main_loop_arg(&WebPlatform::Tick, this, 0, true);
}

std::unique_ptr<PrefsStore> WebPlatform::OpenStore() {
    // The request is answered later through promises; the store opens without waiting and works
    // whatever the answer is.
    gribblet_ask_persistent_storage();
    return std::make_unique<LocalStorageStore>();
}

void WebPlatform::RequestQuit() {
    Platform::RequestQuit();
    // The base class only hears of the request; the browser would go on calling Tick if the loop
    // were not cancelled here.
    emscripten_cancel_main_loop();
}

} // namespace engine
