#include "content/scenes/TableSideFollower.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "table/TableUI.h"

#include <algorithm>

namespace content {

void TableSideFollower::Start() {
    // From the first frame on: after the canvas and the app have heard of a new size and turned it
    // into units, so the follower measures in the new ones.
    GetScene().ScreenSizeChanged.Add(this, [this](engine::Vec2) {
        if (IsActiveAndEnabled()) Follow();
    });
}

void TableSideFollower::Follow() {
    engine::Node& item = GetNode();
    const engine::Node* parent = item.Parent();
    const engine::Node* frame = Frame.Get();
    if (!parent || !frame) return;
    const float scale = parent->LossyScale().x;
    if (scale <= 0) return;
    const engine::Rect outer = parent->ScreenRect(), inner = frame->ScreenRect();
    const bool left = item.AnchorMin().x < 0.5f;
    const float gap = (left ? inner.xMin() - outer.xMin() : outer.xMax() - inner.xMax()) / scale;
    const float extra = std::max(0.0f, gap - table::TableUI::SIDE_MARGIN_UNITS / 2);
    const float x = DrawnX + (left ? extra : -extra);
    if (x != item.AnchoredPosition().x) item.SetAnchoredPosition({x, item.AnchoredPosition().y});
}

void FollowTableSide(engine::Node& item, engine::Node& frame) {
    item.AddComponentWith<TableSideFollower>([&](TableSideFollower& follower) {
        follower.Frame = &frame;
        follower.DrawnX = item.AnchoredPosition().x;
    });
}

} // namespace content
