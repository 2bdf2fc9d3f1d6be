#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData&) {
    if (!interactable || !onClick) return;
    // The callback may destroy this button (a menu closing itself), so run a copy.
    const std::function<void()> callback = onClick;
    callback();
}

} // namespace engine
