/*
 * Words the share message and hands a finished run to the scene's PhotoLab; nothing is returned,
 * so a missing panel shows up just in the log.
 */
#include "game/modes/FeedingShare.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/services/PhotoLab.h"

namespace game {

std::string FeedingShareText(int32_t score) {
    return "Hey! I earned " + std::to_string(score) + " in feeding mode in Gribblet!";
}

void ShareFeedingResult(int32_t score, const std::string& text, const std::vector<std::string>& skinNames) {
    // The photo panel waits inactive among the scene's roots.
    PhotoLab* lab = nullptr;
    if (const engine::Scene* scene = engine::World::Current().GetActiveScene()) {
        std::vector<PhotoLab*> found;
        // The true must stay: it makes the search take in inactive nodes, and the panel is
        // inactive while it waits.
        for (const auto& root : scene->GetRoots()) root->GetComponentsInChildren(found, true);
        if (!found.empty()) lab = found.front();
    }
    if (lab == nullptr) {
        engine::Log::Error("PhotoLab is not found; the feeding photo is not shared");
        return;
    }
    lab->SharePhotoInfinite(score, text, skinNames);
}

} // namespace game
