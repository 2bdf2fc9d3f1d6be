/*
 * Gameplay's hand-off to outside services: one method shares a photo of the level just played, the
 * other sends a win and the star total, and both do nothing when their service is absent.
 */
#include <string>

#include "game/level/Gameplay.h"
#include "game/services/OnlineManager.h"
#include "game/services/PhotoLab.h"

namespace game {

void Gameplay::SharePhoto() {
    PhotoLab* lab = photoLab ? photoLab->GetComponent<PhotoLab>() : nullptr;
    if (lab == nullptr || lab->IsShooting()) return;
    // Levels count from zero in code and from one in text, so level 4 is shared as "level 5".
    const int32_t level = currentLevelNumber;
    lab->SharePhotoLevels(level, GetStarsOnLevel(level),
                          "Hey! I passed level " + std::to_string(level + 1) + " in Gribblet!");
}

void Gameplay::ReportWin() {
    OnlineManager* online = OnlineManager::GetInstance();
    if (online == nullptr) return;
    int32_t total = 0;
    for (int32_t level = 0; level < levelsCount; ++level) total += GetStarsOnLevel(level);
    online->LevelPassedAchievement(currentLevelNumber);
    online->ReportStars(total);
}

} // namespace game
