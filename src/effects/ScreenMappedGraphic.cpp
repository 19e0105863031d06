#include "effects/ScreenMappedGraphic.h"

#include "engine/core/Node.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace effects {

using engine::Mesh;
using engine::Vec2;

namespace {

constexpr float MIN_UV_SIZE = 0.0001f;
constexpr float SAFE_UV_SIZE = 0.0002f;

float SafeUVSize(float size) {
    if (size >= 0 && size < MIN_UV_SIZE) return SAFE_UV_SIZE;
    if (size < 0 && size >= -MIN_UV_SIZE) return -SAFE_UV_SIZE;
    return size;
}

// Into 0..1, NaN included: the backend refuses anything else.
float InTexture(float f) {
    return f > 0 ? (f < 1 ? f : 1) : 0;
}
Vec2 InTexture(Vec2 uv) {
    return {InTexture(uv.x), InTexture(uv.y)};
}

// From repetitions counted y up to the mesh's coordinates (v = 0 at the texture's top row).
Vec2 MeshUV(Vec2 uv) {
    return {uv.x, 1 - uv.y};
}

// A triangle cut by the four sides of one repetition has at most seven corners.
template <class Corner> struct Polygon {
    std::array<Corner, 8> corners;
    int count = 0;
};

// The coordinate `axis` of a corner's uv.
template <class Corner> float Along(const Corner& c, int axis) {
    return axis == 0 ? c.uv.x : c.uv.y;
}
// Where the segment (a, b) meets the line where the coordinate `axis` of uv equals `bound`,
// worked out from its end with the lower coordinate whichever way round the segment is met: the
// pieces on either side of a cut, and the triangles on either side of an edge, then share that
// corner to the last bit. (Positions and coordinates are affine in each other, so the point
// interpolates both exactly; computed apart, a corner of 600 px came out 599.99994 in one piece,
// and the renderer's truncation left a column of pixels between them.) The sums are in double
// precision, so that two edges cut along one line of the screen come out on it to the last bit:
// in floats, the cuts of a 1,200-pixel edge and of its neighbour landed 0.0001 px either side of
// the line, and the tilted edge between them left a row of pixels bare.
template <class Corner> Corner Cut(const Corner& a, const Corner& b, int axis, float bound) {
    const Corner &low = Along(a, axis) < Along(b, axis) ? a : b, &high = &low == &a ? b : a;
    const double t = (static_cast<double>(bound) - Along(low, axis)) /
                     (static_cast<double>(Along(high, axis)) - Along(low, axis));
    const auto lerp = [t](Vec2 from, Vec2 to) {
        return Vec2{static_cast<float>(from.x + (static_cast<double>(to.x) - from.x) * t),
                    static_cast<float>(from.y + (static_cast<double>(to.y) - from.y) * t)};
    };
    Corner cut{lerp(low.position, high.position), lerp(low.uv, high.uv)};
    (axis == 0 ? cut.uv.x : cut.uv.y) = bound;
    return cut;
}

// Keeps the part of `in` between the lines where the coordinate `axis` of uv equals `low` and
// `high`, in one pass: each corner it adds is a cut of one of the edges of `in` itself.
template <class Corner>
void ClipToBand(const Polygon<Corner>& in, int axis, float low, float high, Polygon<Corner>& out) {
    const auto crosses = [](float da, float db) { return (da > 0 && db < 0) || (da < 0 && db > 0); };
    out.count = 0;
    for (int i = 0; i < in.count; ++i) {
        const Corner& a = in.corners[i];
        const Corner& b = in.corners[(i + 1) % in.count];
        const float ca = Along(a, axis), cb = Along(b, axis);
        if (ca >= low && ca <= high) out.corners[out.count++] = a;
        const bool lowCut = crosses(ca - low, cb - low), highCut = crosses(ca - high, cb - high);
        // Both lines crossed: the one nearer to a first.
        if (lowCut && (!highCut || ca < cb)) out.corners[out.count++] = Cut(a, b, axis, low);
        if (highCut) out.corners[out.count++] = Cut(a, b, axis, high);
        if (lowCut && highCut && ca > cb) out.corners[out.count++] = Cut(a, b, axis, low);
    }
}

// Twice the signed area, in local units squared; measured from the first corner, so that far from
// the origin a sliver along a line still comes out as nothing.
template <class Corner> float DoubleArea(const Polygon<Corner>& p) {
    float sum = 0;
    const Vec2 origin = p.corners[0].position;
    for (int i = 1; i + 1 < p.count; ++i) {
        const Vec2 a = p.corners[i].position - origin, b = p.corners[i + 1].position - origin;
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

// Adds a convex polygon as a fan, its coordinates taken relative to the repetition at `offset`.
// The fan starts at the lower-left corner: a piece that is an axis-aligned rectangle (a band's
// piece between two cuts) is then split along its lower-left to upper-right diagonal, which the
// renderers draw over exactly the rectangle's pixels; split along the other one, SDL's software
// renderer takes the pair for a rectangle of its own rounding and left a pixel of the band bare.
template <class Corner> void AddFan(Mesh& mesh, const Polygon<Corner>& p, Vec2 offset) {
    const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
    int start = 0;
    for (int i = 1; i < p.count; ++i) {
        const Vec2 at = p.corners[i].position, least = p.corners[start].position;
        if (at.x + at.y < least.x + least.y) start = i;
    }
    for (int k = 0; k < p.count; ++k) {
        const Corner& c = p.corners[(start + k) % p.count];
        mesh.AddVertex(c.position, InTexture(MeshUV(c.uv - offset)), engine::Color::White());
    }
    for (int i = 1; i + 1 < p.count; ++i)
        mesh.AddTriangle(first, first + static_cast<uint32_t>(i), first + static_cast<uint32_t>(i + 1));
}

// The repetitions that the coordinates `axis` of some corners touch: [first, last], at least one.
// A coordinate on the far edge of a repetition belongs to it, not to the next one.
struct Span {
    double first, last;
    double Count() const { return last - first + 1; }
};
template <class Corner> Span Repetitions(std::span<const Corner> corners, int axis) {
    double low = INFINITY, high = -INFINITY;
    for (const Corner& c : corners) {
        const double coordinate = axis == 0 ? c.uv.x : c.uv.y;
        low = std::min(low, coordinate);
        high = std::max(high, coordinate);
    }
    const double first = std::floor(low);
    return {first, std::max(first, std::ceil(high) - 1)};
}

// A triangle cut into the pieces that lie in each repetition it touches.
template <class Corner> void AddCut(Mesh& mesh, const Polygon<Corner>& triangle) {
    const std::span<const Corner> corners(triangle.corners.data(), 3);
    const Span us = Repetitions(corners, 0), vs = Repetitions(corners, 1);
    if (!(us.Count() * vs.Count() <= ScreenMappedGraphic::MAX_REPETITIONS_PER_TRIANGLE)) { // NaN too
        AddFan(mesh, triangle, {0, 0});
        return;
    }
    Polygon<Corner> strip, piece;
    for (double u = us.first; u <= us.last; ++u) {
        ClipToBand(triangle, 0, static_cast<float>(u), static_cast<float>(u + 1), strip);
        for (double v = vs.first; v <= vs.last; ++v) {
            ClipToBand(strip, 1, static_cast<float>(v), static_cast<float>(v + 1), piece);
            if (piece.count >= 3 && std::abs(DoubleArea(piece)) > 1e-6f)
                AddFan(mesh, piece, {static_cast<float>(u), static_cast<float>(v)});
        }
    }
}

} // namespace

void ScreenMappedGraphic::SetUVRect(engine::Rect value) {
    value.width = SafeUVSize(value.width);
    value.height = SafeUVSize(value.height);
    uvRect = value;
}

Vec2 ScreenMappedGraphic::ScreenUV(Vec2 localPoint) const {
    const Vec2 screen = GetNode().LocalToScreen(localPoint);
    return {(uvRect.x + screen.x) / uvRect.width, (uvRect.y + screen.y) / uvRect.height};
}

void ScreenMappedGraphic::AddTriangles(Mesh& mesh, std::span<const Corner> corners,
                                       std::span<const uint32_t> indices) {
    if (corners.empty()) return;
    const auto addAsTheyAre = [&](std::optional<Vec2> repetition) {
        const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
        for (const Corner& c : corners) {
            const Vec2 uv = repetition ? InTexture(MeshUV(c.uv - *repetition)) : MeshUV(c.uv);
            mesh.AddVertex(c.position, uv, engine::Color::White());
        }
        for (size_t i = 0; i + 2 < indices.size(); i += 3)
            mesh.AddTriangle(first + indices[i], first + indices[i + 1], first + indices[i + 2]);
    };
    if (mesh.texture == engine::NO_TEXTURE) return addAsTheyAre(std::nullopt);

    // Within one repetition (a Local grid line, a rail inside one tile) nothing needs cutting.
    const Span us = Repetitions(corners, 0), vs = Repetitions(corners, 1);
    if (us.Count() == 1 && vs.Count() == 1)
        return addAsTheyAre(Vec2{static_cast<float>(us.first), static_cast<float>(vs.first)});

    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Polygon<Corner> triangle;
        triangle.count = 3;
        for (int k = 0; k < 3; ++k)
            triangle.corners[k] = corners[indices[i + k]];
        AddCut(mesh, triangle);
    }
}

} // namespace effects
