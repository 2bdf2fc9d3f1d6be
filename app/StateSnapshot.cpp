#include "app/StateSnapshot.h"

#include <fstream>
#include <utility>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/frame/GameStore.h"
#include "game/frame/MainManager.h"
#include "game/level/Gameplay.h"

namespace app {

std::string CurrentScreenName() {
    game::Gameplay* gameplay = game::Gameplay::Instance();
    if (gameplay == nullptr) return "";
    // Panels that cover others are named first.
    const std::pair<const char*, engine::Ref<engine::Node> game::Gameplay::*> panels[] = {
        {"gamePassedScreen", &game::Gameplay::gamePassedScreen},
        {"finalScreen", &game::Gameplay::finalScreen},
        {"updateScreen", &game::Gameplay::updateScreen},
        {"dailyBonus", &game::Gameplay::dailyBonus},
        {"settings", &game::Gameplay::settings},
        {"modes", &game::Gameplay::modes},
        {"skins", &game::Gameplay::skins},
        {"levelScreen", &game::Gameplay::levelScreen},
        {"hud", &game::Gameplay::hud},
        {"startScreen", &game::Gameplay::startScreen},
    };
    for (const auto& [name, field] : panels) {
        const engine::Ref<engine::Node>& node = gameplay->*field;
        if (node && node->IsActiveInHierarchy()) return name;
    }
    return "";
}

nlohmann::json TakeStateSnapshot() {
    using nlohmann::json;
    engine::World& world = engine::World::Current();
    json state;
    state["scene"] = world.GetActiveScene() != nullptr ? world.GetActiveScene()->GetName() : "";
    state["frame"] = engine::Time::FrameCount();
    state["screen"] = CurrentScreenName();
    game::MainManager* main = game::MainManager::GetInstance();
    state["coins"] = main != nullptr ? main->GetCoins() : 0;
    if (game::Gameplay* gameplay = game::Gameplay::Instance()) {
        state["currentLevelNumber"] = gameplay->GetLevelNumber();
        state["lastLevelUnlocked"] = gameplay->GetLastLevelUnlocked();
        state["stars"] = gameplay->stars;
        state["paused"] = gameplay->IsPaused();
    }
    json prefs = json::object();
    game::Store().ForEach([&](const std::string& key, const engine::PrefsValue& value) {
        json entry;
        switch (value.Type()) {
        case engine::PrefsType::Int: entry = {{"type", "i"}, {"value", value.AsInt()}}; break;
        case engine::PrefsType::Float: entry = {{"type", "f"}, {"value", value.AsFloat()}}; break;
        case engine::PrefsType::String: entry = {{"type", "s"}, {"value", value.AsString(std::string())}}; break;
        }
        prefs[key] = entry;
    });
    state["prefs"] = prefs;
    return state;
}

bool WriteStateSnapshot(const std::string& path, std::string& error) {
    const std::string text =
        TakeStateSnapshot().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out || !(out << text) || !out.flush()) {
        error = "cannot write state snapshot " + path;
        return false;
    }
    return true;
}

} // namespace app
