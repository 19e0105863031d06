/*
 * Activates each item whose screen rectangle overlaps the view's, grown by a margin, and
 * deactivates the others.
 */
#include "engine/ui/OffScreenHider.h"

#include "engine/core/Node.h"

namespace engine {

void OffScreenHider::Refresh() {
    const engine::Node& view = Viewport ? *Viewport : GetNode();
    const engine::Rect r = view.ScreenRect();
    // The height sets the margin on all four sides: a view 800 pixels high reaches 200 further
    // left and right too.
    const float margin = r.height * MARGIN_SHARE;
    const engine::Rect near = engine::Rect::FromMinMax(r.Min() - engine::Vec2{margin, margin},
                                                       r.Max() + engine::Vec2{margin, margin});
    for (const auto& item : Items)
        if (engine::Node* node = item.Get()) {
            const engine::Rect at = node->ScreenRect();
            node->SetActive(at.xMax() >= near.xMin() && at.xMin() <= near.xMax() &&
                            at.yMax() >= near.yMin() && at.yMin() <= near.yMax());
        }
}

} // namespace engine
