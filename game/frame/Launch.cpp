/*
 * Starts the run: the launch scene makes its services, then loads the levels. The managers are
 * requested only to create them.
 */
#include "game/frame/Launch.h"

#include "engine/core/World.h"
#include "game/services/AdsManager.h"
#include "game/services/GDPR.h"
#include "game/services/ScreenShotMaker.h"
#include "game/services/OnlineManager.h"

namespace game {

void EmptyStart::Start() {
    OnlineManager::GetInstance();
    AdsManager::GetInstance();
    CreateConsent();
    CreateScreenShotMaker();
    engine::World::Current().LoadScene("Scene1");
}

void Accord::Awake() {
    // Keeping the topmost ancestor keeps the whole tree.
    engine::Node* root = GetNode();
    while (root->GetParent() != nullptr) root = root->GetParent();
    engine::World::Current().DontDestroyOnLoad(root);
}

} // namespace game
