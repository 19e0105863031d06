#pragma once
// Pointer events and the interfaces that receive them. A component takes an event by deriving
// from its interface; the EventSystem sends each event to the nearest node, from the graphic hit
// upwards, that has an active component taking it, and to every such component on that node.
//
//   down   the pointer went down on the node
//   up     it went up again, or the press became a drag of something else, or it was cancelled
//   click  it went up over the node it went down on, without having moved past the drag threshold
//   drag   begin / drag / end while it moves after moving past the threshold
//   scroll the mouse wheel turned over the node

#include "engine/core/Math.h"

namespace engine {

// The mouse is one pointer beside the fingers (whose ids are 0..19).
constexpr int MOUSE_POINTER_ID = -1;
constexpr int KEY_POINTER_ID = -2; // the press a key makes on the focused control

struct PointerEvent {
    int pointerId = 0;  // a touch's fingerId, or MOUSE_POINTER_ID
    Vec2 position;      // screen pixels, y up
    Vec2 pressPosition; // where it went down
    Vec2 delta;         // pixels moved since the previous frame
    Vec2 scrollDelta;   // wheel steps, scroll events only (y > 0: away from the user)
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent&) {}
    // False for things that follow the finger at once (a slider's handle): their drag begins with
    // the first movement. A click still needs the press to stay within the threshold.
    virtual bool UsesDragThreshold() const { return true; }
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEvent& event) = 0;
};

} // namespace engine
