/*
 * Drives the SDL desktop platform with synthetic events and checks what the world and its input
 * report. The fixture opens a window on SDL's offscreen driver and connects it to a world; the
 * Push helpers queue SDL events, and Frame pumps them and begins an input frame. Tests therefore
 * call Open before pushing events, and Frame or PumpEvents before checking results. The loop test
 * leaves the pumping to RunLoop, and the store test uses platforms of its own without a window.
 */
#include <GLES2/gl2.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/platform/desktop/DesktopPlatform.h"

using namespace engine;

namespace {

// Records what the application pause hook saw.
struct PauseProbe : Behaviour<PauseProbe> {
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

class DesktopPlatformTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // SDL reads this when video starts, so it has to be set before a test creates a window;
        // the offscreen driver needs no display.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }

    void Open(int w, int h) {
        ASSERT_TRUE(platform.CreateSurface(w, h));
        platform.Connect(world);
    }
    void Push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void PushWindow(uint8_t what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(platform.Window());
        e.window.event = what;
        Push(e);
    }
    // SDL marks mouse events it makes from touches with SDL_TOUCH_MOUSEID in the which field; the
    // default 0 stands for an ordinary mouse.
    void PushMouse(uint32_t type, int x, int y, uint32_t which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(platform.Window());
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    // Finger coordinates are fractions of the window, not pixels: 0.5 across a 540 wide window is
    // pixel 270.
    void PushFinger(uint32_t type, int64_t finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    void PushKey(uint32_t type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = SDL_GetWindowID(platform.Window());
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        Push(e);
    }
    // What the game sees in the next frame.
    Input& Frame() {
        // Pumping comes first, so the input frame begun next already holds the events just pushed.
        // Each call starts a new frame, which ends the down and up edges of the last one.
        platform.PumpEvents();
        world.GetInput().BeginFrame();
        return world.GetInput();
    }

    // Members are destroyed in reverse order, so the platform goes before the world it is
    // connected to.
    World world;
    DesktopPlatform platform;
};

TEST_F(DesktopPlatformTest, OpensAGlesContextThatDrawsAtTheWindowSize) {
    Open(DesktopPlatform::kDefaultWidth, DesktopPlatform::kDefaultHeight);
    EXPECT_EQ(std::string(SDL_GetWindowTitle(platform.Window())), "Gribblet");
    EXPECT_TRUE(SDL_GetWindowFlags(platform.Window()) & SDL_WINDOW_RESIZABLE);
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    EXPECT_EQ(version.rfind("OpenGL ES", 0), 0u) << version;
    EXPECT_EQ(platform.DrawableWidth(), 540);
    EXPECT_EQ(platform.DrawableHeight(), 960);
    EXPECT_EQ(platform.Viewport(), (PixelRect{0, 0, 540, 960}));
    EXPECT_EQ(Input::ScreenWidth(), 540);
    EXPECT_EQ(Input::ScreenHeight(), 960);

    // glReadPixels returns bytes, so 0.2 becomes 51 and 0.6 becomes 153; one step of rounding
    // either way is allowed.
    glClearColor(0.2f, 0.6f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    uint8_t pixel[4] = {};
    glReadPixels(270, 480, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_NEAR(pixel[0], 51, 1);
    EXPECT_NEAR(pixel[1], 153, 1);
    EXPECT_EQ(pixel[2], 255);
    platform.Present();
}

TEST_F(DesktopPlatformTest, PointerPositionsMapIntoTheGameAreaForEveryWindowShape) {
    struct Case {
        int w, h;
        int x, y;        // where the mouse goes down, window pixels
        bool inGame;     // a press in a bar is not a press
        Vec2 game;       // where the game sees it
        int screenWidth; // the game area's width
    };
    // The game area is at most 9:16 of the height. For 1280x720 it is 720 * 9 / 16 = 405 wide and
    // starts at (1280 - 405) / 2 = 437, fraction dropped, so window x 640 is game x 203. For
    // 1000x1000 it is 563 wide from 218, so 218 is the first column inside and 217 is still in the
    // bar.
    const Case cases[] = {
        {540, 960, 270, 480, true, {270, 480}, 540},
        {540, 960, 0, 959, true, {0, 959}, 540},
        {1280, 720, 640, 360, true, {203, 360}, 405}, // bars of 437 pixels each side
        {1280, 720, 100, 360, false, {}, 405},
        {1280, 720, 1270, 10, false, {}, 405},
        {400, 1000, 399, 999, true, {399, 999}, 400}, // taller than 9:16: no bars at all
        {1000, 1000, 218, 500, true, {0, 500}, 563},
        {1000, 1000, 217, 500, false, {}, 563},
    };
    Open(540, 960);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " at " + std::to_string(c.x) + "," +
                     std::to_string(c.y));
        // One window serves all cases. The resize precedes the press, so the press pumped in the
        // same frame is mapped with the new size.
        SDL_SetWindowSize(platform.Window(), c.w, c.h);
        PushMouse(SDL_MOUSEBUTTONDOWN, c.x, c.y);
        Input& input = Frame();
        EXPECT_EQ(input.PointerDownThisFrame(), c.inGame);
        if (c.inGame) {
            EXPECT_EQ(input.PointerPosition(), c.game);
        }
        EXPECT_EQ(Input::ScreenWidth(), c.screenWidth);
        EXPECT_EQ(Input::ScreenHeight(), c.h);
        PushMouse(SDL_MOUSEBUTTONUP, c.x, c.y);
        // A press that began in a bar has no release either, and letting go here leaves no held
        // pointer for the next case.
        EXPECT_EQ(Frame().PointerUpThisFrame(), c.inGame);
    }
}

TEST_F(DesktopPlatformTest, DragOutOfTheGameAreaEndsAtItsEdge) {
    Open(1280, 720);
    PushMouse(SDL_MOUSEBUTTONDOWN, 640, 360);
    Frame();
    // With the area 405x720 from x 437, the release lands at game x 763, y 800 and is clamped to
    // the last pixel, 404, 719. Unlike a press, a release outside still counts, or the drag would
    // never end.
    PushMouse(SDL_MOUSEBUTTONUP, 1200, 800);
    Input& input = Frame();
    EXPECT_TRUE(input.PointerUpThisFrame());
    EXPECT_EQ(input.PointerPosition(), Vec2(404, 719));
}

TEST_F(DesktopPlatformTest, FirstFingerIsThePointerAndSynthesisedMouseIsIgnored) {
    Open(540, 960);
    PushFinger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    PushFinger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);                   // a second finger: ignored
    PushMouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);   // SDL's copy of a touch
    Input& down = Frame();
    EXPECT_TRUE(down.PointerDownThisFrame());
    EXPECT_EQ(down.PointerPosition(), Vec2(270, 240));
    PushFinger(SDL_FINGERUP, 8, 0.9f, 0.9f);
    PushFinger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    EXPECT_FALSE(Frame().PointerUpThisFrame()) << "the second finger lifting does not lift the pointer";
    EXPECT_EQ(world.GetInput().PointerPosition(), Vec2(270, 480));
    PushFinger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    EXPECT_TRUE(Frame().PointerUpThisFrame());
}

TEST_F(DesktopPlatformTest, KeysReachTheGameAndF11TogglesFullScreen) {
    Open(540, 960);
    const std::pair<SDL_Keycode, KeyCode> keys[] = {{SDLK_SPACE, KeyCode::Space}, {SDLK_ESCAPE, KeyCode::Escape},
                                                    {SDLK_LEFT, KeyCode::Left},   {SDLK_RIGHT, KeyCode::Right},
                                                    {SDLK_c, KeyCode::C},         {SDLK_F11, KeyCode::F11}};
    for (const auto& [sym, key] : keys) {
        PushKey(SDL_KEYDOWN, sym);
        Frame();
        EXPECT_TRUE(Input::GetKeyDown(key)) << KeyName(key);
        // F11 gets the repeat too: if it toggled again, the full-screen check after the loop would
        // fail.
        PushKey(SDL_KEYDOWN, sym, true); // auto-repeat is not a new press
        Frame();
        EXPECT_FALSE(Input::GetKeyDown(key)) << KeyName(key);
        EXPECT_TRUE(Input::GetKey(key)) << KeyName(key);
        PushKey(SDL_KEYUP, sym);
        Frame();
        EXPECT_TRUE(Input::GetKeyUp(key)) << KeyName(key);
    }
    EXPECT_TRUE(platform.IsFullscreen());
    PushKey(SDL_KEYDOWN, SDLK_F11);
    Frame();
    EXPECT_FALSE(platform.IsFullscreen());
}

TEST_F(DesktopPlatformTest, FocusAndMinimisingPauseAndResumeTheWorld) {
    // All events of a case are pumped at once; pauses is the full list of hook calls they must
    // cause. Being minimised and being unfocused both hold the pause, so the world resumes when
    // neither is left, and the second cause adds no second call.
    struct Case {
        const char* name;
        std::vector<uint8_t> events;
        std::vector<bool> pauses;
    };
    const Case cases[] = {
        {"focus lost", {SDL_WINDOWEVENT_FOCUS_LOST}, {true}},
        {"focus back", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, {true, false}},
        {"minimised", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, {true, false}},
        {"restored but not focused",
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
         {true}},
        {"both back",
         {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_RESTORED,
          SDL_WINDOWEVENT_FOCUS_GAINED},
         {true, false}},
    };
    Open(540, 960);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* probe = world.CreateNode(c.name)->AddComponent<PauseProbe>();
        for (uint8_t e : c.events) PushWindow(e);
        platform.PumpEvents();
        EXPECT_EQ(probe->calls, c.pauses);
        EXPECT_EQ(world.IsApplicationPaused(), c.pauses.back());
        // Back to running for the next case.
        PushWindow(SDL_WINDOWEVENT_RESTORED);
        PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
        platform.PumpEvents();
        ASSERT_FALSE(world.IsApplicationPaused());
        world.DestroyImmediate(probe->GetNode());
    }
}

TEST_F(DesktopPlatformTest, LosingFocusLetsGoOfThePointerAndTheKeys) {
    Open(540, 960);
    PushMouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    PushKey(SDL_KEYDOWN, SDLK_SPACE);
    Frame();
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    Input& input = Frame();
    EXPECT_TRUE(input.PointerUpThisFrame());
    EXPECT_EQ(input.PointerPosition(), Vec2(100, 200));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    // The mouse release that happened elsewhere arrives later; it is no second release.
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushMouse(SDL_MOUSEBUTTONUP, 100, 200);
    EXPECT_FALSE(Frame().PointerUpThisFrame());
}

TEST_F(DesktopPlatformTest, RunLoopStepsUntilTheFrameSaysStopOrAQuitArrives) {
    Open(540, 960);
    std::vector<float> steps;
    platform.RunLoop([&](float seconds) {
        steps.push_back(seconds);
        return steps.size() < 3;
    });
    ASSERT_EQ(steps.size(), 3u);
    for (float s : steps) EXPECT_GE(s, 0.0f);
    // The first step may be zero, and summing the other two lets a coarse clock give zero for one
    // of them.
    EXPECT_GT(steps[1] + steps[2], 0.0f);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    int frames = 0;
    // The quit is already queued, so the loop ends before the first callback; the limit of 100
    // keeps the test from hanging if it did not.
    platform.RunLoop([&](float) { return ++frames < 100; });
    EXPECT_EQ(frames, 0);
    EXPECT_TRUE(platform.QuitRequested());
}

TEST(DesktopPlatformStore, KeepsTheSavedGameInTheDataFolder) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "gribblet-desktop-store";
    std::filesystem::remove_all(dir);
    {
        // The scope destroys the first platform and its store before the second opens, so 42 has
        // to come from the file.
        DesktopPlatform platform({.title = "Gribblet", .dataDir = dir.string()});
        auto store = platform.OpenStore();
        store->SetInt("coins", 42);
        ASSERT_TRUE(store->Save());
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "save.dat"));
    DesktopPlatform again({.title = "Gribblet", .dataDir = dir.string()});
    EXPECT_EQ(again.OpenStore()->GetInt("coins"), 42);
    std::filesystem::remove_all(dir);
}

} // namespace
