/*
 * Renders the current world at two fixed sizes when the C key goes down and writes a numbered pair
 * of PNG files. Update only guards and starts the coroutine, which takes the phone picture, waits
 * two frame ends and takes the tablet one. The pair's number is stored only once both files are
 * written.
 */
#include "game/services/ScreenShotMaker.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/task/Wait.h"
#include "engine/scene/WorldPhotographer.h"
#include "game/frame/GameStore.h"
#include "game/services/ServiceSettings.h"

namespace game {
namespace {
bool Write(int width, int height, const std::string& path) {
    engine::WorldPhotographer* photographer = engine::Photographer();
    if (photographer == nullptr) return false;
    const std::optional<engine::Image> image = photographer->Shoot(engine::World::Current(), width, height);
    if (!image || !image->WritePng(path)) {
        engine::Log::Warning("Cannot write the screenshot " + path);
        return false;
    }
    return true;
}
} // namespace

void ScreenShotMaker::Update() {
    // A key press during a running pair is ignored, so two coroutines cannot work on the same
    // number.
    if (!engine::Input::GetKeyDown(engine::KeyCode::C) || busy) return;
    if (engine::Photographer() == nullptr) {
        // Logged once per object, not at each key press.
        if (!warned) engine::Log::Warning("No renderer here for store screenshots");
        warned = true;
        return;
    }
    StartSequence(MakeScreenshots());
}

engine::Task ScreenShotMaker::MakeScreenshots() {
    busy = true;
    // Starts at 1 when nothing is stored. After a failed pair the number is unchanged, so the next
    // attempt reuses it and writes to the same file names.
    const int32_t n = Store().GetInt("ScreenShotNumber", 0) + 1;
    co_await engine::EndOfFrame{};
    const std::string phone = DataFile("iPhonePlus_" + std::to_string(n) + ".png");
    const bool phoneOk = Write(kPhoneWidth, kPhoneHeight, phone);
    co_await engine::EndOfFrame{};
    // The canvases lay themselves out for the tablet's shape while it is drawn.
    co_await engine::EndOfFrame{};
    const std::string pad = DataFile("iPadPro_" + std::to_string(n) + ".png");
    const bool padOk = Write(kPadWidth, kPadHeight, pad);
    busy = false;
    if (!phoneOk || !padOk) co_return;
    Store().SetInt("ScreenShotNumber", n);
    engine::Log::Info("Screenshots saved to: " + pad);
}

ScreenShotMaker* CreateScreenShotMaker() {
    engine::World& world = engine::World::Current();
    engine::Node* node = world.CreateNode("ScreenShotMaker");
    // Keeps the node across scene loads, so one creation is enough.
    world.DontDestroyOnLoad(node);
    return node->AddComponent<ScreenShotMaker>();
}

} // namespace game
