// The browser build: the same start as the headless runner, driven by the page's frame loop.
#include <GLES2/gl2.h>
#include <emscripten.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/StateSnapshot.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/web/WebPlatform.h"
#include "game/frame/GameScenes.h"
#include "game/frame/GameStore.h"

namespace {

// What the pointer and the keys did, as the game saw it; read by the page tests.
struct InputSeen {
    int pointerDowns = 0;
    engine::Vec2 lastDown;
    int escapes = 0;
};

// Lives for the whole visit: the frame loop outlasts main on the web.
struct WebGame {
    engine::WebPlatform platform;
    std::unique_ptr<engine::PrefsStore> store;
    std::unique_ptr<engine::World> world;
    InputSeen seen;
};
WebGame* web = nullptr;

constexpr float kSky[3] = {0.557f, 0.839f, 0.961f}; // #8ED6F5

// Bars black, the game area sky. The renderer draws over the sky in DrawGame.
void ClearFrame(const engine::Platform& platform) {
    const engine::PixelRect& vp = platform.Viewport();
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, platform.DrawableWidth(), platform.DrawableHeight());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const int bottom = platform.DrawableHeight() - vp.y - vp.height;
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, bottom, vp.width, vp.height);
    glViewport(vp.x, bottom, vp.width, vp.height);
    glClearColor(kSky[0], kSky[1], kSky[2], 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

// Where the renderer will draw the scene, inside the game area set up by ClearFrame.
void DrawGame(engine::World&) {}

void WatchInput(InputSeen& seen) {
    if (engine::Input::GetPointerDown()) {
        ++seen.pointerDowns;
        seen.lastDown = engine::Input::GetPointerPosition();
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) ++seen.escapes;
}

} // namespace

// Tells the page why there is no game, in place of its loading text.
EM_JS(void, gribblet_page_failed, (const char* why), {
    window.dispatchEvent(new CustomEvent("gribblet-failed", {detail : UTF8ToString(why)}));
});

// The game's state as JSON, for the page tests (same snapshot as the headless runner's).
extern "C" EMSCRIPTEN_KEEPALIVE const char* GribbletStateJson() {
    static std::string text;
    if (web == nullptr || web->world == nullptr) return "{}";
    nlohmann::json state = app::TakeStateSnapshot();
    state["applicationPaused"] = web->world->IsApplicationPaused();
    state["screenSize"] = {engine::Input::ScreenWidth(), engine::Input::ScreenHeight()};
    state["viewport"] = {web->platform.Viewport().x, web->platform.Viewport().y, web->platform.Viewport().width,
                         web->platform.Viewport().height};
    state["input"] = {{"pointerDowns", web->seen.pointerDowns},
                      {"lastDown", {web->seen.lastDown.x, web->seen.lastDown.y}},
                      {"escapes", web->seen.escapes}};
    text = state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return text.c_str();
}

int main() {
    web = new WebGame;
    if (!web->platform.CreateSurface(0, 0)) {
        engine::Log::Error("the game cannot draw in this browser");
        gribblet_page_failed("This browser cannot show the game: WebGL is not available.");
        return 1;
    }
    web->store = web->platform.OpenStore();
    game::InstallStore(web->store.get());

    web->world = std::make_unique<engine::World>();
    engine::World& world = *web->world;
    web->platform.Connect(world);
    world.preUpdate.push_back([] { WatchInput(web->seen); });
    world.onRender = [] {
        ClearFrame(web->platform);
        DrawGame(*web->world);
    };
    game::RegisterGameContent(world);
    world.LoadSceneImmediate(game::launchScene);

    web->platform.RunLoop([](float realSeconds) {
        web->world->Step(realSeconds);
        return true;
    });
    return 0;
}
