#pragma once
// ScrollView: a content node larger than its viewport, moved by dragging (and by the mouse wheel)
// on the axes that scroll. The content stops at its edges: it never leaves a gap at a side of the
// viewport. A flick glides on and slows down. Positions are normalised per axis, 0..1: 0 shows the
// content's left or bottom edge, 1 its right or top edge. Works in screen pixels, so scaled
// canvases need nothing extra; turned viewports are not supported.
//
// The viewport wants a RectMask (to cut the content off) and a graphic that catches pointers (so
// drags between the content's items reach the scroll view).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Node;

class ScrollView : public Component, public IDragHandler, public IScrollHandler {
public:
    Node* Content() const { return content.Get(); }
    void SetContent(Node* node) { content = node; }
    // The scroll view's own node unless told.
    Node& Viewport() const;
    void SetViewport(Node* node) { viewport = node; }

    bool Horizontal() const { return horizontal; }
    void SetHorizontal(bool on) { horizontal = on; }
    bool Vertical() const { return vertical; }
    void SetVertical(bool on) { vertical = on; }
    // Off: drags and the wheel no longer scroll; positions set from code still apply.
    bool ScrollingEnabled() const { return scrollingEnabled; }
    void SetScrollingEnabled(bool on);

    // An axis whose content fits in the viewport has nothing to scroll and reads 0.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }
    // Tells every change of the position, whatever moved it.
    Event<Vec2> PositionChanged;

    // Centres the child (a node inside the content) in the viewport as far as the content's edges
    // allow, on the axes that scroll. On a hidden scroll view the jump waits until it is shown.
    void JumpToChild(Node& child);

    // Dragged, or still gliding after a flick.
    bool IsMoving() const { return dragging || velocity != Vec2{}; }
    // The share of its speed a glide keeps after one second (0: stops at once).
    float DecelerationRate() const { return decelerationRate; }
    void SetDecelerationRate(float rate) { decelerationRate = rate; }
    // Pixels per wheel step.
    float ScrollSensitivity() const { return scrollSensitivity; }
    void SetScrollSensitivity(float pixels) { scrollSensitivity = pixels; }

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Moves the content by up to `delta` screen pixels, stopping at its edges; returns the move.
    Vec2 MoveContent(Vec2 delta);
    // The part of a user's move that applies: axes that scroll and have something to scroll.
    Vec2 UserMove(Vec2 delta) const;

    Ref<Node> content, viewport, pendingJump;
    bool horizontal = true, vertical = true, scrollingEnabled = true;
    bool dragging = false;
    Vec2 dragThisFrame; // pixels the content followed the pointer since the last update
    Vec2 velocity;      // pixels per second
    float decelerationRate = 0.135f;
    float scrollSensitivity = 40;
};

} // namespace engine
