/*
 * Works out the consent answer and hands it to the ads manager before the videos are started.
 * Start runs a coroutine that may show the dialog and wait for it over many frames. A saved answer
 * goes to the game store and is read back from there, so old and fresh answers take the same path.
 * Each section has its own key, and a stored answer keeps the dialog from being shown again.
 */
#include "game/services/GDPR.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/task/Wait.h"
#include "engine/platform/SystemActions.h"
#include "game/frame/GameStore.h"
#include "game/services/AdsManager.h"
#include "game/services/ConsentDialog.h"
#include "game/services/ConsentRegion.h"
#include "game/services/ServiceSettings.h"

namespace game {

GDPR::Answer GDPR::StoredAnswer(const std::string& sectionId) {
    const int32_t value = Store().GetInt("consent" + sectionId, 0);
    // A missing key reads as 0, and any number but 1 or 2 counts as unanswered too, so the cast
    // can't yield a value outside the enum.
    if (value == int32_t(Answer::No) || value == int32_t(Answer::Yes)) return Answer(value);
    return Answer::Unanswered;
}

void GDPR::StoreAnswer(const std::string& sectionId, Answer answer) {
    Store().SetInt("consent" + sectionId, int32_t(answer));
    Store().Save();
}

bool GDPR::ConsentApplies() {
    switch (ServiceSettings::Current().consent) {
    case ConsentRule::Always: return true;
    case ConsentRule::Never: return false;
    case ConsentRule::ByRegion: break;
    }
    const engine::SystemActions& system = engine::System();
    // The game:: is needed: inside the class the plain name finds the member that takes no
    // arguments.
    return game::ConsentApplies(system.Locale(), system.TimeZone());
}

void GDPR::Start() { StartSequence(ConsentSequence()); }

engine::Task GDPR::ConsentSequence() {
    AdsManager* ads = AdsManager::GetInstance();
    // With no videos at all there is nothing to agree to.
    if (ads == nullptr || ads->Provider() == nullptr) {
        done = true;
        co_return;
    }
    const std::string section = ADS_PERSONALIZATION_CONSENT;
    const bool applies = ConsentApplies();
    if (applies && StoredAnswer(section) == Answer::Unanswered) {
        if (!dialog) {
            dialog = ConsentDialog::Build(Owner(), section, "Ads Personalization",
                                          "When enabled, you'll see ads that are more relevant to you. Otherwise, you "
                                          "will still receive ads, but they will no longer be tailored toward you.");
        }
        dialog->Open();
        ConsentDialog* shown = dialog.Get();
        // Hiding the dialog's node ends the wait too; the outcome is then still Open, so nothing
        // is stored.
        co_await engine::WaitUntil([shown] { return !shown->IsOpen(); });
        if (shown->GetOutcome() == ConsentDialog::Outcome::Saved)
            StoreAnswer(section, shown->toggleOn ? Answer::Yes : Answer::No);
    }
    // Looked up again, since the manager may have gone while the dialog was open.
    ads = AdsManager::GetInstance();
    if (ads == nullptr) co_return;
    if (!applies) {
        ads->Init();
    } else if (const Answer answer = StoredAnswer(section); answer != Answer::Unanswered) {
        // The answer has to reach the manager before Init.
        ads->SetConsent(answer == Answer::Yes);
        ads->Init();
    } else {
        engine::Log::Info("No answer to the consent dialog: videos stay off for this run");
    }
    done = true;
}

GDPR* CreateConsent() {
    engine::World& world = engine::World::Current();
    engine::Node* node = world.CreateNode("GDPR");
    world.DontDestroyOnLoad(node);
    return node->AddComponent<GDPR>();
}

} // namespace game
