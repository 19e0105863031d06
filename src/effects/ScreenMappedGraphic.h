#pragma once
// ScreenMappedGraphic: what the grid and the rail share. Their texture coordinates normally come
// from screen positions, (uv rectangle position + screen point) / uv rectangle size, so a repeating
// texture lines up across the whole screen however the table is sized or moved.
//
// The backend draws only texture coordinates within 0..1 (it refuses a whole draw call with one
// outside), and repeats nothing by itself. So with a texture every triangle is cut along the
// texture's repetitions and each piece gets the coordinates of its own repetition. Without a
// texture the triangles go into the mesh as they are.

#include "engine/ui/MeshGraphic.h"

#include <cstdint>
#include <span>

namespace effects {

class ScreenMappedGraphic : public engine::MeshGraphic {
public:
    // A triangle spanning more repetitions than this is drawn uncut, its coordinates held within
    // 0..1: only a uv rectangle of a few pixels or less gets there, and then a smear beats a
    // mesh of millions of pieces.
    static constexpr int MAX_REPETITIONS_PER_TRIANGLE = 1024;

    engine::Rect UVRect() const { return uvRect; }
    // A width or height closer to 0 than 0.0001 becomes 0.0002 of its sign, so no coordinate
    // divides by zero.
    void SetUVRect(engine::Rect value);

    // Meshes are built afresh every frame, so changed settings show in the next frame by themselves;
    // there is nothing left to mark here. Kept so that callers say where they change the settings.
    void Refresh() {}

protected:
    // A mesh point in the graphic's local units and its texture coordinate counted in repetitions
    // of the texture with y up (0 at the texture's bottom edge).
    struct Corner {
        engine::Vec2 position;
        engine::Vec2 uv;
    };

    explicit ScreenMappedGraphic(engine::Rect defaultUVRect) : uvRect(defaultUVRect) {}

    // The screen-mapped coordinate of a point of the local frame.
    engine::Vec2 ScreenUV(engine::Vec2 localPoint) const;
    // Adds triangles over `corners` (indices count from its first); with a texture, cut along the
    // repetitions. The vertices are white: the graphic's colour is multiplied in afterwards.
    static void AddTriangles(engine::Mesh& mesh, std::span<const Corner> corners,
                             std::span<const uint32_t> indices);

private:
    engine::Rect uvRect;
};

} // namespace effects
