/*
 * Gathers the running game's state into one JSON object and can save it to a file.
 * TakeStateSnapshot reads the current world, the coin total and the saved preferences itself, and
 * leaves the level, football, feeding, shop and dialog sections to helpers that build their own
 * JSON. Sections for a game mode appear only while that mode has an instance, so a reader must
 * expect missing keys. WriteStateSnapshot takes such a snapshot, merges the caller's fields over
 * it and writes the text.
 */
#include "app/StateSnapshot.h"

#include <fstream>
#include <utility>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/frame/GameStore.h"
#include "game/frame/MainManager.h"
#include "game/level/Gameplay.h"
#include "game/level/Level.h"
#include "game/modes/Chick.h"
#include "game/modes/Feeding.h"
#include "game/modes/FeedingBullet.h"
#include "game/modes/Football.h"
#include "game/modes/FootballHud.h"
#include "game/screens/DialogLayer.h"
#include "game/screens/SkinManager.h"
#include "game/screens/Skins.h"
#include "game/services/ConsentDialog.h"
#include "game/services/ServiceBoard.h"
#include "game/services/ShareNotice.h"
#include "game/services/VideoSpot.h"

namespace app {

// A feeding run answers by itself, before the panels are looked at. Otherwise the first active
// panel in the table gives the name, and an empty string means that there is no gameplay or no
// panel is showing.
std::string CurrentScreenName() {
    if (const game::Feeding* feeding = game::Feeding::Instance()) return feeding->resultShown ? "finalScreen" : "hud";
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
    // The table's order decides between panels that are active together: with both the settings
    // and the hud active, the answer is "settings". A new panel must therefore stand above those
    // it can cover.
    for (const auto& [name, field] : panels) {
        const engine::Ref<engine::Node>& node = gameplay->*field;
        if (node && node->IsActiveInHierarchy()) return name;
    }
    return "";
}

// The tests run in order of precedence and the first overlay found is the one reported, so a
// dialog that is open while a video plays comes out as "video".
std::string CurrentOverlayName() {
    const engine::World& world = engine::World::Current();
    if (const auto* spot = world.FindFirstComponent<game::VideoSpot>(); spot != nullptr && spot->IsPlaying()) {
        return "video";
    }
    if (const auto* consent = world.FindFirstComponent<game::ConsentDialog>(); consent != nullptr && consent->IsOpen()) {
        return "consent";
    }
    if (const auto* layer = world.FindFirstComponent<game::DialogLayer>(); layer != nullptr && layer->IsOpen()) {
        // Current is dereferenced without a test of its own, so this relies on IsOpen being true
        // only when there is a dialog.
        return "dialog: " + layer->Current()->title;
    }
    if (const auto* board = world.FindFirstComponent<game::ServiceBoard>(); board != nullptr && board->IsOpen()) {
        return "board";
    }
    if (const auto* notice = world.FindFirstComponent<game::ShareNotice>(); notice != nullptr && notice->IsShown()) {
        return "notice";
    }
    return "";
}

namespace {
// The attempt: its outcome once the results screen is up, else the level in play.
nlohmann::json LevelState(const game::Gameplay& gameplay) {
    using nlohmann::json;
    json level;
    level["number"] = gameplay.GetLevelNumber();
    level["time"] = gameplay.timer;
    // Once the result is shown, its time replaces the running timer set above, and the early
    // return leaves out the seeds, powerups and other fields of a level in play.
    if (gameplay.result.shown) {
        level["result"] = gameplay.result.failed ? "failed" : "won";
        level["time"] = gameplay.result.time;
        level["stars"] = gameplay.result.starsWon;
        return level;
    }
    const game::Level* fruit = gameplay.GetCurrentLevel();
    // Without a level the object still carries its number and time.
    if (fruit == nullptr) return level;
    level["fruitType"] = game::FruitTypeName(fruit->GetFruitType());
    json seeds = json::array();
    for (size_t i = 0; i < fruit->seeds.size(); ++i) {
        const game::Seed* seed = fruit->seeds[i].Get();
        if (seed == nullptr) continue;
        // The index is the seed's slot in the fruit's list, not its place in this array. With
        // slots 0 and 2 filled and slot 1 empty, the entries carry 0 and 2, so a reader can still
        // match them to the list.
        seeds.push_back({{"index", i},
                         {"type", game::SeedTypeName(seed->seedType)},
                         {"state", game::SeedStateName(seed->seedState)},
                         {"angle", seed->GetNode()->GetRotation()}});
    }
    level["seeds"] = seeds;
    level["goodSeedsLeft"] = fruit->goodSeedCounter;
    level["timer"] = gameplay.timer;
    level["starsInReach"] = gameplay.StarsInReach();
    level["powerups"] = {{"colorSwitchTimer", fruit->colorSwitchTimer},
                         {"freezeTimer", gameplay.freezeTimer},
                         {"fireCounter", gameplay.fireCounter},
                         {"ufoInTheSky", gameplay.isUFOInTheSky},
                         {"ufoShots", gameplay.ufoShots}};
    level["wormCounter"] = fruit->wormCounter;
    level["paused"] = gameplay.IsPaused();
    return level;
}

// The football run: its task, the ball in flight or on the head, the balance.
nlohmann::json FootballState(const game::Football& football) {
    using State = game::Football::FootballState;
    // Indexed by the numeric value of FootballState, so the order here must follow the enum.
    static const char* const names[] = {"FS_NotStarted", "FS_WaitingForKick", "FS_WaitingForBalance", "FS_Balance",
                                        "FS_BallDropped"};
    const int32_t state = int32_t(football.GetState());
    const engine::Vec3 ball = football.BallPosition();
    nlohmann::json out;
    // The bounds test keeps the index inside the table. A state added after FS_BallDropped comes
    // out as an empty string until both this limit and the names are extended.
    out["state"] = state >= 0 && state <= int32_t(State::FS_BallDropped) ? names[state] : "";
    out["score"] = football.GetScore();
    out["stakeScore"] = football.stakeScore;
    out["ball"] = {{"x", ball.x}, {"y", ball.y}, {"vx", football.ballVelocity.x}, {"vy", football.ballVelocity.y}};
    out["kick"] = {{"number", football.currentKickNumber}, {"side", football.currentKickLeftOrRight}};
    out["balance"] = {{"ballPosition", football.currentBalanceBallPosition},
                      {"ballVelocity", football.currentBalanceBallVelocity},
                      {"birdPosition", football.currentBalanceBirdPosition},
                      {"timer", football.balanceTimer}};
    const game::FootballHud* hud = football.hud.Get();
    // The hud and its text field are each tested, so the key is present, but empty, when either is
    // missing.
    out["bestScoreText"] = hud != nullptr && hud->bestScore ? hud->bestScore->text : "";
    return out;
}

// The feeding run: its wave, chicks, combo and score.
nlohmann::json FeedingState(const game::Feeding& feeding) {
    using nlohmann::json;
    json chicks = json::array();
    for (const auto& ref : feeding.chicks) {
        const game::Chick* chick = ref.Get();
        // Empty references are skipped and no index is written, so a chick's place in the output
        // may differ from its place in feeding.chicks.
        if (chick == nullptr) continue;
        const engine::Vec3 p = chick->GetNode()->GetPosition();
        chicks.push_back({{"hungry", chick->IsActive()},
                          {"size", chick->size},
                          {"skin", chick->GetSkinName()},
                          {"angle", game::Feeding::AngleOf(p)},
                          {"x", p.x},
                          {"y", p.y}});
    }
    // "loaded" says "worm" only for a bullet whose FeedingBullet component reports one. It says
    // "seed" in every other case, even with no bullet loaded, so it does not prove that a seed is
    // there.
    return {{"wave", feeding.currentLevel},
            {"chicks", chicks},
            {"combo", feeding.currentComboLevel},
            {"score", feeding.GetScore()},
            {"paused", feeding.IsPaused()},
            {"failed", feeding.isFailed},
            {"resultShown", feeding.resultShown},
            {"cannonAngle", feeding.CannonAngle()},
            {"cannonSpeed", feeding.canonVelocity},
            {"turned", feeding.currentPath},
            {"seeds", feeding.bullets.size()},
            {"loaded", feeding.bullet && feeding.bullet->GetComponent<game::FeedingBullet>() != nullptr &&
                               feeding.bullet->GetComponent<game::FeedingBullet>()->IsWorm()
                           ? "worm"
                           : "seed"}};
}

// The skins: what is worn and owned, and where the shop's column stands.
nlohmann::json ShopState(const game::Gameplay* gameplay) {
    using nlohmann::json;
    // Starts as JSON null and becomes an object with the first key set. With neither a skin
    // manager nor a skins panel, "shop" is therefore null.
    json shop;
    if (const game::SkinManager* skins = game::SkinManager::GetInstance()) {
        shop["wornSkin"] = skins->GetCurrentSkin();
        json unlocked = json::array();
        for (int32_t n = 0; n < game::SkinManager::skinsCount; ++n) {
            // Lists the numbers of the unlocked skins, not a flag for each: with just 0 and 3
            // unlocked the result is [0, 3].
            if (skins->IsSkinUnlocked(n)) unlocked.push_back(n);
        }
        shop["unlockedSkins"] = unlocked;
    }
    const game::Skins* panel =
        gameplay != nullptr && gameplay->skins ? gameplay->skins->GetComponent<game::Skins>() : nullptr;
    if (panel != nullptr) {
        shop["scroll"] = panel->currentSkinsPosition.y;
        shop["celebrating"] = panel->Celebrated();
    }
    return shop;
}

// The dialog on screen, or null.
nlohmann::json DialogState() {
    const game::DialogLayer* layer = game::DialogLayer::Instance();
    const game::DialogLayer::Dialog* dialog = layer != nullptr ? layer->Current() : nullptr;
    // The null pointer converts to JSON null, so the "dialog" key stays in the snapshot even when
    // nothing is open.
    if (dialog == nullptr) return nullptr;
    nlohmann::json buttons = nlohmann::json::array();
    for (const auto& choice : dialog->choices) buttons.push_back(choice.label);
    return {{"title", dialog->title}, {"message", dialog->message}, {"buttons", buttons}};
}
} // namespace

nlohmann::json TakeStateSnapshot() {
    using nlohmann::json;
    engine::World& world = engine::World::Current();
    json state;
    state["scene"] = world.GetActiveScene() != nullptr ? world.GetActiveScene()->GetName() : "";
    state["frame"] = engine::Time::FrameCount();
    state["screen"] = CurrentScreenName();
    state["overlay"] = CurrentOverlayName();
    game::MainManager* main = game::MainManager::GetInstance();
    state["coins"] = main != nullptr ? main->GetCoins() : 0;
    if (game::Gameplay* gameplay = game::Gameplay::Instance()) {
        state["currentLevelNumber"] = gameplay->GetLevelNumber();
        state["lastLevelUnlocked"] = gameplay->GetLastLevelUnlocked();
        state["stars"] = gameplay->stars;
        state["paused"] = gameplay->IsPaused();
        state["level"] = LevelState(*gameplay);
    }
    if (const game::Football* football = game::Football::Instance()) state["football"] = FootballState(*football);
    if (const game::Feeding* feeding = game::Feeding::Instance()) state["feeding"] = FeedingState(*feeding);
    state["shop"] = ShopState(game::Gameplay::Instance());
    state["dialog"] = DialogState();
    // Made an object from the start, so an empty store gives {} and not null.
    json prefs = json::object();
    game::Store().ForEach([&](const std::string& key, const engine::PrefsValue& value) {
        json entry;
        // The type is stored beside the value, so a reader can tell an int preference from a float
        // one without judging by how the number is printed.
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

bool WriteStateSnapshot(const std::string& path, std::string& error, const nlohmann::json& extra) {
    nlohmann::json state = TakeStateSnapshot();
    // The default argument is JSON null, which is not an object and adds nothing. Otherwise update
    // replaces whole top-level values: an extra "level" would take the place of the snapshot's
    // own, not blend with it.
    if (extra.is_object()) state.update(extra);
    // Invalid UTF-8 in a string, such as a stored preference, is written as the replacement
    // character; the strict handler would throw and lose the snapshot.
    const std::string text = state.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The flush is part of the test because a short text may sit in the stream's buffer, where a
    // failed write to disk would not show yet.
    if (!out || !(out << text) || !out.flush()) {
        error = "cannot write state snapshot " + path;
        return false;
    }
    return true;
}

} // namespace app
