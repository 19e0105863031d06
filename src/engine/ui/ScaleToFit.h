#pragma once
// ScaleToFit: shrinks its node, about its pivot, until the node and a margin round it fit inside
// the parent, and lets it grow back to its own size (or up to Largest) when the parent has room.
// A dialog drawn for a tall portrait screen keeps its proportions on a low landscape one.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class ScaleToFit : public engine::Component {
public:
    float Margin = 40; // parent units kept free on every side
    float Largest = 1; // the scale the node never grows past

    // The scale a node of this size takes in a parent of that size.
    static float ScaleFor(engine::Vec2 size, engine::Vec2 parent, float margin, float largest);

    void Fit();

protected:
    void OnEnable() override { Fit(); }
    void Update() override { Fit(); }
};

} // namespace engine
