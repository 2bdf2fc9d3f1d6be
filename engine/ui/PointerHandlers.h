#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

// Interfaces a component adds next to Behaviour<T> to hear the pointer:
//   class PlayButton : public Behaviour<PlayButton>, public PointerClickHandler { ... };
// Events go to the node that was pressed: the hit raycast target or its nearest ancestor with a
// down, up or click handler. While the pointer is held, that node is entered at the press, exited
// when the pointer slides off or lifts, and entered again when it slides back.

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

// Down and up on the same element.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& event) = 0;
};

class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& event) = 0;
};

} // namespace engine
