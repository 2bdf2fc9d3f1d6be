/*
 * Shows at most one background of a list by hiding the whole list before showing the choice. The
 * fruit and feeding lists are handled apart, and fog replaces the fruit background.
 */
#include "game/level/BackgroundSwitcher.h"

#include "engine/core/Input.h"
#include "game/level/Parts.h"

namespace game {

void BackgroundSwitcher::Awake() {
    const int width = engine::Input::ScreenWidth();
    const bool tall = width > 0 && float(engine::Input::ScreenHeight()) / float(width) > 2;
    if (tall) Owner().localScale = engine::Vec3::One() * (812.0f / 667.0f);
}

void BackgroundSwitcher::SetBackground(int32_t fruit, bool isFog) {
    for (const auto& background : backgrounds) Show(background, false);
    Show(fog, isFog);
    if (isFog || fruit < 0 || size_t(fruit) >= backgrounds.size()) return;
    Show(backgrounds[size_t(fruit)], true);
}

void BackgroundSwitcher::SetFeedingLevelBackground(int32_t level) {
    for (const auto& background : feedingBackgrounds) Show(background, false);
    if (feedingBackgrounds.empty()) return;
    const int32_t count = int32_t(feedingBackgrounds.size());
    // Wraps negative levels too: with 3 backgrounds, level -1 gives 2 and level 4 gives 1.
    Show(feedingBackgrounds[size_t(((level % count) + count) % count)], true);
}

} // namespace game
