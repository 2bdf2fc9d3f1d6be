/*
 * Runs the game without a window, driven by a frame loop of its own. Setup loads the input script,
 * opens a GL context if a screenshot is wanted, and installs the store and services before the
 * world is made. In each frame the monkey, the bot and the script push their input in that order,
 * and then the world takes one step. After the loop come the reports and the state snapshot, which
 * can still change the exit code, and last the store is saved.
 */
#include "app/HeadlessRunner.h"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/Bot.h"
#include "app/FrameCapture.h"
#include "app/Monkey.h"
#include "app/RunStats.h"
#include "app/RigGallery.h"
#include "app/RenderCheckScene.h"
#include "app/ScriptedInput.h"
#include "app/ServiceSetup.h"
#include "app/StateSnapshot.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/native/HttpGetText.h"
#include "engine/scene/Content.h"
#include "engine/scene/RenderResources.h"
#include "engine/scene/WorldPhotographer.h"
#include "engine/store/FileStore.h"
#include "game/frame/GameScenes.h"
#include "game/frame/GameStore.h"
#include "game/screens/QuitDialog.h"
#include "game/services/OnlineManager.h"
#include "game/level/LayoutClock.h"

namespace app {


// Each value is written with the setter of its own type. This runs before the store is installed,
// so the game starts from the overridden values, and the save at the end keeps them on disk unless
// the game has changed them.
void ApplyPrefOverrides(const RunnerOptions& options, engine::PrefsStore& store) {
    for (const PrefOverride& p : options.prefs) {
        switch (p.value.Type()) {
        case engine::PrefsType::Int: store.SetInt(p.key, p.value.AsInt()); break;
        case engine::PrefsType::Float: store.SetFloat(p.key, p.value.AsFloat()); break;
        case engine::PrefsType::String: store.SetString(p.key, p.value.AsString(std::string())); break;
        }
    }
}

int RunHeadless(const RunnerOptions& options) {
    engine::Content::SetRoot(GRIBBLET_CONTENT_DIR);
    engine::RenderResources::SetCookedRoot(GRIBBLET_COOKED_DIR);
    ScriptedInput script;
    // A script that cannot be loaded ends the run before the data directory or the store is
    // touched.
    if (!options.inputFile.empty()) {
        std::string error;
        if (!script.Load(options.inputFile, error)) {
            std::fprintf(stderr, "gribblet: %s\n", error.c_str());
            return 2;
        }
    }
    // Declared ahead of the photographer, which borrows its renderer, and so destroyed after it.
    FrameCapture capture;
    if (!options.screenshot.empty()) {
        std::string error;
        if (!capture.Open(options.width, options.height, error)) {
            std::fprintf(stderr, "gribblet: %s\n", error.c_str());
            return 1;
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    engine::FileStore store(options.dataDir + "/save.dat");
    ApplyPrefOverrides(options, store);
    game::InstallStore(&store);
    SetUpServices(options, options.dataDir);
    // Replays stay the same run after run: the network only when asked for.
    std::optional<engine::HttpGetText> fetcher;
    if (!options.timeServer.empty()) {
        game::OnlineManager::SetTimeServer(options.timeServer);
        fetcher.emplace();
        engine::InstallFetcher(&*fetcher);
    }
    // Photos and store screenshots need the GL of --screenshot; without it they are logged away.
    std::optional<engine::WorldPhotographer> photographer;
    if (capture.Renderer() != nullptr) {
        photographer.emplace(*capture.Renderer());
        engine::InstallPhotographer(&*photographer);
    }
    // Declared last of the installed helpers, so the pointers are cleared before the photographer,
    // the fetcher and the capture are destroyed, on an early return as well.
    struct Uninstall {
        ~Uninstall() {
            engine::InstallFetcher(nullptr);
            engine::InstallPhotographer(nullptr);
        }
    } uninstall;

    int exitCode = 0;
    {
        engine::World world;
        world.GetInput().SetScreenSize(options.width, options.height);
        game::RegisterGameContent(world);
        RegisterRenderCheckScene(world);
        RegisterRigGalleryScene(world);
        RegisterGalleryScene(world, options.gallerySkin);
        const std::string first = options.scene.empty() ? game::launchScene : options.scene;
        if (!world.LoadSceneImmediate(first)) return 2;
        constexpr float step = 1.0f / 60.0f;
        std::optional<Bot> bot;
        // A level without the bot option still makes a bot, but with play off: it brings the game
        // to the level and then pecks nothing.
        if (options.bot || options.level) {
            bot.emplace(options.level.value_or(0), options.bot);
            // Level and layout together choose the person's random seed: level 12 with layout 3
            // gives 12 * 100 + 3 + 1 = 1204, the same on each run.
            if (options.humanBot) bot->PlayAsHuman(uint32_t(options.level.value_or(0) * 100 + options.layout + 1));
            game::FixLayoutClockSecond(options.layout); // the same layout on every run
        }
        RunStats stats;
        std::optional<Monkey> monkey;
        if (options.monkey) monkey.emplace(*options.monkey);
        // A bot that cannot finish its level still stops: ten minutes of play at most.
        const int64_t frames = options.frames.value_or(options.bot ? 60 * 600 : -1);
        // A negative count means no limit, so such a run ends only by a quit or a bot that is
        // done.
        for (int64_t frame = 0; (frames < 0 || frame < frames) && !game::QuitRequested(); ++frame) {
            if (monkey) monkey->BeforeFrame(world);
            if (bot) {
                // The bot reads the state the last step left, so it has to come before this
                // frame's step. When it is done the loop ends at once, without another step.
                bot->BeforeFrame(world);
                if (bot->Done()) break;
            }
            script.PushFrame(frame, world.GetInput());
            // The hook is set just before the last step, so only that frame is captured. A run
            // that ends sooner, by a quit or a finished bot, writes no picture, and neither does
            // one without a limit.
            if (frame + 1 == frames && !options.screenshot.empty()) {
                world.onRender = [&] {
                    std::string error;
                    if (!capture.Capture(world, options.screenshot, error)) {
                        engine::Log::Error(error);
                        exitCode = 1;
                    }
                };
            }
            world.Step(step);
            stats.CountFrame();
            if (monkey) {
                monkey->AfterFrame(world);
                // A quit is noted and cleared here, before the loop condition sees it, so the
                // monkey plays on to its frame limit.
                if (game::QuitRequested()) {
                    monkey->NoteQuit();
                    game::ClearQuitRequest();
                }
            }
        }
        if (options.stats) std::fputs(stats.Line().c_str(), stdout);
        if (monkey) {
            std::fputs(monkey->Report().c_str(), stdout);
            // Replaces a 1 left by a failed screenshot; a snapshot that cannot be written sets it
            // back to 1 below.
            if (monkey->Failed()) exitCode = 3;
        }
        // Written inside the block, while the world still exists. With a bot the extra part looks
        // like {"bot": {"pecks": 12}}; without one it is null.
        if (!options.stateOut.empty()) {
            std::string error;
            const nlohmann::json extra =
                bot ? nlohmann::json{{"bot", {{"pecks", bot->Pecks()}}}} : nlohmann::json(nullptr);
            if (!WriteStateSnapshot(options.stateOut, error, extra)) {
                engine::Log::Error(error);
                exitCode = 1;
            }
        }
    }
    store.Save(); // writes that nobody saved reach the disk when the game shuts down
    game::InstallStore(nullptr);
    return exitCode;
}

} // namespace app
