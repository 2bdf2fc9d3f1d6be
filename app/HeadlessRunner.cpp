#include "app/HeadlessRunner.h"

#include <cstdio>
#include <filesystem>

#include "app/ScriptedInput.h"
#include "app/StateSnapshot.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/FileStore.h"
#include "game/frame/GameScenes.h"
#include "game/frame/GameStore.h"

namespace app {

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
    ScriptedInput script;
    if (!options.inputFile.empty()) {
        std::string error;
        if (!script.Load(options.inputFile, error)) {
            std::fprintf(stderr, "gribblet: %s\n", error.c_str());
            return 2;
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    engine::FileStore store(options.dataDir + "/save.dat");
    ApplyPrefOverrides(options, store);
    game::InstallStore(&store);

    int exitCode = 0;
    {
        engine::World world;
        world.GetInput().SetScreenSize(options.width, options.height);
        game::RegisterGameContent(world);
        world.LoadSceneImmediate(game::launchScene);
        constexpr float step = 1.0f / 60.0f;
        for (int64_t frame = 0; !options.frames || frame < *options.frames; ++frame) {
            script.PushFrame(frame, world.GetInput());
            world.Step(step);
        }
        if (!options.stateOut.empty()) {
            std::string error;
            if (!WriteStateSnapshot(options.stateOut, error)) {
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
