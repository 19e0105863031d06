#pragma once
// RoundedPanel: a rectangle with round corners, drawn from one disc of art in nine pieces: the
// disc's quarters are the corners and its middle row and column stretch along the edges, so the
// corners stay round and their edges smooth at every size. Panels, buttons and slider tracks of
// the windows are made of it.

#include "engine/ui/Graphic.h"

namespace engine {

class RoundedPanel : public engine::Graphic {
public:
    static constexpr const char* DISC = "art/RoundDisc.svg";

    // Layout units; at most half the shorter side (a pill).
    float Radius = 24;
    // The panel's own colour. The graphic's colour tints it on top, so a control that tints its
    // graphics (a radio button's on and off) keeps the panel's colour.
    engine::Color Fill = engine::Color::White();

    void PopulateMesh(engine::Mesh& mesh, const engine::MeshContext& context) override;
};

} // namespace engine
