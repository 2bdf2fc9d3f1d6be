/*
 * Runs the game in a window, from setup to exit code. The store, system and fetcher are installed
 * first as pointers to objects this function owns. The world is then built in an inner block,
 * where the platform's loop steps it until the game asks to quit or the frame limit is reached.
 * Drawing hangs on the world's render hook, which also takes the screenshot.
 */
#include "app/DesktopRunner.h"

#include <cstdio>

#include "app/GameAudio.h"
#include "app/RenderCheckScene.h"
#include "app/RigGallery.h"
#include "app/ServiceSetup.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/native/HttpGetText.h"
#include "engine/platform/desktop/DesktopPlatform.h"
#include "engine/platform/desktop/DesktopSystem.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Content.h"
#include "engine/scene/RenderResources.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/scene/WorldPhotographer.h"
#include "game/frame/GameScenes.h"
#include "game/frame/GameStore.h"
#include "game/screens/QuitDialog.h"
#include "game/services/OnlineManager.h"

namespace app {

int RunDesktop(const RunnerOptions& options) {
    engine::Content::SetRoot(GRIBBLET_CONTENT_DIR);
    engine::RenderResources::SetCookedRoot(GRIBBLET_COOKED_DIR);
    engine::DesktopOptions desktopOptions;
    desktopOptions.dataDir = options.dataDir;
    engine::DesktopPlatform platform(desktopOptions);
    // Nothing has been installed yet, so leaving here has nothing to undo.
    if (!platform.CreateSurface(options.windowWidth, options.windowHeight)) {
        std::fprintf(stderr, "gribblet: no window with OpenGL ES 2 here; try --headless\n");
        return 1;
    }
    std::unique_ptr<engine::PrefsStore> store = platform.OpenStore();
    game::InstallStore(store.get());
    SetUpServices(options, platform.DataDir());
    engine::DesktopSystem system;
    engine::InstallSystem(&system);
    if (!options.timeServer.empty()) game::OnlineManager::SetTimeServer(options.timeServer);
    engine::HttpGetText fetcher;
    engine::InstallFetcher(&fetcher);
    // Declared after the system and the fetcher, so it clears their pointers before either is
    // destroyed, on the early returns below too.
    struct Uninstall {
        ~Uninstall() {
            engine::InstallFetcher(nullptr);
            engine::InstallSystem(nullptr);
            engine::InstallPhotographer(nullptr);
        }
    } uninstall;
    int exitCode = 0;
    {
        // Destruction runs backwards through this block: the world goes first, while the
        // photographer, renderer and audio still exist.
        GameAudio audio;
        engine::SceneRenderer renderer;
        if (!renderer.Init()) return 1;
        engine::WorldPhotographer photographer(renderer);
        engine::InstallPhotographer(&photographer);
        engine::World world;
        platform.Connect(&world.GetInput(), [&](bool paused) {
            world.SetApplicationPaused(paused);
            audio.SetPaused(paused);
        });
        game::RegisterGameContent(world);
        RegisterRenderCheckScene(world);
        RegisterRigGalleryScene(world);
        RegisterGalleryScene(world, options.gallerySkin);
        if (!world.LoadSceneImmediate(options.scene.empty() ? game::launchScene : options.scene)) return 2;

        int64_t frame = 0;
        world.onRender = [&] {
            const engine::PixelRect& vp = platform.Viewport();
            // GL counts y from the bottom edge, so the viewport's y is flipped: 800 high, y 50 and
            // height 600 give 800 - 50 - 600 = 150.
            renderer.Render(world, vp.width, vp.height, vp.x, platform.DrawableHeight() - vp.y - vp.height);
            // The count goes up only after the step, so with a limit of 3 the last picture is
            // drawn while frame is 2. Without a limit no frame is the last and no screenshot is
            // written.
            const bool last = options.frames && frame + 1 == *options.frames;
            if (last && !options.screenshot.empty()) {
                const engine::Image image = engine::ReadPixels(0, 0, platform.DrawableWidth(), platform.DrawableHeight());
                if (!image.WritePng(options.screenshot)) exitCode = 1;
            }
        };
        platform.RunLoop([&](float realSeconds) {
            world.Step(realSeconds);
            audio.Update();
            ++frame;
            if (game::QuitRequested()) return false; // the quit dialog's yes
            return !(options.frames && frame >= *options.frames);
        });
        // The platform holds the world's input and a callback that refers to world and audio; all
        // of them end with this block, so the link is cut first.
        platform.Disconnect();
    }
    store->Save(); // what nobody saved reaches the disk when the game closes
    game::InstallStore(nullptr);
    return exitCode;
}

} // namespace app
