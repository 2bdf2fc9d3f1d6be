/*
 * Runs the screens around the levels and keeps the player's progress in the store. Start reads the
 * saved values and picks the first screen from the restart type. Later changes of screen go
 * through one fade sequence, which covers the view, runs the given action and, except for a
 * restart, uncovers it again. Since that sequence is shared, a request made while a fade is
 * running is ignored.
 */
#include "game/level/Gameplay.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/task/Wait.h"
#include "game/frame/GameStore.h"
#include "game/frame/MainManager.h"
#include "game/frame/MusicManager.h"
#include "engine/scene/TextRenderer.h"
#include "game/level/Level.h"
#include "game/level/Parts.h"

namespace game {

void Gameplay::Awake() { engine::Time::SetTargetFrameRate(60); }

void Gameplay::Start() {
    engine::PrefsStore& store = Store();
    FadeIn();
    Show(moneyBar, true);
    // False only when stars are saved but the update flag is not, and then the update screen
    // opens. A store without stars goes the usual way.
    const bool notice = !(store.HasKey("stars") && !store.HasKey("update04Shown"));
    currentLevelNumber = store.HasKey("currentLevelNumber") ? store.GetInt("currentLevelNumber") : 0;
    lastLevelUnlocked = store.HasKey("lastLevelUnlocked") ? store.GetInt("lastLevelUnlocked") : 0;
    currentRestartType = MainManager::GetCurrentRestartType();
    // A restart into play keeps the stored level number. Other starts move to the last unlocked
    // level, held between 0 and levelsCount - 1.
    if (currentRestartType != RestartType::RT_Gameplay) {
        SetLevelNumber(std::min(std::max(lastLevelUnlocked, 0), levelsCount - 1));
    }
    stars = DecodeStars(store.HasKey("stars") ? store.GetString("stars") : std::string());
    if (!notice) {
        Swap(startScreen, updateScreen);
    } else {
        switch (currentRestartType) {
        case RestartType::RT_Skins: Swap(startScreen, skins); break;
        case RestartType::RT_Gameplay: PlayAction(); break;
        case RestartType::RT_Levels: Swap(startScreen, levelScreen); break;
        default: Show(startScreen, true); break;
        }
    }
    // Set whichever screen was chosen, so the update screen is not picked again on a later start.
    store.SetInt("update04Shown", 1);
    RefreshWorm();
}

void Gameplay::Swap(engine::Ref<engine::Node>& hide, engine::Ref<engine::Node>& show) {
    Show(hide, false);
    Show(show, true);
}

void Gameplay::Play() { FadeOutIn([this] { PlayAction(); }); }
void Gameplay::OpenSkins() { FadeOutIn([this] { Swap(startScreen, skins); }); }
void Gameplay::CloseSkins() { FadeOutIn([this] { Swap(skins, startScreen); }); }
void Gameplay::OpenLevels() { FadeOutIn([this] { Swap(startScreen, levelScreen); }); }
void Gameplay::CloseLevels() { FadeOutIn([this] { Swap(levelScreen, startScreen); }); }
void Gameplay::OpenSettings() { FadeOutIn([this] { Swap(startScreen, settings); }); }
void Gameplay::CloseSettings() { FadeOutIn([this] { Swap(settings, startScreen); }); }
void Gameplay::OpenModes() { FadeOutIn([this] { Swap(startScreen, modes); }); }
void Gameplay::CloseModes() { FadeOutIn([this] { Swap(modes, startScreen); }); }
void Gameplay::OpenDailyBonus() { FadeOutIn([this] { Swap(startScreen, dailyBonus); }); }
void Gameplay::CloseDailyBonus() { FadeOutIn([this] { Swap(dailyBonus, startScreen); }); }
void Gameplay::OpenUpdate() { FadeOutIn([this] { Swap(startScreen, updateScreen); }); }
void Gameplay::CloseUpdate() { FadeOutIn([this] { Swap(updateScreen, startScreen); }); }
void Gameplay::ShowGamePassedScreen() { FadeOutIn([this] { Swap(finalScreen, gamePassedScreen); }); }

void Gameplay::Restart(RestartType restartType) {
    currentRestartType = restartType;
    // Fades out without fading in, so the cover stays up while the main manager restarts. The
    // action reads the member when it runs, not the argument of this call.
    FadeOut([this] {
        if (MainManager* main = MainManager::GetInstance()) main->Restart(currentRestartType);
    });
}

// Stores the number as given, so callers must keep it in range; the music is told whether the
// level has fog.
void Gameplay::SetLevelNumber(int32_t n) {
    currentLevelNumber = n;
    Store().SetInt("currentLevelNumber", n);
    Store().Save();
    if (MusicManager* music = MusicManager::GetInstance()) music->LevelStarted(DoesLevelHasFog(n));
}

void Gameplay::UnlockLevel(int32_t n) {
    // Progress only moves forward: replaying an earlier level cannot lower the stored value.
    if (lastLevelUnlocked >= n) return;
    lastLevelUnlocked = n;
    Store().SetInt("lastLevelUnlocked", n);
    Store().Save();
}

void Gameplay::SaveStars(int32_t s) {
    if (currentLevelNumber < 0 || currentLevelNumber >= levelsCount) return;
    int32_t& stored = stars[size_t(currentLevelNumber)];
    // Keeps the best result: with 2 stars stored, 3 are saved and 1 is ignored.
    if (stored >= s) return;
    stored = s;
    Store().SetString("stars", EncodeStars(stars));
    Store().Save();
}

int32_t Gameplay::GetStarsOnLevel(int32_t level) const {
    return level >= 0 && size_t(level) < stars.size() ? stars[size_t(level)] : 0;
}

const LevelSettings& Gameplay::GetLevelSettings(int32_t level) const {
    // Static, so the reference returned for a level out of range stays valid after the call.
    static const LevelSettings fallback;
    return level >= 0 && size_t(level) < levels.size() ? levels[size_t(level)] : fallback;
}

Level* Gameplay::GetCurrentLevel() const { return currentLevel.Get(); }

FruitType Gameplay::GetLevelFruitType(int32_t level) const { return GetLevelSettings(level).fruitType; }

bool Gameplay::DoesLevelHasFog(int32_t level) const { return GetLevelSettings(level).hasFog; }

void Gameplay::RefreshWorm() { isWormGold = engine::Random::Range(0, 10) == 7; }

void Gameplay::SetFadeAlpha(float alpha) {
    fadeAlpha = alpha;
    if (engine::UiImage* cover = fade ? fade->GetComponent<engine::UiImage>() : nullptr) cover->color.a = alpha;
}

void Gameplay::FadeOutIn(std::function<void()> action) {
    // The action of a refused request is dropped, not queued.
    if (fadeSequence.IsRunning()) return; // one change of screen at a time
    fadeSequence = StartSequence(FadeOutSequence(std::move(action), true));
}

void Gameplay::FadeOut(std::function<void()> action) {
    if (fadeSequence.IsRunning()) return;
    fadeSequence = StartSequence(FadeOutSequence(std::move(action), false));
}

void Gameplay::FadeIn() {
    // Unlike the other two, this replaces a running fade; an action that fade had not reached yet
    // will not run.
    StopSequence(fadeSequence);
    fadeSequence = StartSequence(FadeInSequence());
}

engine::Task Gameplay::FadeOutSequence(std::function<void()> action, bool fadeIn) {
    Show(fade, true);
    float elapsed = 0;
    SetFadeAlpha(0);
    while (elapsed < fadeLength) {
        co_await engine::NextFrame{};
        // Held at fadeLength, so even a long frame ends on an alpha of exactly 1.
        elapsed = std::min(elapsed + engine::Time::DeltaTime(), fadeLength);
        SetFadeAlpha(elapsed / fadeLength);
    }
    // Leaves one frame at full cover before the action, so that the change of screen happens out
    // of sight.
    co_await engine::NextFrame{};
    if (action) action();
    // Awaited inside the same sequence, so it counts as running, and refuses new requests, until
    // the view is clear.
    if (fadeIn) co_await FadeInSequence();
}

engine::Task Gameplay::FadeInSequence() {
    Show(fade, true);
    float elapsed = 0;
    // Starts from full cover, which matches where the fade-out ended and avoids a jump.
    SetFadeAlpha(1);
    while (elapsed < fadeLength) {
        co_await engine::NextFrame{};
        elapsed = std::min(elapsed + engine::Time::DeltaTime(), fadeLength);
        SetFadeAlpha(1 - elapsed / fadeLength);
    }
    co_await engine::NextFrame{};
    // Hides the cover node altogether instead of leaving it active at zero alpha.
    Show(fade, false);
}

} // namespace game
