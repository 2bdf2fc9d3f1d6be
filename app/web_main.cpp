// The browser build: the same start as the headless runner, driven by the page's frame loop.
#include <GLES2/gl2.h>
#include <emscripten.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameAudio.h"
#include "app/RenderCheckScene.h"
#include "app/ServiceSetup.h"
#include "app/StateSnapshot.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/TextFetcher.h"
#include "engine/platform/web/LocalStorageStore.h"
#include "engine/platform/web/WebPlatform.h"
#include "engine/platform/web/WebSystem.h"
#include "engine/platform/web/WebTextFetcher.h"
#include "engine/scene/Content.h"
#include "engine/scene/RenderResources.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/scene/WorldPhotographer.h"
#include "game/frame/GameScenes.h"
#include "game/frame/GameStore.h"
#include "game/services/OnlineManager.h"
#include "game/services/ServiceSettings.h"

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
    std::unique_ptr<engine::SceneRenderer> renderer;
    std::unique_ptr<app::GameAudio> audio;
    engine::WebTextFetcher fetcher;
    engine::WebSystem system;
    std::unique_ptr<engine::WorldPhotographer> photographer;
    InputSeen seen;
};
WebGame* web = nullptr;

// Bars black; the renderer clears the game area to the camera's sky and draws the scene there.
void DrawFrame(const engine::Platform& platform, engine::SceneRenderer& renderer, engine::World& world) {
    const engine::PixelRect& vp = platform.Viewport();
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, platform.DrawableWidth(), platform.DrawableHeight());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer.Render(world, vp.width, vp.height, vp.x, platform.DrawableHeight() - vp.y - vp.height);
}

void WatchInput(InputSeen& seen) {
    if (engine::Input::GetPointerDown()) {
        ++seen.pointerDowns;
        seen.lastDown = engine::Input::GetPointerPosition();
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) ++seen.escapes;
}

} // namespace

// The scene to start in from the page's address (?scene=RenderCheck), or empty.
EM_JS(void, gribblet_query_scene, (char* out, int size), {
    const scene = new URLSearchParams(location.search).get("scene") || "";
    stringToUTF8(scene, out, size);
});

// The folder the page was served from: the time server is the page's own server.
EM_JS(void, gribblet_page_base, (char* out, int size), {
    stringToUTF8(location.origin + location.pathname.replace(/[^/]*$/, ""), out, size);
});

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

    // The data file packs content/ and the cooked atlases at the root of the page's file system.
    engine::Content::SetRoot("/content");
    engine::RenderResources::SetCookedRoot("/cooked");
    web->renderer = std::make_unique<engine::SceneRenderer>();
    if (!web->renderer->Init()) {
        gribblet_page_failed("This browser cannot show the game: its WebGL shaders failed.");
        return 1;
    }
    web->audio = std::make_unique<app::GameAudio>();
    // The photo is written to the page's memory and shared or downloaded from there.
    app::SetUpServices(app::RunnerOptions{}, "/tmp");
    game::ServiceSettings::Current().openStore = [](const std::string& name) -> std::unique_ptr<engine::PrefsStore> {
        return std::make_unique<engine::LocalStorageStore>("gribblet." + name);
    };
    engine::InstallSystem(&web->system);
    web->photographer = std::make_unique<engine::WorldPhotographer>(*web->renderer);
    engine::InstallPhotographer(web->photographer.get());
    engine::InstallFetcher(&web->fetcher);
    char base[512] = {};
    gribblet_page_base(base, sizeof base);
    game::OnlineManager::SetTimeServer(base);

    web->world = std::make_unique<engine::World>();
    engine::World& world = *web->world;
    web->platform.Connect(world);
    world.preUpdate.push_back([] { WatchInput(web->seen); });
    world.onRender = [] { DrawFrame(web->platform, *web->renderer, *web->world); };
    game::RegisterGameContent(world);
    app::RegisterRenderCheckScene(world);
    char asked[64] = {};
    gribblet_query_scene(asked, sizeof asked);
    const std::string scene = asked;
    if (scene.empty() || !world.LoadSceneImmediate(scene)) world.LoadSceneImmediate(game::launchScene);

    web->platform.RunLoop([](float realSeconds) {
        web->world->Step(realSeconds);
        web->audio->Update();
        return true;
    });
    return 0;
}
