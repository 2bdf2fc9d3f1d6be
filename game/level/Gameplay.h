#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/frame/BaseGameManager.h"
#include "game/frame/Progress.h"
#include "game/frame/RestartType.h"

namespace game {

// The level scene's manager: what shows first, the screens behind fades, progress and stars.
class Gameplay : public engine::Behaviour<Gameplay>, public BaseSceneManager<Gameplay> {
public:
    static constexpr float fadeLength = 0.25f;

    engine::Ref<engine::Node> startScreen, hud, skins, moneyBar, settings, modes, dailyBonus, updateScreen;
    engine::Ref<engine::Node> levelScreen, finalScreen, gamePassedScreen;
    engine::Ref<engine::Node> fade;
    engine::Ref<engine::Node> pauseButton;

    int32_t currentLevelNumber = 0;
    int32_t lastLevelUnlocked = 0;
    std::vector<int32_t> stars;
    bool isPaused = true;
    bool isWormGold = false;
    float fadeAlpha = 0; // the black cover's alpha
    RestartType currentRestartType = RestartType::RT_None;

    void Awake() override;
    void Start() override;

    // Screens, each behind a fade out and in.
    void Play();
    void OpenSkins();
    void CloseSkins();
    void OpenLevels();
    void CloseLevels();
    void OpenSettings();
    void CloseSettings();
    void OpenModes();
    void CloseModes();
    void OpenDailyBonus();
    void CloseDailyBonus();
    void OpenUpdate();
    void CloseUpdate();
    void ShowGamePassedScreen();
    void Restart(RestartType restartType);

    // Progress
    void SetLevelNumber(int32_t n);
    void UnlockLevel(int32_t n);
    void SaveStars(int32_t s);
    int32_t GetStarsOnLevel(int32_t level) const;
    int32_t GetLevelNumber() const { return currentLevelNumber; }
    int32_t GetLastLevelUnlocked() const { return lastLevelUnlocked; }
    bool IsPaused() const { return isPaused; }
    bool IsWormGold() const { return isWormGold; }
    void RefreshWorm();
    bool IsFading() const { return fadeSequence.IsRunning(); }

    void FadeOutIn(std::function<void()> action);
    void FadeOut(std::function<void()> action);
    void FadeIn();

protected:
    virtual void PlayAction(); // the level itself starts here

private:
    void Swap(engine::Ref<engine::Node>& hide, engine::Ref<engine::Node>& show);
    void SetFadeAlpha(float alpha);
    engine::Task FadeOutSequence(std::function<void()> action, bool fadeIn);
    engine::Task FadeInSequence();

    engine::SequenceHandle fadeSequence;
};

} // namespace game
