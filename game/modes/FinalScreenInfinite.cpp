/*
 * Fills the result panel after a feeding run and leads on from it. Init takes the outcome once and
 * derives everything visible from it: which buttons show, the header, the shine, the birds and the
 * look of the skins button. The score and skin names are kept because sharing needs them later.
 * The ways out hand a RestartType to Feeding, which does the actual change; without a Feeding
 * instance they only click.
 */
#include "game/modes/FinalScreenInfinite.h"

#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "game/level/Parts.h"
#include "game/modes/Feeding.h"
#include "game/modes/FeedingShare.h"
#include "game/screens/SkinManager.h"
#include "game/screens/BackKey.h"

namespace game {

void FinalScreenInfinite::Init(bool record, int32_t scoreBefore, int32_t currentScore,
                               std::vector<std::string> currentSkinNames) {
    isRecord = record;
    score = currentScore;
    skinNames = std::move(currentSkinNames);
    Show(backWinner, record);
    Show(restartWinner, record);
    Show(backLoser, !record);
    Show(restartLoser, !record);
    if (engine::TextRenderer* h = header.Get()) h->text = record ? "NEW RECORD" : "BEST: " + std::to_string(scoreBefore);
    Show(shine, record);
    if (record) {
        RestartSkeleton(shine);
        PlayAnimation(shine, 0, "appear", false);
        QueueAnimation(shine, 0, "idle", true);
        PlaySound(shineSound);
    }
    if (engine::TextRenderer* s = scoreText.Get()) {
        s->text = std::to_string(score);
        s->color = record ? engine::Color(1, 1, 1, 1) : engine::Color(0, 0, 0, 1);
    }
    for (const auto& holder : birdHolders) Show(holder, false);
    // The holder is picked by the number of birds: three names show entry 2, which has room for
    // three. With no names, or more than the largest holder takes, all holders stay hidden.
    const size_t count = skinNames.size();
    if (count > 0 && count <= birdHolders.size()) {
        const engine::Ref<engine::Node>& holder = birdHolders[count - 1];
        Show(holder, true);
        // Drawn once for the whole group, so all its birds do the same move, such as small_dance1
        // or small_dance2 after a record.
        const std::string n = std::to_string(engine::Random::Range(1, 3));
        const std::string animation = (record ? "small_dance" : "small_fail") + n;
        size_t i = 0;
        for (const auto& child : holder->GetChildren()) {
            if (i >= count) break;
            engine::SkeletonPlayer* bird = child->GetComponentInChildren<engine::SkeletonPlayer>(true);
            if (bird == nullptr) continue;
            const engine::Ref<engine::SkeletonPlayer> ref(bird);
            RestartSkeleton(ref);
            // The index moves on only when a bird was found, so a child without a skeleton does
            // not use up a skin name.
            bird->SetSkin(skinNames[i++]);
            PlayAnimation(ref, 0, animation, true);
        }
    }
    RestartSkeleton(birdButton);
    SkinManager* skins = SkinManager::GetInstance();
    if (skins != nullptr && skins->CanBuyNewBird()) {
        PlayAnimation(birdButton, 0, "birds_appear_alert", false);
        // Queued twice so that the alert plays two times before the looping idle below takes over.
        QueueAnimation(birdButton, 0, "birds_idle_alert", false);
        QueueAnimation(birdButton, 0, "birds_idle_alert", false);
    } else {
        PlayAnimation(birdButton, 0, "birds_appear", false);
    }
    QueueAnimation(birdButton, 0, "birds_idle", true);
}

void FinalScreenInfinite::Update() {
    if (BackPressed()) Home();
}

void FinalScreenInfinite::Restart() {
    PlaySound(click);
    if (Feeding* feeding = Feeding::Instance()) feeding->Restart(RestartType::RT_Feeding);
}

void FinalScreenInfinite::Home() {
    PlaySound(click);
    if (Feeding* feeding = Feeding::Instance()) feeding->Restart(RestartType::RT_None);
}

void FinalScreenInfinite::Skins() {
    PlaySound(click);
    if (Feeding* feeding = Feeding::Instance()) feeding->Restart(RestartType::RT_Skins);
}

void FinalScreenInfinite::SharePhoto() {
    PlaySound(click);
    ShareFeedingResult(score, FeedingShareText(score), skinNames);
}

} // namespace game
