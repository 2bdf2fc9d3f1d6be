/*
 * Declares the overlay of a level: references to its nodes, images, animators and sounds, and the
 * calls that change them. The references may be empty, in which case that part is simply not
 * shown. The only play value kept here is the last star count; levels, pausing and reviving belong
 * to Gameplay.
 */
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/SkeletonPlayer.h"
#include "engine/scene/TextRenderer.h"
#include "game/level/LevelSettings.h"
#include "game/level/Sound.h"
#include "game/level/StateAnimator.h"

namespace game {

// What sits over the play field: level label, stars countdown, power-up bars, tap hint,
// tutorial cards, pause menu, revive offer, win and fail banners.
class Hud : public engine::Behaviour<Hud> {
public:
    // Seconds a tutorial card stays when nobody taps.
    static constexpr float tutorialLength = 8.267f;
    // Seconds the revive offer waits before it counts as skipped.
    static constexpr float reviveWait = 5;

    // Starts at 3 so that the first report of 2 stars is seen as a loss and announced.
    int32_t currentlyStars = 3;
    engine::Ref<StateAnimator> completed, failed;
    engine::Ref<engine::Node> pauseMenu;
    engine::Ref<engine::Node> birdButton; // animated parts: skeletons once their rigs are in
    engine::Ref<engine::TextRenderer> level;
    engine::Ref<engine::Node> revive;
    engine::Ref<engine::Node> tutorial;
    engine::Ref<engine::Node> tap;
    SoundRef tutorialSoundGood, tutorialSoundBad;
    engine::Ref<engine::Node> tapToContinue;
    SoundRef click;
    engine::Ref<StateAnimator> starsAnimator;
    // The first star has no image here, because SetStarsProgress fills nothing once one star is
    // left.
    engine::Ref<engine::UiImage> star2, star3;
    SoundRef error;
    engine::Ref<engine::Node> powerupBar;
    engine::Ref<engine::UiImage> color, ice, fire;

    void Start() override;
    void Update() override;

    void Completed();
    void Failed();
    void SetStarsProgress(int32_t stars, float progress);
    void SetPowerups(float colorProgress, float iceProgress, float fireProgress);
    void SetTapVisible(bool visible);
    engine::Task ShowTutorialSequence(TutorialType tutorialType);
    bool IsTutorialShowing() const;

    void Pause();
    void UnPause();
    void MyBirds();
    void Levels();
    void Home();

    void ShowRevive();
    void SkipRevive();
    void Revive();
    void ReviveCallback(bool success);

private:
    engine::Task CloseReviveIn5Sec();
};

} // namespace game
