#include "engine/ui/Image.h"

#include "engine/core/Node.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// The part of the image that shows, in coordinates normalised over its rectangle (0..1, y up),
// as a fan about its first point: a convex band, or a sector's centre followed by the points
// where its edge runs along the rectangle's border.
struct Polygon {
    std::array<Vec2, 8> points; // centre, start, at most four corners, end
    size_t count = 0;
    void Add(Vec2 p) { points[count++] = p; }
};

// Rounding leaves 1e-8 where a ray meets a border exactly; snapping keeps uvs exact there.
float Snap(float v) {
    constexpr float EPSILON = 1e-5f;
    if (std::abs(v) < EPSILON) return 0;
    if (std::abs(v - 1) < EPSILON) return 1;
    return std::clamp(v, 0.0f, 1.0f);
}

Vec2 Direction(float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    return {std::cos(radians), std::sin(radians)};
}

// Where the ray from `centre` (inside the unit square) leaves the square.
Vec2 Exit(Vec2 centre, float degrees) {
    constexpr float EPSILON = 1e-6f;
    const Vec2 d = Direction(degrees);
    float t = 2; // longer than the square's diagonal
    if (d.x > EPSILON) t = std::min(t, (1 - centre.x) / d.x);
    if (d.x < -EPSILON) t = std::min(t, -centre.x / d.x);
    if (d.y > EPSILON) t = std::min(t, (1 - centre.y) / d.y);
    if (d.y < -EPSILON) t = std::min(t, -centre.y / d.y);
    return {Snap(centre.x + d.x * t), Snap(centre.y + d.y * t)};
}

// The unit square's part swept from `startDegrees` through `sweepDegrees` (negative: clockwise)
// about `centre`: the centre, the start exit, the corners passed in order, the end exit.
Polygon Sector(Vec2 centre, float startDegrees, float sweepDegrees) {
    Polygon polygon;
    polygon.Add(centre);
    polygon.Add(Exit(centre, startDegrees));

    // The corners, ordered by how far along the sweep they lie; those not passed sort last.
    constexpr float NOT_PASSED = 1000;
    struct Passed {
        float along; // degrees from the start in the sweep's direction
        Vec2 corner;
    };
    std::array<Passed, 4> corners{{{0, {0, 0}}, {0, {0, 1}}, {0, {1, 1}}, {0, {1, 0}}}};
    const float sign = sweepDegrees < 0 ? -1.0f : 1.0f;
    for (Passed& c : corners) {
        const Vec2 v = c.corner - centre;
        const float degrees = std::atan2(v.y, v.x) * 180 / std::numbers::pi_v<float>;
        float along = std::fmod((degrees - startDegrees) * sign, 360.0f);
        if (along < 0) along += 360;
        const bool isPassed = c.corner != centre && along > 0 && along < std::abs(sweepDegrees);
        c.along = isPassed ? along : NOT_PASSED;
    }
    std::sort(corners.begin(), corners.end(),
              [](const Passed& a, const Passed& b) { return a.along < b.along; });
    for (const Passed& c : corners)
        if (c.along < NOT_PASSED) polygon.Add(c.corner);

    polygon.Add(Exit(centre, startDegrees + sweepDegrees));
    return polygon;
}

Polygon Band(Vec2 min, Vec2 max) {
    Polygon polygon;
    polygon.Add(min);
    polygon.Add({min.x, max.y});
    polygon.Add(max);
    polygon.Add({max.x, min.y});
    return polygon;
}

// A corner of the unit square, and the direction (degrees) of the first of its two edges going
// counter-clockwise; a clockwise sweep starts on the other one.
struct Quarter {
    Vec2 corner;
    float firstEdge;
};

Quarter QuarterAbout(FillOrigin origin) {
    switch (origin) {
    case FillOrigin::TopLeft:
        return {{0, 1}, 270};
    case FillOrigin::TopRight:
        return {{1, 1}, 180};
    case FillOrigin::BottomRight:
        return {{1, 0}, 90};
    default:
        return {{0, 0}, 0};
    }
}

Polygon FillPolygon(FillMethod method, FillOrigin origin, bool clockwise, float amount) {
    switch (method) {
    case FillMethod::Horizontal:
        return origin == FillOrigin::Right ? Band({1 - amount, 0}, {1, 1}) : Band({0, 0}, {amount, 1});
    case FillMethod::Vertical:
        return origin == FillOrigin::Top ? Band({0, 1 - amount}, {1, 1}) : Band({0, 0}, {1, amount});
    case FillMethod::Radial90: {
        const Quarter q = QuarterAbout(origin);
        return clockwise ? Sector(q.corner, q.firstEdge + 90, -90 * amount)
                         : Sector(q.corner, q.firstEdge, 90 * amount);
    }
    case FillMethod::Radial360: {
        float start = 90;
        switch (origin) {
        case FillOrigin::Right:
            start = 0;
            break;
        case FillOrigin::Bottom:
            start = 270;
            break;
        case FillOrigin::Left:
            start = 180;
            break;
        default:
            break;
        }
        return Sector({0.5f, 0.5f}, start, (clockwise ? -360.0f : 360.0f) * amount);
    }
    }
    return {};
}

} // namespace

void Image::SetFillAmount(float value) {
    fillAmount = std::clamp(value, 0.0f, 1.0f);
}

Rect Image::DrawnRect(TextureSource& textures) const {
    const Rect rect = GetNode().LocalRect();
    if (!preserveAspect || sprite.empty() || rect.width <= 0 || rect.height <= 0) return rect;
    const PixelSize art = textures.ArtSize(sprite);
    if (art.width <= 0 || art.height <= 0) return rect;
    const float artAspect = static_cast<float>(art.width) / static_cast<float>(art.height);
    Vec2 size = rect.Size();
    if (size.x / size.y > artAspect)
        size.x = size.y * artAspect;
    else
        size.y = size.x / artAspect;
    const Vec2 pivot = GetNode().Pivot();
    return {rect.x + (rect.width - size.x) * pivot.x, rect.y + (rect.height - size.y) * pivot.y, size.x,
            size.y};
}

void Image::PopulateMesh(Mesh& mesh, const MeshContext& context) {
    const Rect rect = DrawnRect(context.textures);
    if (!sprite.empty()) {
        mesh.texture = context.textures.ArtTexture(sprite, context.PixelSizeOf(rect.Size()), Grayscale());
        if (mesh.texture == NO_TEXTURE) return; // unreadable art shows nothing (the source logged it)
    }
    if (type == ImageType::Simple) {
        mesh.AddQuad(rect, {0, 0, 1, 1}, GetColor());
        return;
    }
    if (fillAmount <= 0) return;
    const Polygon polygon = FillPolygon(fillMethod, fillOrigin, fillClockwise, fillAmount);
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    for (size_t i = 0; i < polygon.count; ++i) {
        const Vec2 n = polygon.points[i];
        mesh.AddVertex({rect.x + n.x * rect.width, rect.y + n.y * rect.height}, {n.x, 1 - n.y}, GetColor());
    }
    for (uint32_t i = 1; i + 1 < polygon.count; ++i)
        mesh.AddTriangle(base, base + i, base + i + 1);
}

} // namespace engine
