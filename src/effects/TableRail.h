#pragma once
// TableRail: the coloured frame around the table; its colour tells how much help the player is
// getting. A band between the node's rectangle and an inner rectangle set in by offsetMin (left,
// bottom) and offsetMax (right, top), made of eight triangles; the inside stays empty. Its texture
// coordinates are screen-mapped, so a repeating rail texture tiles the screen (one repetition per
// 300 x 300 pixels by default) and stays put when the table moves.

#include "effects/ScreenMappedGraphic.h"

#include <array>
#include <cstdint>

namespace effects {

class TableRail : public ScreenMappedGraphic {
public:
    // Corners 0-3 outer (bottom-left, top-left, top-right, bottom-right), 4-7 inner in the same order.
    static constexpr std::array<uint32_t, 24> triangleIndices{0, 1, 4, 4, 1, 5, 5, 1, 2, 2, 6, 5,
                                                              7, 6, 2, 3, 7, 2, 3, 0, 4, 3, 4, 7};

    // The rail's thickness in local units: left and bottom, right and top.
    engine::Vec2 offsetMin{100, 100};
    engine::Vec2 offsetMax{100, 100};

    TableRail() : ScreenMappedGraphic({0, 0, 300, 300}) {}

protected:
    void BuildMesh(engine::Mesh& mesh, const engine::MeshContext& context) override;

private:
    std::array<Corner, 8> tempUIVertices; // refilled for every build
};

} // namespace effects
