#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/SkeletonPlayer.h"
#include "engine/scene/TextRenderer.h"
#include "game/level/Sound.h"

namespace game {

class Gameplay;

// The results panel of a level: the bird dances or sulks, new stars come one by one, and the
// ways on (next level, replay, level menu, skins, skip by video).
class FinalScreen : public engine::Behaviour<FinalScreen> {
public:
    enum class RateAnswer { Declined, Later, Rated, Dismissed };

    engine::Ref<engine::TextRenderer> levelFailed, failed, levelCompleted, completed;
    engine::Ref<engine::Node> bird, birdButton;
    engine::Ref<engine::Node> restartButtonFail, restartButtonWin, continueButton;
    engine::Ref<engine::Node> backLoser, backWinner, skipButton;
    engine::Ref<engine::Node> shareButton; // a photo of the won level
    engine::Ref<engine::Node> starSkeletons[3];
    engine::Ref<engine::Node> glowSkeletons[3];
    SoundRef click, blink;
    engine::Ref<Gameplay> gameplay;
    bool isFailScreen = false;
    std::string lastRateStep; // the step key of the last rating prompt, for the log and tests

    // Makes the panel's parts on `panel` and returns its component.
    static FinalScreen* Build(engine::Node& panel, Gameplay& gameplay);

    void Init(bool isFail, int32_t starsBefore, int32_t stars);
    void Update() override;

    void Continue();
    void Restart();
    void MainMenu();
    void Skins();
    void Share();
    void SkipTapped();
    void VideoSkipCallback(bool success);
    // What the player chose in the rating dialog.
    void RateDialogAnswered(RateAnswer answer);

private:
    engine::Task StarsShow(int32_t starsBefore, int32_t stars);
    void CallShowRateUs();
    int32_t Level() const;
    engine::SequenceHandle starsSequence;
};

} // namespace game
