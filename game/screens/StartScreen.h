#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "engine/scene/SkeletonPlayer.h"
#include "engine/scene/TextRenderer.h"
#include "game/level/Sound.h"
#include "game/screens/MenuKit.h"

namespace game {

class Gameplay;
class QuitDialog;

// The first panel: the bird in its skin, the current level and the way to every other screen.
class StartScreen : public engine::Behaviour<StartScreen> {
public:
    engine::Ref<engine::TextRenderer> level;
    engine::Ref<engine::SkeletonPlayer> bird;
    engine::Ref<engine::SkeletonPlayer> birdButton; // the little bird on the skins button
    engine::Ref<engine::SkeletonPlayer> logo;
    SoundRef click, shot;
    engine::Ref<engine::SkeletonPlayer> dailyBonus;
    bool dailyBonusActive = true; // the highlight starts once per scene load
    engine::Ref<QuitDialog> quitDialog;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Play();
    void OpenSkins();
    void OpenLevels();
    void OpenSettings();
    void OpenModes();
    void OpenDailyBonus();
    void CloseUpdate();
    void ShowLeaderboards();
    void ShowAchievements();
    void RateUs();
    void ShowCloseDialog();

private:
    void ShowBird();
    engine::Task DailyBonusCheck();
    void LogoEntrance();
    int logoListener = -1;
    bool logoEntrancePending = false;
    engine::SequenceHandle dailyBonusCheck;
};

void BuildStartScreen(Gameplay& gameplay);

// Building blocks the menu panels share.
} // namespace game
