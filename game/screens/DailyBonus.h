#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/scene/SkeletonPlayer.h"
#include "engine/scene/TextRenderer.h"
#include "engine/skeleton/TrackEntry.h"
#include "game/level/Sound.h"

namespace game {

class Gameplay;

// The daily-bonus panel: waits for the server clock, counts down to the next bonus, then lets
// the bird bite a worm and pays the coins on the collect button.
class DailyBonus : public engine::Behaviour<DailyBonus> {
public:
    engine::Ref<engine::SkeletonPlayer> bird;
    engine::Ref<engine::SkeletonPlayer> wormBound;
    engine::Ref<engine::Node> worm; // the worm's node (shown even without its rig)
    engine::Ref<engine::Node> connection;
    engine::Ref<engine::Node> timeLeft;
    engine::Ref<engine::TextRenderer> timeLeftText;
    engine::Ref<engine::Node> getButton;
    engine::Ref<engine::Node> playEveryDay;
    engine::Ref<engine::Node> prize;
    engine::Ref<engine::TextRenderer> prizeText;
    engine::Ref<engine::Node> tapToEat;
    SoundRef click;
    SoundRef chvak;
    SoundRef fireworks;
    engine::Ref<engine::Node> konfeti;
    engine::Ref<Gameplay> gameplay;
    bool getClicked = false;

    enum class Step { Connecting, Countdown, WormAppears, Biting, WormHides, Collect };

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void GetClicked() {
        PlaySound(click);
        getClicked = true;
    }
    void CloseDailyBonus();

    Step GetStep() const { return step; }
    int GetBites() const { return bites; }

    // "hh:mm:ss", each part at least two digits.
    static std::string FormatCountdown(int seconds);

private:
    void StartCountdown();
    void Connecting();
    void Countdown();
    void Biting();
    void Collect();
    void Play(engine::Ref<engine::SkeletonPlayer>& player, const char* once, const char* loop);

    Step step = Step::Connecting;
    engine::TrackEntry wormAnimation;
    int reward = 0;
    int bites = 0;
    float konfetiLeft = 0;
};

// Fills the panel's node with its parts and the DailyBonus that drives them.
void BuildDailyBonus(engine::World& world, Gameplay& gameplay);

} // namespace game
