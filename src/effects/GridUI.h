#pragma once
// GridUI: the thin lines between the table's cells (and over the mini shop's pieces). A
// grid of Size.x x Size.y cells over the node's rectangle gets Size.y + 1 horizontal and
// Size.x + 1 vertical lines, the outermost ones along the rectangle's edges, each LineWidth screen
// pixels thick whatever the scale. The table stretches the rectangle half a cell beyond its cells.

#include "common/Cell.h"
#include "effects/ScreenMappedGraphic.h"

#include <array>

namespace effects {

enum class TextureMappingModes {
    Local = 0, // every line shows the uv rectangle once, along its length
    World = 1, // screen-mapped, so a repeating texture lines up across all the lines
};

class GridUI : public ScreenMappedGraphic {
public:
    static constexpr int MAX_SIZE = 333; // cells per side at most, so at most 668 lines

    float LineWidth = 1; // screen pixels
    // Cells across and up; raised to 1 and lowered to MAX_SIZE (in the field itself) when drawn.
    common::Cell Size{1, 1};
    TextureMappingModes TextureMappingMode = TextureMappingModes::World;

    GridUI() : ScreenMappedGraphic({0, 0, 1, 1}) {}

protected:
    void BuildMesh(engine::Mesh& mesh, const engine::MeshContext& context) override;

private:
    void AddLine(engine::Mesh& mesh, engine::Vec2 start, engine::Vec2 end, engine::Vec2 halfWidth);

    std::array<Corner, 4> quadVertices; // refilled for every line
};

} // namespace effects
