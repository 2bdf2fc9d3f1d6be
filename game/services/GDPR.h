#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/ConsentDialog.h"

namespace game {

// Runs once a launch: where the data-protection rules apply and the player has not answered,
// asks with our dialog; then starts the videos with the answer (or without, where the rules
// do not apply). An unanswered dialog leaves videos off for the run.
class GDPR : public engine::Behaviour<GDPR> {
public:
    static constexpr const char* ADS_PERSONALIZATION_CONSENT = "Ads";
    enum class Answer : int32_t { Unanswered = 0, No = 1, Yes = 2 };

    void Start() override;

    // The stored answer of a section ("consent" + id in the saved game).
    static Answer StoredAnswer(const std::string& sectionId);
    static void StoreAnswer(const std::string& sectionId, Answer answer);
    // By the settings: always, never, or by the system's language and time zone.
    static bool ConsentApplies();

    ConsentDialog* Dialog() const { return dialog.Get(); }
    bool Done() const { return done; }

private:
    engine::Task ConsentSequence();
    engine::Ref<ConsentDialog> dialog;
    bool done = false;
};

// Makes the consent component on an object of its own that outlives scene loads.
GDPR* CreateConsent();

} // namespace game
