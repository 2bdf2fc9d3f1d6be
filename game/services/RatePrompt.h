#pragma once
#include <cstdint>

namespace game {

// The store-rating nudge: it counts custom events (the game counts a won level as one) and
// decides by itself when a prompt is due. Its rule:
//  - it never prompts once the player has rated (here or in the game's own rating dialog) or
//    has told it "No, thanks";
//  - the first prompt is due once `eventsBeforeFirstPrompt` events have been counted;
//  - after a prompt answered "Remind me later" or dismissed, the next is due
//    `eventsBetweenPrompts` events after that prompt.
// Its memory lives in the saved game under keys starting with "ratePrompt.":
// "ratePrompt.events" (events counted), "ratePrompt.lastPromptAt" (the count at the last
// prompt, absent before the first) and "ratePrompt.answer" (absent undecided, 1 rated, 2 never).
class RatePrompt {
public:
    static constexpr int32_t eventsBeforeFirstPrompt = 25;
    static constexpr int32_t eventsBetweenPrompts = 40;
    enum class Answer : int32_t { Undecided = 0, Rated = 1, Never = 2 };

    static void CountCustomEvent();
    static bool MayPromptNow();
    // Opens its own dialog (on the level scene's dialog layer) and remembers the prompt.
    static void ShowPrompt();
    // The player rated through another way in: never prompt again.
    static void MarkRated();

    static int32_t EventsCounted();
    static Answer GetAnswer();
    static void Answered(Answer answer); // what its dialog's buttons call
};

} // namespace game
