#pragma once
// Whether a graphic's mesh covers a point, for tests of what a fill shows: the point is given over
// a rectangle of the mesh's local frame (0..1 along each side, y up).

#include "engine/ui/Graphic.h"

namespace testing_support {

inline bool MeshCovers(const engine::Mesh& mesh, const engine::Rect& rect, engine::Vec2 p) {
    const auto at = [&](size_t i) {
        const engine::Vec2 v = mesh.vertices[mesh.indices[i]].position;
        return engine::Vec2{(v.x - rect.x) / rect.width, (v.y - rect.y) / rect.height};
    };
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const engine::Vec2 v[3] = {at(t), at(t + 1), at(t + 2)};
        int positive = 0, negative = 0;
        for (int i = 0; i < 3; ++i) {
            const engine::Vec2 a = v[i], b = v[(i + 1) % 3];
            const float side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
            positive += side > 0;
            negative += side < 0;
        }
        if (positive == 0 || negative == 0) return true;
    }
    return false;
}

} // namespace testing_support
