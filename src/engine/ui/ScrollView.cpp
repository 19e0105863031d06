/*
 * Scrolls by moving the content node against the viewport, measuring both as screen rectangles.
 * Drags, the wheel, glides and positions set from code all end in MoveContent, which clamps to the
 * edges and raises PositionChanged. User input passes through UserMove first, which drops the axes
 * that may not scroll. During a drag Update turns the distance followed into a velocity, and after
 * release it spends that velocity as a glide.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Positions closer than this to an edge, in pixels, count as at the edge.
constexpr float EDGE_EPSILON = 0.01f;
// Glides slower than this (pixels per second) stop.
constexpr float MIN_GLIDE_SPEED = 1;

struct Axis {
    float viewMin, viewSize, contentMin, contentSize;
    float Range() const { return contentSize - viewSize; } // negative when the content fits
};

Axis AxisOf(const Rect& view, const Rect& content, bool x) {
    return x ? Axis{view.x, view.width, content.x, content.width}
             : Axis{view.y, view.height, content.y, content.height};
}

float PositionOn(const Axis& a) {
    // With the view's low edge at 0, its size 100, and content 300 long starting at -50, the range
    // is 200 and the position 0.25. Content that fits reads 0, which also avoids dividing by zero.
    return a.Range() < EDGE_EPSILON ? 0 : (a.viewMin - a.contentMin) / a.Range();
}

// The move that puts the content's low edge where `desiredMin` asks, kept between the edge stops.
float ClampedMove(const Axis& a, float desiredMin) {
    // Content that fits has a negative range, which puts atEnd above atStart, so the two are
    // sorted for clamp. Content of 60 in a view of 100 may then lie anywhere from 0 to 40 past the
    // low edge.
    const float atStart = a.viewMin, atEnd = a.viewMin - a.Range();
    return std::clamp(desiredMin, std::min(atStart, atEnd), std::max(atStart, atEnd)) - a.contentMin;
}

} // namespace

Node& ScrollView::Viewport() const {
    Node* node = viewport.Get();
    return node ? *node : GetNode();
}

void ScrollView::SetScrollingEnabled(bool on) {
    scrollingEnabled = on;
    if (!on) {
        // A drag under way does not resume when scrolling is enabled again; it takes a new
        // OnBeginDrag.
        dragging = false;
        velocity = {};
    }
}

Vec2 ScrollView::NormalizedPosition() const {
    const Node* node = content.Get();
    if (!node) return {};
    const Rect view = Viewport().ScreenRect(), box = node->ScreenRect();
    return {PositionOn(AxisOf(view, box, true)), PositionOn(AxisOf(view, box, false))};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    const Node* node = content.Get();
    if (!node) return;
    const Rect view = Viewport().ScreenRect(), box = node->ScreenRect();
    const auto move = [&](bool x, float t) {
        const Axis a = AxisOf(view, box, x);
        // PositionOn solved for the content's low edge, less where that edge is now.
        return a.viewMin - a.Range() * std::clamp(t, 0.0f, 1.0f) - a.contentMin;
    };
    velocity = {};
    MoveContent({move(true, position.x), move(false, position.y)});
}

Vec2 ScrollView::MoveContent(Vec2 delta) {
    Node* node = content.Get();
    if (!node) return {};
    const Rect view = Viewport().ScreenRect(), box = node->ScreenRect();
    const Axis x = AxisOf(view, box, true), y = AxisOf(view, box, false);
    const Vec2 applied{ClampedMove(x, x.contentMin + delta.x), ClampedMove(y, y.contentMin + delta.y)};
    // Moves too small to matter raise no event, which keeps the call Update makes on every idle
    // frame silent.
    if (std::abs(applied.x) < EDGE_EPSILON && std::abs(applied.y) < EDGE_EPSILON) return {};
    node->SetPosition(node->Position() + applied);
    // Raised after the node has moved, so listeners read the new position.
    PositionChanged.Invoke(NormalizedPosition());
    return applied;
}

Vec2 ScrollView::UserMove(Vec2 delta) const {
    const Node* node = content.Get();
    if (!node || !scrollingEnabled) return {};
    const Rect view = Viewport().ScreenRect(), box = node->ScreenRect();
    const bool scrollsX = horizontal && box.width > view.width;
    const bool scrollsY = vertical && box.height > view.height;
    return {scrollsX ? delta.x : 0, scrollsY ? delta.y : 0};
}

void ScrollView::JumpToChild(Node& child) {
    if (!IsActiveAndEnabled()) {
        // Only the latest request is kept, and OnEnable carries it out.
        pendingJump = &child;
        return;
    }
    pendingJump = nullptr;
    const Node* node = content.Get();
    if (!node) return;
    const Rect view = Viewport().ScreenRect(), box = node->ScreenRect();
    const Vec2 centre = child.ScreenRect().Center();
    // Starting from the present position leaves an axis that does not scroll where it is.
    Vec2 position = NormalizedPosition();
    const auto centred = [&](bool x, float childCentre, float& t) {
        const Axis a = AxisOf(view, box, x);
        if (a.Range() > 0)
            t = std::clamp((childCentre - a.contentMin - a.viewSize / 2) / a.Range(), 0.0f, 1.0f);
    };
    if (horizontal) centred(true, centre.x, position.x);
    if (vertical) centred(false, centre.y, position.y);
    SetNormalizedPosition(position);
}

void ScrollView::OnEnable() {
    if (Node* child = pendingJump.Get()) JumpToChild(*child);
}

void ScrollView::OnDisable() {
    dragging = false;
    velocity = {};
    dragThisFrame = {};
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
    if (!scrollingEnabled) return;
    dragging = true;
    velocity = {};
}

void ScrollView::OnDrag(const PointerEvent& event) {
    // Counts the move that was applied, not the one asked for, so pushing against an edge builds
    // up no speed.
    if (dragging) dragThisFrame += MoveContent(UserMove(event.delta));
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    // The velocity is left alone for Update to glide on.
    dragging = false;
}

void ScrollView::OnScroll(const PointerEvent& event) {
    // The wheel turned away from the user shows what is above; a sideways-only view takes it sideways.
    const Vec2 steps = vertical ? event.scrollDelta : Vec2{event.scrollDelta.x + event.scrollDelta.y, 0};
    velocity = {};
    MoveContent(UserMove(-steps * scrollSensitivity));
}

void ScrollView::Update() {
    const float dt = GetTime().deltaTime;
    if (dragging) {
        // The glide after release takes the speed of the last moments of the drag.
        if (dt > 0) velocity = Lerp(velocity, dragThisFrame / dt, std::min(1.0f, dt * 10));
        dragThisFrame = {};
        return;
    }
    if (velocity != Vec2{} && dt > 0) {
        // Raising the rate to the frame time makes the slowdown independent of the frame rate: two
        // steps of half a second keep 0.367 each, 0.135 together.
        velocity = velocity * std::pow(decelerationRate, dt);
        const Vec2 wanted = velocity * dt;
        const Vec2 moved = MoveContent(wanted);
        // An edge stops the glide on its axis.
        if (std::abs(moved.x - wanted.x) > EDGE_EPSILON) velocity.x = 0;
        if (std::abs(moved.y - wanted.y) > EDGE_EPSILON) velocity.y = 0;
        if (velocity.Length() < MIN_GLIDE_SPEED) velocity = {};
        return;
    }
    // Even a zero move is clamped.
    MoveContent({}); // content that changed size meanwhile goes back within its edges
}

} // namespace engine
