/*
 * Shows the state of play over the level and turns button presses into calls on Gameplay. Pausing
 * and resuming happen inside the callback given to FadeOutIn, so the menu and the game change
 * together. The revive offer leads either through AdsManager to ReviveCallback, or through
 * SkipRevive, by button or by timeout, to the final screen. Which panels are visible doubles as
 * state: it decides what the back key does and whether a timeout still counts.
 */
#include "game/level/Hud.h"

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/task/Wait.h"
#include "game/level/Gameplay.h"
#include "game/level/Parts.h"
#include "game/services/AdsManager.h"
#include "game/screens/BackKey.h"

namespace game {
namespace {
void SetFill(const engine::Ref<engine::UiImage>& image, float amount) {
    if (engine::UiImage* i = image.Get()) i->fillAmount = amount;
}
} // namespace

void Hud::Start() {
    const Gameplay* gameplay = Gameplay::Instance();
    if (engine::TextRenderer* text = level.Get()) {
        // Level numbers start at zero, so level 0 reads "LEVEL: 1", as does a HUD without
        // Gameplay.
        text->text = "LEVEL: " + std::to_string((gameplay != nullptr ? gameplay->GetLevelNumber() : 0) + 1);
    }
}

void Hud::Update() {
    if (!BackPressed()) return;
    if (IsShown(pauseMenu)) {
        UnPause();
    } else {
        Pause();
    }
}

void Hud::Completed() {
    if (StateAnimator* a = completed.Get()) {
        a->GetNode()->SetActive(true);
        a->Play("Base Layer.Completed");
    }
}

void Hud::Failed() {
    if (StateAnimator* a = failed.Get()) {
        a->GetNode()->SetActive(true);
        a->Play("Base Layer.Completed");
    }
}

// Compares the new count with the last one, so losing a star is announced once. After 3 stars, a
// call with 2 plays NoThirdStar and the error sound; the next call with 2 only moves the fill. A
// direct jump from 3 to 1 just stores the count, without animation or sound.
void Hud::SetStarsProgress(int32_t stars, float progress) {
    if (stars == 2 && currentlyStars == 3) {
        if (StateAnimator* a = starsAnimator.Get()) a->Play("Base Layer.NoThirdStar");
        PlaySound(error);
        currentlyStars = 2;
        SetFill(star2, progress);
        return;
    }
    if (stars == 1 && currentlyStars == 2) {
        if (StateAnimator* a = starsAnimator.Get()) a->Play("Base Layer.NoSecondStar");
        PlaySound(error);
        currentlyStars = 1;
        return;
    }
    currentlyStars = stars;
    if (stars == 3) SetFill(star3, progress);
    if (stars == 2) SetFill(star2, progress);
}

// When nothing is active the bar is hidden and the fills keep their old amounts, which are set
// again before they matter.
void Hud::SetPowerups(float colorProgress, float iceProgress, float fireProgress) {
    const bool any = colorProgress > 0 || iceProgress > 0 || fireProgress > 0;
    Show(powerupBar, any);
    if (!any) return;
    SetFill(color, colorProgress);
    SetFill(ice, iceProgress);
    SetFill(fire, fireProgress);
}

void Hud::SetTapVisible(bool visible) { Show(tap, visible); }

bool Hud::IsTutorialShowing() const { return IsShown(tutorial); }

// Runs in three parts: 0.5 seconds to appear, up to tutorialLength for the card, 0.5333 seconds to
// disappear. A tap cuts only the middle part short, so the whole takes about 9.3 seconds without
// one. IsTutorialShowing stays true until the last line.
engine::Task Hud::ShowTutorialSequence(TutorialType tutorialType) {
    Show(tutorial, true);
    RestartSkeleton(tutorial);
    PlayAnimation(tutorial, 0, "appear", false);
    co_await engine::WaitSeconds{0.5f};
    Show(tapToContinue, true);
    // Types without a case below keep the corn card and play no sound.
    const char* card = "corn";
    switch (tutorialType) {
    case TutorialType::TT_Worm: PlaySound(tutorialSoundGood), card = "worm"; break;
    case TutorialType::TT_Bomb: PlaySound(tutorialSoundBad), card = "tnt"; break;
    case TutorialType::TT_GoodAndBad: PlaySound(tutorialSoundGood), card = "corn2"; break;
    default: break;
    }
    PlayAnimation(tutorial, 0, card, false);
    float timer = tutorialLength;
    while (timer > 0) {
        timer -= engine::Time::DeltaTime();
        if (engine::Input::GetPointerDown()) break;
        co_await engine::NextFrame{};
    }
    // Stops both sounds, whichever the card started, so a tap also silences it.
    StopSound(tutorialSoundGood);
    StopSound(tutorialSoundBad);
    Show(tapToContinue, false);
    PlayAnimation(tutorial, 0, "disappear", false);
    co_await engine::WaitSeconds{0.5333f};
    Show(tutorial, false);
}

void Hud::Pause() {
    Gameplay* gameplay = Gameplay::Instance();
    // Only a running attempt pauses: pausing on the revive offer or a finish would let play
    // resume past the end.
    if (gameplay == nullptr || !gameplay->CanPause()) return;
    PlaySound(click);
    gameplay->FadeOutIn([this] {
        // Gameplay is looked up again because this runs later, during the fade, when the earlier
        // pointer may be stale.
        if (Gameplay* g = Gameplay::Instance()) g->Pause();
        Show(pauseMenu, true);
        RestartSkeleton(birdButton);
        PlayAnimation(birdButton, 0, "birds_appear", false);
        QueueAnimation(birdButton, 0, "birds_idle", true);
    });
}

void Hud::UnPause() {
    Gameplay* gameplay = Gameplay::Instance();
    // Without a visible menu there is nothing to resume, so a stray call neither clicks nor fades.
    if (gameplay == nullptr || !IsShown(pauseMenu)) return;
    PlaySound(click);
    gameplay->FadeOutIn([this] {
        Show(pauseMenu, false);
        if (Gameplay* g = Gameplay::Instance()) g->UnPause();
    });
}

void Hud::MyBirds() {
    PlaySound(click);
    if (Gameplay* gameplay = Gameplay::Instance()) gameplay->Restart(RestartType::RT_Skins);
}

void Hud::Levels() {
    PlaySound(click);
    if (Gameplay* gameplay = Gameplay::Instance()) gameplay->Restart(RestartType::RT_Levels);
}

void Hud::Home() {
    PlaySound(click);
    if (Gameplay* gameplay = Gameplay::Instance()) gameplay->Restart(RestartType::RT_None);
}

void Hud::ShowRevive() {
    PlaySound(click);
    Show(revive, true);
    StartSequence(CloseReviveIn5Sec());
}

// The timer isn't cancelled when the player answers. Both answers hide the offer, so the check
// after the wait finds it hidden and does nothing.
engine::Task Hud::CloseReviveIn5Sec() {
    co_await engine::WaitSeconds{reviveWait};
    if (IsShown(revive)) SkipRevive();
}

// The timeout comes through here too, so the click also sounds when nobody pressed.
void Hud::SkipRevive() {
    PlaySound(click);
    Show(revive, false);
    if (Gameplay* gameplay = Gameplay::Instance()) gameplay->ShowFinalScreen(true);
}

void Hud::Revive() {
    PlaySound(click);
    Show(revive, false);
    AdsManager* ads = AdsManager::GetInstance();
    // The answer may arrive after this HUD is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    const engine::Ref<Hud> self(this);
    auto answer = [self](bool success) {
        if (Hud* hud = self.Get()) hud->ReviveCallback(success);
    };
    if (ads != nullptr) {
        ads->ShowVideo(answer);
    } else {
        // With no AdsManager the offer counts as failed and leads to the final screen, so the
        // player isn't left waiting.
        answer(false);
    }
}

void Hud::ReviveCallback(bool success) {
    Gameplay* gameplay = Gameplay::Instance();
    if (gameplay == nullptr) return;
    if (success) {
        gameplay->Revive();
    } else {
        gameplay->ShowFinalScreen(true);
    }
}

} // namespace game
