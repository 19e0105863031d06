#pragma once
// OffScreenHider: hides the items of a scrolling view that lie outside it, so no frame builds their
// meshes while they cannot be seen, and shows them again before they scroll in. The margin (a share
// of the view's height, round it) covers what lies beyond an item's own rectangle (a glow) and
// the distance a flick moves the view in the frame before the next check.

#include "engine/core/Node.h"

#include <vector>

namespace engine {

class OffScreenHider : public engine::Component {
public:
    static constexpr float MARGIN_SHARE = 0.25f;

    engine::Ref<engine::Node> Viewport; // this component's node when empty
    std::vector<engine::Ref<engine::Node>> Items;

    // Shows exactly the items near the view.
    void Refresh();

protected:
    // Already on the first frame shown (the view's own jump is made by then).
    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }
};

} // namespace engine
