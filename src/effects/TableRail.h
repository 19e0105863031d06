#pragma once
// TableRail: the coloured frame around the table; its colour tells how much help the player is
// getting. A band between the node's rectangle and an inner rectangle set in by offsetMin (left,
// bottom) and offsetMax (right, top), made of eight triangles; the inside stays empty. Its texture
// coordinates are screen-mapped, so a repeating rail texture tiles the screen (one repetition per
// 300 x 300 pixels by default) and stays put when the table moves, until the rail is fitted to its
// inside again.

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

    // The art's pattern: so many cells a side in one repetition of the texture, each with its motif
    // in the middle and a free margin along its edges (the tread plate: 6 lozenges a side), and
    // about how large a cell is drawn, in local units; 0 keeps the uv rectangle as it is set.
    int patternCells = 1;
    float patternCellUnits = 0;
    float patternMargin = 0.2f; // of a cell, free of the motif along each of its edges

    TableRail() : ScreenMappedGraphic({0, 0, 300, 300}) {}

    // With a pattern cell size, lays the pattern out from the inside edge as it is on the screen
    // now: a whole number of cells, each stretched a little from patternCellUnits to fit, spans the
    // inside, so the table's frame along it runs through the cells' free margins instead of
    // cutting motifs into slivers, and where a few percent more stretch allow it the rail's outer
    // edges do too; the art is then drawn at one repetition's size to the nearest pixel.
    // Called whenever the rail's place or offsets change.
    void FitPatternToInside();

protected:
    void BuildMesh(engine::Mesh& mesh, const engine::MeshContext& context) override;

private:
    std::array<Corner, 8> tempUIVertices; // refilled for every build
};

} // namespace effects
