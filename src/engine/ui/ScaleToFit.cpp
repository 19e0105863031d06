/*
 * Computes one scale for both axes from the sizes of node and parent, and reapplies it when
 * enabled and on every update.
 */
#include "engine/ui/ScaleToFit.h"

#include "engine/core/Node.h"

#include <algorithm>

namespace engine {

float ScaleToFit::ScaleFor(engine::Vec2 size, engine::Vec2 parent, float margin, float largest) {
    if (size.x <= 0 || size.y <= 0) return largest;
    // Size 1000 by 800 in 1080 by 600 with margin 40 leaves 1000 by 520, so the scale is 0.65.
    const engine::Vec2 room = parent - engine::Vec2{2 * margin, 2 * margin};
    return std::max(0.0f, std::min({largest, room.x / size.x, room.y / size.y}));
}

void ScaleToFit::Fit() {
    engine::Node& node = GetNode();
    const engine::Node* parent = node.Parent();
    if (!parent) return;
    const float scale = ScaleFor(node.Size(), parent->Size(), Margin, Largest);
    if (scale != node.LocalScale().x) node.SetLocalScale(scale);
}

} // namespace engine
