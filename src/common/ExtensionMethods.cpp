/*
 * Converts between a node's own units and screen pixels, and measures or fits rectangles there.
 * ToWorldRect supplies the rectangles for the distance helpers on nodes, while
 * SetPivotToScreenPosition builds on GetLocalPositionAtScreenPos.
 * SetBoundsToEncapsulateAllChildren gathers the descendants first, then moves the node, shifts its
 * children back and sets the new size.
 */
#include "common/ExtensionMethods.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace common {

Rect ToWorldRect(const Node& node) {
    const Vec2 size = node.Size().Scaled(node.LossyScale());
    const Vec2 min = node.Position() - node.Pivot().Scaled(size);
    return {min.x, min.y, size.x, size.y};
}

Vec2 GetLocalPositionAtScreenPos(const Node& node, Vec2 screenPosition) {
    // ScreenToLocal measures from the pivot; adding size times pivot moves the origin to the
    // lower-left corner.
    return node.ScreenToLocal(screenPosition) + node.Size().Scaled(node.Pivot());
}

void SetPivotToScreenPosition(Node& node, Vec2 screenPosition) {
    // The pivot has to be computed before SetPosition, since the conversion depends on where the
    // node stands now. A point 30 units into a width of 100 gives pivot x 0.3.
    node.SetPivot(GetLocalPositionAtScreenPos(node, screenPosition).Divided(node.Size()));
    node.SetPosition(screenPosition);
}

namespace {
void CollectDescendants(const Node& node, std::vector<Node*>& out) {
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        out.push_back(node.Child(i));
        CollectDescendants(*node.Child(i), out);
    }
}
} // namespace

std::vector<Node*> GetAllChildrenRecursive(const Node& node) {
    std::vector<Node*> all;
    CollectDescendants(node, all);
    return all;
}

void SetBoundsToEncapsulateAllChildren(Node& node) {
    float worldToLocal = 1;
    // The lower limit keeps the divisions by worldToLocal finite when the scale factor is 0.
    if (const auto* canvas = node.GetComponentInParent<engine::CanvasScaler>())
        worldToLocal = std::max(canvas->ScaleFactor(), 0.0001f);
    else
        engine::Log::Warning("SetBoundsToEncapsulateAllChildren(): cannot find canvas in parents so assuming "
                             "worldToLocalFactor = 1");

    const std::vector<Node*> descendants = GetAllChildrenRecursive(node);
    if (descendants.empty()) {
        node.SetPosition(ToWorldRect(node).Min());
        node.SetSize({0, 0});
        return;
    }
    // Starting from a real descendant instead of zeros keeps the screen's origin out of the
    // bounds.
    Vec2 min = descendants.front()->ScreenRect().Min(), max = descendants.front()->ScreenRect().Max();
    for (const Node* d : descendants) {
        const Rect r = d->ScreenRect();
        min = {std::min(min.x, r.xMin()), std::min(min.y, r.yMin())};
        max = {std::max(max.x, r.xMax()), std::max(max.y, r.yMax())};
    }
    const Rect bounds = Rect::FromMinMax(min, max);
    // Taken before the node moves. At scale factor 2 a move of 200 pixels is 100 local units,
    // which the loop below subtracts from the direct children; deeper ones follow their parents.
    const Vec2 offset = (bounds.Center() - node.Position()) / worldToLocal;
    node.SetPosition(bounds.Center());
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        Node* child = node.Child(i);
        child->SetLocalPosition(child->LocalPosition() - offset);
    }
    node.SetSize(bounds.Size() / worldToLocal);
}

Vec2 Clamp(Vec2 position, const Rect& rect) {
    return {std::clamp(position.x, rect.xMin(), rect.xMax()),
            std::clamp(position.y, rect.yMin(), rect.yMax())};
}

float GetDistanceFromCenterToCenter(const Rect& r1, const Rect& r2, bool onlyEdgeToEdge) {
    const Vec2 c1 = r1.Center(), c2 = r2.Center();
    if (!onlyEdgeToEdge) return engine::Distance(c1, c2);
    const float dx = std::abs(c1.x - c2.x), dy = std::abs(c1.y - c2.y);
    const Vec2 average = (r1.Size() + r2.Size()) / 2;
    // A gap is negative while the two ranges overlap on that axis: spans 0..10 and 14..20 give 4,
    // 0..10 and 8..20 give -2.
    const float gx = std::max(r2.xMin() - r1.xMax(), r1.xMin() - r2.xMax());
    const float gy = std::max(r2.yMin() - r1.yMax(), r1.yMin() - r2.yMax());
    if (dx != 0 && gx > 0 && gx > gy) return Vec2{dx - average.x, dy - average.x * dy / dx}.Length();
    if (dy != 0 && gy > 0 && gx < gy) return Vec2{dx - average.y * dx / dy, dy - average.y}.Length();
    return 0;
}

float GetDistanceFromCenterToCenter(const Node& node1, const Node& node2, bool onlyEdgeToEdge) {
    return GetDistanceFromCenterToCenter(ToWorldRect(node1), ToWorldRect(node2), onlyEdgeToEdge);
}

float GetDistanceFromScreenInPixels(const Node& node) {
    const Rect r = ToWorldRect(node);
    const Vec2 screen = node.GetScene().ScreenSize();
    // The first side that matches decides: a node 30 pixels off to the left and 50 above gives 30.
    if (r.xMax() < 0) return -r.xMax();
    if (r.xMin() > screen.x) return r.xMin() - screen.x;
    if (r.yMin() > screen.y) return r.yMin() - screen.y;
    if (r.yMax() < 0) return -r.yMax();
    return 0;
}

} // namespace common
