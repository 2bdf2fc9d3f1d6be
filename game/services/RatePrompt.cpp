/*
 * Keeps the count of events, the count at the last prompt and the player's answer in the saved
 * game, and derives from these three whether to ask for a rating. ShowPrompt does not check
 * whether a prompt is due, so callers ask MayPromptNow first.
 */
#include "game/services/RatePrompt.h"

#include "engine/core/Log.h"
#include "game/frame/GameStore.h"
#include "game/screens/DialogLayer.h"
#include "game/services/StorePage.h"

namespace game {
namespace {
constexpr const char* eventsKey = "ratePrompt.events";
constexpr const char* lastPromptKey = "ratePrompt.lastPromptAt";
constexpr const char* answerKey = "ratePrompt.answer";

int32_t ReadInt(const char* key, int32_t fallback) {
    engine::PrefsStore& store = Store();
    return store.HasKey(key) ? store.GetInt(key) : fallback;
}
} // namespace

int32_t RatePrompt::EventsCounted() { return ReadInt(eventsKey, 0); }

// The stored number is cast unchecked; whatever differs from 0 stops further prompts.
RatePrompt::Answer RatePrompt::GetAnswer() { return Answer(ReadInt(answerKey, 0)); }

void RatePrompt::CountCustomEvent() {
    Store().SetInt(eventsKey, EventsCounted() + 1);
    Store().Save();
}

// With 25 events the first prompt is due. If it is shown then and put off, the next is due at 25 +
// 40 = 65.
bool RatePrompt::MayPromptNow() {
    if (GetAnswer() != Answer::Undecided) return false;
    const int32_t events = EventsCounted();
    if (!Store().HasKey(lastPromptKey)) return events >= eventsBeforeFirstPrompt;
    return events - Store().GetInt(lastPromptKey) >= eventsBetweenPrompts;
}

void RatePrompt::ShowPrompt() {
    // Recorded before the dialog opens, so the wait for the next prompt starts however the dialog
    // is closed.
    Store().SetInt(lastPromptKey, EventsCounted());
    Store().Save();
    DialogLayer* dialogs = DialogLayer::Instance();
    if (dialogs == nullptr) {
        engine::Log::Info("rate prompt: no dialog layer in this scene");
        return;
    }
    DialogLayer::Dialog dialog;
    dialog.title = "Rate Gribblet";
    dialog.message = "If you enjoy Gribblet, would you rate it in the store? It only takes a moment.";
    dialog.choices = {{"Rate now", [] { Answered(Answer::Rated); }},
                      {"No, thanks", [] { Answered(Answer::Never); }},
                      {"Later", [] {}}};
    dialogs->Open(std::move(dialog));
}

void RatePrompt::MarkRated() {
    Store().SetInt(answerKey, int32_t(Answer::Rated));
    Store().Save();
}

void RatePrompt::Answered(Answer answer) {
    // Saved before the store page opens, so the answer is kept even if the player does not come
    // back to the game.
    Store().SetInt(answerKey, int32_t(answer));
    Store().Save();
    if (answer == Answer::Rated) StorePage::Open();
}

} // namespace game
