#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "engine/scene/ParticlePlayer.h"
#include "engine/scene/SkeletonPlayer.h"
#include "game/frame/BaseGameManager.h"
#include "game/frame/Progress.h"
#include "game/frame/RestartType.h"
#include "game/level/LevelSettings.h"
#include "game/level/Sound.h"

namespace game {

class Hud;
class Level;
class Seed;

// The level scene's manager: what shows first, the screens behind fades, progress and stars,
// and the attempt itself: the bird's arrival, pecks and their outcome, power-ups, the end.
class Gameplay : public engine::Behaviour<Gameplay>, public BaseSceneManager<Gameplay> {
public:
    using TutorialType = game::TutorialType;

    static constexpr float fadeLength = 0.25f;
    static constexpr float freezeLength = 5.0f;
    static constexpr int32_t fireAmount = 6;
    static constexpr float tapRadius = 200; // pixels around the pause button that never peck
    static constexpr size_t memoryLength = 300;

    std::vector<LevelSettings> levels; // one per level, index = level number
    std::vector<SoundRef> eatSounds;
    engine::Ref<engine::Node> startScreen, hud, skins, moneyBar, settings, modes, dailyBonus, updateScreen;
    SoundRef colorSwitchSound, wood;
    engine::Ref<engine::Node> levelScreen, finalScreen, gamePassedScreen;
    engine::Ref<engine::Node> fade;
    engine::Ref<engine::Node> colorSwitch;    // overlay; animated once its rig is in
    engine::Ref<engine::Node> finalExplosion; // "explode_big"
    SoundRef finalExplosionSound;
    engine::Ref<engine::ParticlePlayer> fruitParts, fruitParts2;
    engine::Ref<engine::Node> pauseButton;
    engine::Ref<engine::Node> photoLab; // the photo to share (game/services/PhotoLab.h)

    int32_t currentLevelNumber = 0;
    int32_t lastLevelUnlocked = 0;
    std::vector<int32_t> stars;
    engine::Ref<Level> currentLevel;
    bool isPaused = true;
    bool revived = false;
    bool trimphSecond = false;
    bool isWormGold = false;
    float timer = 0;

    // The saucer
    engine::Ref<engine::Node> space; // the portal
    engine::Ref<engine::Node> UFO;
    bool isUFOInTheSky = false;
    std::vector<engine::Vec3> memories; // x, y in the fruit centre's frame; z = game time
    std::vector<float> angleMemories;
    engine::SequenceHandle ufoSequence;
    SoundRef ufoStartSound, ufoAttackSound, ufoIdleSound;
    int32_t ufoShots = 0;

    // Freeze and fire
    engine::Ref<engine::Node> freeze;
    float freezeTimer = 0;
    int32_t fireCounter = 0;
    SoundRef freezeSound;

    RestartType currentRestartType = RestartType::RT_None;
    float fadeAlpha = 0; // the black cover's alpha

    // How the last attempt ended, for the results screen.
    struct Result {
        bool shown = false;
        bool failed = false;
        int32_t starsBefore = 0;
        int32_t starsAfter = 0;
        int32_t starsWon = 0;
        float time = 0;
    } result;

    void Awake() override;
    void Start() override;
    void Update() override;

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
    FruitType GetLevelFruitType(int32_t level) const;
    bool DoesLevelHasFog(int32_t level) const;
    const LevelSettings& GetLevelSettings(int32_t level) const;
    int32_t GetLevelNumber() const { return currentLevelNumber; }
    int32_t GetLastLevelUnlocked() const { return lastLevelUnlocked; }
    Level* GetCurrentLevel() const;
    bool IsPaused() const { return isPaused; }
    bool IsWormGold() const { return isWormGold; }
    void RefreshWorm();
    bool IsFading() const { return fadeSequence.IsRunning(); }

    // The attempt
    void Attack();
    void SeedPecked(Seed* seed);
    void Finish(bool isFailed);
    void Revive();
    // Shares the photo of the current level with its stored stars.
    void SharePhoto();
    // The game services hear of a won level and the star total.
    void ReportWin();
    void ShowFinalScreen(bool isFailed);
    void Pause();
    void UnPause();
    void SetMoneyColor(engine::Color c);
    // True while the bird is in play and the attempt has not ended: the HUD may pause only then.
    bool CanPause() const { return landed && !attemptEnded && !isPaused; }
    bool HasLanded() const { return landed; }
    // Stars a win would earn now, and how much of that star's time is left.
    int32_t StarsInReach() const;
    // The seed a peck would hit now (the strictly closest one in reach), or none.
    Seed* SeedInReach() const;
    bool InsectInReach() const;

    // Power-ups
    void LaunchUFO();
    void FinishUFO();
    void StartFreeze();
    void FinishFreeze();
    void StartFire();
    void FinishFire();
    void StartColorSwitch();
    void EndColorSwitch();
    void DisableColorSwitch();

    // Makes the fruit of a level from its kind's template, configured and laid out.
    static Level* CreateFruit(const LevelSettings& settings);

    void FadeOutIn(std::function<void()> action);
    void FadeOut(std::function<void()> action);
    void FadeIn();

protected:
    virtual void PlayAction(); // the level itself starts here

private:
    void Swap(engine::Ref<engine::Node>& hide, engine::Ref<engine::Node>& show);
    void SetFadeAlpha(float alpha);
    Hud* GetHud() const;
    void WinCheck();
    void ReadInput();
    void UpdateFreezeAndFire();
    void UpdateStars();
    void RememberPath();
    engine::Vec3 BirdRecord(float& angle) const;
    Seed* FindTarget(engine::Vec3 beak, bool skipClosed) const;
    void DestroyAttempt();
    engine::Task FadeOutSequence(std::function<void()> action, bool fadeIn);
    engine::Task FadeInSequence();
    engine::Task HenAppearSequence();
    engine::Task FinishSequence(bool isFailed);
    engine::Task LaunchUFOSequence();

    engine::SequenceHandle fadeSequence;
    bool landed = false;
    bool attemptEnded = false;
};

} // namespace game
