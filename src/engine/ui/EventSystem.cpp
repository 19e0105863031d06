/*
 * Turns each frame's touches and mouse state into pointer events on the nodes under them. Update
 * passes every contact to Handle, which records a pointer through Press, follows it with Move and
 * ends it with Release. The targets are looked up once, at the press, and kept in the pointer's
 * record, so later events go to the same nodes wherever the pointer moves. Handlers run in the
 * middle of all this and may change nodes, so targets and components are held as Refs and looked
 * at again before use.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Guarded.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectMask.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// A disabled or inactive component counts as no handler, so the search in HandlerNode goes on to
// the parent.
template <class Handler> Handler* AsHandler(Component* component) {
    return component && component->IsActiveAndEnabled() ? dynamic_cast<Handler*>(component) : nullptr;
}

// The nearest node from `from` upwards with an active component taking the event.
template <class Handler> Node* HandlerNode(Node* from) {
    for (Node* node = from; node; node = node->Parent())
        for (size_t i = 0; i < node->ComponentCount(); ++i)
            if (AsHandler<Handler>(node->ComponentAt(i))) return node;
    return nullptr;
}

// Calls `call` on every active component of `target` taking the event, each guarded. The
// handlers are listed first: one of them may add or destroy components.
template <class Handler, class Call> void Send(const Ref<Node>& target, Call call) {
    Node* node = target.Get();
    if (!node) return;
    std::vector<Ref<Component>> handlers;
    for (size_t i = 0; i < node->ComponentCount(); ++i)
        if (AsHandler<Handler>(node->ComponentAt(i))) handlers.emplace_back(node->ComponentAt(i));
    // Each handler is checked again just before its call, because an earlier one may have
    // destroyed or disabled it.
    for (const Ref<Component>& ref : handlers)
        if (Handler* handler = AsHandler<Handler>(ref.Get())) Guarded([&] { call(*handler); });
}

// Depth first, last child before first and children before the node's own graphics, so the first
// hit found is the answer. An enabled mask that does not contain the point rules out its whole
// subtree, while a node's own rectangle does not limit its children.
Graphic* HitIn(Node& node, Vec2 point, bool throughMasks) {
    if (!node.ActiveInHierarchy()) return nullptr;
    if (const auto* mask = node.GetComponent<RectMask>();
        !throughMasks && mask && mask->IsEnabled() && !mask->ScreenClip().Contains(point))
        return nullptr;
    for (size_t i = node.ChildCount(); i-- > 0;)
        if (Graphic* hit = HitIn(*node.Child(i), point, throughMasks)) return hit;
    // With a zero determinant the transform has no inverse, so the point has no local position to
    // test.
    if (node.LocalToWorld().Determinant() == 0) return nullptr; // scaled to nothing
    const bool inside = node.LocalRect().Contains(node.ScreenToLocal(point));
    for (size_t i = node.ComponentCount(); i-- > 0;) {
        auto* graphic = dynamic_cast<Graphic*>(node.ComponentAt(i));
        if (inside && graphic && graphic->RaycastTarget() && graphic->IsActiveAndEnabled()) return graphic;
    }
    return nullptr;
}

Node* NodeOf(Graphic* graphic) {
    return graphic ? &graphic->GetNode() : nullptr;
}

} // namespace

Graphic* EventSystem::Raycast(Node& root, Vec2 screenPoint, bool throughMasks) {
    return HitIn(root, screenPoint, throughMasks);
}

// The topmost graphic need not take clicks itself: a hit on a label inside a button climbs to the
// button. A graphic with no click handler above it still hides what lies behind it.
Node* EventSystem::ClickTargetAt(Node& root, Vec2 screenPoint, bool throughMasks) {
    return HandlerNode<IPointerClickHandler>(NodeOf(Raycast(root, screenPoint, throughMasks)));
}

// A full press and release at one point, so down and up handlers run too, and the click passes the
// same checks as a real one.
void EventSystem::Click(Vec2 screenPoint) {
    Handle(KEY_POINTER_ID, screenPoint, Phase::Began);
    Release(KEY_POINTER_ID, true);
}

void EventSystem::Update() {
    updating = true;
    const InputSnapshot& input = GetScene().Input();
    for (Pointer& pointer : pointers)
        pointer.seen = false;

    for (const Touch& touch : input.touches) {
        switch (touch.phase) {
        case TouchPhase::Began:
            Handle(touch.fingerId, touch.position, Phase::Began);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            Handle(touch.fingerId, touch.position, Phase::Moved);
            break;
        case TouchPhase::Ended:
            Handle(touch.fingerId, touch.position, Phase::Ended);
            break;
        case TouchPhase::Canceled:
            Handle(touch.fingerId, touch.position, Phase::Canceled);
            break;
        }
    }
    if (const MouseState& mouse = input.mouse; mouse.present) {
        const Vec2 at = mouse.position;
        if (mouse.Pressed(MouseButton::Left)) {
            Handle(MOUSE_POINTER_ID, at, Phase::Began);
            // A press and release within one snapshot still make a whole click.
            if (mouse.Released(MouseButton::Left)) Handle(MOUSE_POINTER_ID, at, Phase::Ended);
        } else if (mouse.Released(MouseButton::Left)) {
            Handle(MOUSE_POINTER_ID, at, Phase::Ended);
        } else if (mouse.Held(MouseButton::Left)) {
            Handle(MOUSE_POINTER_ID, at, Phase::Moved);
        }
        if (mouse.wheel != Vec2{}) Scroll(at, mouse.wheel);
    }

    // A pointer the snapshot no longer mentions (the window lost focus mid-press) is cancelled.
    std::vector<int> vanished;
    // The ids are collected first because Release erases from the list being walked.
    for (const Pointer& pointer : pointers)
        if (!pointer.seen) vanished.push_back(pointer.id);
    for (const int id : vanished)
        Release(id, false);

    updating = false;
    if (cancelRequested) CancelAll();
}

// When a handler disables the system during Update, cancelling waits until Update's end, since
// Handle and Move still hold pointers into the list.
void EventSystem::OnDisable() {
    if (updating)
        cancelRequested = true;
    else
        CancelAll();
}

void EventSystem::CancelAll() {
    cancelRequested = false;
    // Takes the front anew each time, as Release removes it and its handlers may change the list.
    while (!pointers.empty())
        Release(pointers.front().id, false);
}

EventSystem::Pointer* EventSystem::Find(int id) {
    const auto it =
        std::find_if(pointers.begin(), pointers.end(), [id](const Pointer& p) { return p.id == id; });
    return it == pointers.end() ? nullptr : &*it;
}

void EventSystem::Handle(int id, Vec2 position, Phase phase) {
    if (phase == Phase::Began) {
        if (Find(id)) Release(id, false); // its end was never seen
        Press(id, position);
    }
    // Looked up again after a press, whose handlers may already have ended this pointer.
    Pointer* pointer = Find(id);
    if (!pointer) return; // down before we were there, or already gone
    pointer->seen = true;
    // An end also moves first, so the last stretch counts towards the drag threshold and reaches
    // the drag handler before the release.
    if (phase == Phase::Moved || phase == Phase::Ended) Move(*pointer, position);
    if (phase == Phase::Ended || phase == Phase::Canceled) Release(id, phase == Phase::Ended);
}

void EventSystem::Press(int id, Vec2 position) {
    Node* hit = NodeOf(Raycast(GetScene().Root(), position));
    Pointer pointer;
    pointer.id = id;
    pointer.position = pointer.pressPosition = position;
    pointer.upTarget = HandlerNode<IPointerUpHandler>(hit);
    pointer.clickTarget = HandlerNode<IPointerClickHandler>(hit);
    pointer.dragTarget = HandlerNode<IDragHandler>(hit);
    if (Node* drag = pointer.dragTarget.Get())
        for (size_t i = 0; i < drag->ComponentCount(); ++i)
            if (const auto* handler = AsHandler<IDragHandler>(drag->ComponentAt(i))) {
                // The first active drag handler on the node decides for all of them.
                pointer.dragUsesThreshold = handler->UsesDragThreshold();
                break;
            }
    // Recorded before the down event goes out, so a handler that cancels the pointers finds this
    // one as well.
    pointers.push_back(pointer);

    const PointerEvent event{id, position, position, {}, {}};
    Send<IPointerDownHandler>(HandlerNode<IPointerDownHandler>(hit),
                              [&](IPointerDownHandler& h) { h.OnPointerDown(event); });
}

void EventSystem::Move(Pointer& pointer, Vec2 position) {
    const PointerEvent event{pointer.id, position, pointer.pressPosition, position - pointer.position, {}};
    pointer.position = position;
    const bool pastThreshold =
        Distance(position, pointer.pressPosition) > static_cast<float>(pixelDragThreshold);
    // Nothing sets this back, so returning to the start does not revive the click. With a
    // threshold of 10, a move of (6, 8) is exactly 10 away and still clickable; (6, 9) is not.
    if (pastThreshold) pointer.clickable = false;

    // A target that ignores the threshold starts dragging at the first change of position, and
    // such a press can still click if it stays within the threshold.
    if (!pointer.dragging && pointer.dragTarget &&
        (pointer.dragUsesThreshold ? pastThreshold : position != pointer.pressPosition)) {
        pointer.dragging = true;
        // The press now belongs to the drag: what was pressed lets go (a button in a scroll view).
        if (pointer.upTarget != pointer.dragTarget) {
            // Emptying upTarget here keeps Release from sending a second up event. When one node
            // takes both, it keeps its up event until the release.
            Send<IPointerUpHandler>(std::exchange(pointer.upTarget, nullptr),
                                    [&](IPointerUpHandler& h) { h.OnPointerUp(event); });
        }
        Send<IDragHandler>(pointer.dragTarget, [&](IDragHandler& h) { h.OnBeginDrag(event); });
    }
    // The move that begins a drag also sends its first OnDrag, with that move's delta rather than
    // the whole way from the press.
    if (pointer.dragging && event.delta != Vec2{})
        Send<IDragHandler>(pointer.dragTarget, [&](IDragHandler& h) { h.OnDrag(event); });
}

void EventSystem::Release(int id, bool mayClick) {
    const auto it =
        std::find_if(pointers.begin(), pointers.end(), [id](const Pointer& p) { return p.id == id; });
    if (it == pointers.end()) return;
    // Copied and erased before any handler runs, so a handler that cancels this pointer again
    // finds nothing and its end is sent once.
    const Pointer pointer = *it;
    pointers.erase(it);

    const PointerEvent event{id, pointer.position, pointer.pressPosition, {}, {}};
    Send<IPointerUpHandler>(pointer.upTarget, [&](IPointerUpHandler& h) { h.OnPointerUp(event); });
    // The click needs the release point to lead to the same click node as the press. It is sent
    // after the up event and before the end of a drag.
    if (mayClick && pointer.clickable && pointer.clickTarget &&
        HandlerNode<IPointerClickHandler>(NodeOf(Raycast(GetScene().Root(), pointer.position))) ==
            pointer.clickTarget.Get())
        Send<IPointerClickHandler>(pointer.clickTarget,
                                   [&](IPointerClickHandler& h) { h.OnPointerClick(event); });
    // Sent for cancelled pointers too, so every drag that began is told of its end if its target
    // still takes it.
    if (pointer.dragging)
        Send<IDragHandler>(pointer.dragTarget, [&](IDragHandler& h) { h.OnEndDrag(event); });
}

// Scrolling needs no press or pointer record: the nearest scroll handler above the graphic under
// the mouse takes the wheel steps.
void EventSystem::Scroll(Vec2 position, Vec2 steps) {
    Node* hit = NodeOf(Raycast(GetScene().Root(), position));
    const PointerEvent event{MOUSE_POINTER_ID, position, position, {}, steps};
    Send<IScrollHandler>(HandlerNode<IScrollHandler>(hit), [&](IScrollHandler& h) { h.OnScroll(event); });
}

} // namespace engine
