#pragma once
// TableSideFollower: keeps an item of the table's header (a corner button, the time ring, the
// score) as far in from the table's frame as it was drawn from a frame lying half the table's side
// margin in from the screen's side. A portrait table spans the screen's width and the item stays
// where it was drawn; a landscape table is as wide as its rows let it be, and the item moves in
// with the frame's edge instead of hanging over it.
//
// The item is anchored on the left or the right side of its parent; its drawn x is `DrawnX`. It
// follows once a frame, and at once when the screen changes its size, so a window turned from
// landscape to portrait never shows its buttons where the landscape frame had them.

#include "common/CommonComponent.h"

namespace content {

class TableSideFollower : public common::CommonComponent {
public:
    engine::Ref<engine::Node> Frame;
    float DrawnX = 0;

    void Follow();

protected:
    void Start() override;
    void OnEnable() override { Follow(); }
    void Update() override { Follow(); }
};

// Puts a follower of `frame` on `item`, which is laid out at its drawn place.
void FollowTableSide(engine::Node& item, engine::Node& frame);

} // namespace content
