#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

// A menu button. It needs a raycast target on its node or below it to be pressed.
// A button that is not interactable still swallows taps but does nothing.
class Button : public Behaviour<Button>,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler,
               public PointerEnterHandler,
               public PointerExitHandler {
public:
    std::function<void()> onClick;
    bool interactable = true;

    // Held down with the pointer still on it: the moment to show the pressed look.
    bool IsPressed() const { return held && over && interactable; }

    void OnPointerDown(const PointerEventData&) override { held = true; }
    void OnPointerUp(const PointerEventData&) override { held = false; }
    void OnPointerEnter(const PointerEventData&) override { over = true; }
    void OnPointerExit(const PointerEventData&) override { over = false; }
    void OnPointerClick(const PointerEventData& event) override;
    void OnDisable() override { held = over = false; }

private:
    bool held = false;
    bool over = false;
};

} // namespace engine
