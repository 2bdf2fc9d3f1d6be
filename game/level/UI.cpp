/*
 * Derives the canvas matching and the margin offsets from the screen's height-to-width ratio;
 * without a margins rectangle the canvas is still adjusted.
 */
#include "game/level/UI.h"

#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace game {

void UI::UpdateMargins() {
    // 1080 by 2400 gives 2.22 and is tall; 1080 by 1920 gives 1.78 and is not.
    const bool tall = float(engine::Input::ScreenHeight()) / float(engine::Input::ScreenWidth()) > 2;
    if (tall) {
        if (auto* canvas = GetComponent<engine::Canvas>()) canvas->matchWidthOrHeight = 0;
    }
    engine::UiRect* margins = uiMargins ? uiMargins->GetComponent<engine::UiRect>() : nullptr;
    if (margins == nullptr) return;
    margins->SetOffsetMax({0, tall ? -100.0f : 0.0f});
    margins->SetOffsetMin({0, tall ? 250.0f : 170.0f});
}

} // namespace game
