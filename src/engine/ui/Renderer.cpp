/*
 * Turns a node tree into a DrawList. Visit goes down the tree, passing alpha and clip by value so
 * that a change made for one subtree does not reach its siblings, and hands each active Graphic to
 * Draw. Draw fills the shared mesh, moves it to screen space, tints it and emits it, after its
 * shadow if it has one. The scratch buffers are members, so one Renderer builds one list at a
 * time.
 */
#include "engine/ui/Renderer.h"

#include "engine/core/Guarded.h"
#include "engine/core/Node.h"

#include <algorithm>

namespace engine {

void Renderer::Build(Node& root, DrawList& out) {
    out.Clear();
    Visit(root, 1, std::nullopt, out);
    // Visit leaves the last clip it set on the list, so whatever is added afterwards starts
    // unclipped.
    out.SetClip(std::nullopt);
}

namespace {
// Luma weights of broadcast video: what the eye reads as brightness.
Color Gray(Color c) {
    const float y = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {y, y, y, c.a};
}

std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    const Vec2 min{std::max(a->xMin(), b.xMin()), std::max(a->yMin(), b.yMin())};
    const Vec2 max{std::min(a->xMax(), b.xMax()), std::min(a->yMax(), b.yMax())};
    // Raising max to at least min gives rectangles that do not meet a size of zero instead of a
    // negative one: 0..10 and 20..30 give min 20, max 10, so width 0.
    return Rect::FromMinMax(min, {std::max(min.x, max.x), std::max(min.y, max.y)});
}
} // namespace

void Renderer::Visit(Node& node, float alpha, std::optional<Rect> clip, DrawList& out) {
    if (!node.ActiveInHierarchy()) return;
    if (const auto* group = node.GetComponent<AlphaGroup>(); group && group->IsEnabled())
        alpha *= group->Alpha();
    if (alpha <= 0) return;
    if (const auto* mask = node.GetComponent<RectMask>(); mask && mask->IsEnabled())
        clip = Intersect(clip, mask->ScreenClip());
    // Nothing inside an empty clip can show, so the whole subtree is skipped.
    if (clip && (clip->width <= 0 || clip->height <= 0)) return;

    out.SetClip(clip);
    for (size_t i = 0; i < node.ComponentCount(); ++i)
        if (auto* graphic = dynamic_cast<Graphic*>(node.ComponentAt(i));
            graphic && graphic->IsActiveAndEnabled())
            Draw(*graphic, alpha, out);
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        Visit(*node.Child(i), alpha, clip, out);
        // The child may have left its own narrower clip on the list.
        out.SetClip(clip);
    }
}

void Renderer::Draw(Graphic& graphic, float alpha, DrawList& out) {
    const Node& node = graphic.GetNode();
    const Vec2 scale = node.LossyScale();
    mesh.Clear();
    Guarded([&] { graphic.PopulateMesh(mesh, MeshContext{textures, scale}); });
    const Affine2& toScreen = node.LocalToWorld();
    const Color tint = graphic.StateTint().WithAlpha(graphic.StateTint().a * alpha);
    const bool grayscale = graphic.Grayscale();
    for (Vertex& v : mesh.vertices) {
        v.position = toScreen.Apply(v.position);
        // Gray runs after the tint, so the tint loses its hue as well.
        v.color = v.color * tint;
        if (grayscale) v.color = Gray(v.color);
    }
    if (const auto* shadow = node.GetComponent<Shadow>(); shadow && shadow->IsEnabled()) {
        // The same shape once more beneath, offset and in the shadow's colour.
        shadowMesh = mesh;
        // The distance is in local units, while the copied vertices are already in screen space.
        const Vec2 offset = toScreen.ApplyVector(shadow->Distance());
        const Color c = shadow->GetColor();
        for (Vertex& v : shadowMesh.vertices) {
            v.position += offset;
            // The vertex alpha already holds the tint and group alpha, so the shadow fades with
            // its graphic: 0.5 over 0.5 gives 0.25.
            v.color = c.WithAlpha(c.a * v.color.a);
        }
        Emit(shadowMesh, out);
    }
    Emit(mesh, out);
}

void Renderer::Emit(const Mesh& m, DrawList& out) {
    if (m.runs.empty()) {
        out.AddTriangles(m.texture, m.vertices, m.indices);
        return;
    }
    // The mesh's own texture covers the indices before the first run. With 12 indices and one run
    // at 6, it draws 0..5 and the run's texture 6..11.
    TextureId texture = m.texture;
    uint32_t first = 0;
    for (const Mesh::TextureRun& run : m.runs) {
        AddRun(m, texture, first, run.firstIndex, out);
        texture = run.texture;
        first = run.firstIndex;
    }
    AddRun(m, texture, first, static_cast<uint32_t>(m.indices.size()), out);
}

// The draw list takes vertices with indices counting from the first of them, so each run hands
// over the stretch of vertices its indices reach.
void Renderer::AddRun(const Mesh& m, TextureId texture, uint32_t firstIndex, uint32_t endIndex,
                      DrawList& out) {
    // A run at index 0 leaves nothing before it, and minmax_element below needs at least one index
    // to point at.
    if (firstIndex >= endIndex) return;
    const std::span<const uint32_t> indices(m.indices.data() + firstIndex, endIndex - firstIndex);
    const auto [low, high] = std::minmax_element(indices.begin(), indices.end());
    runIndices.clear();
    for (const uint32_t index : indices)
        runIndices.push_back(index - *low);
    // Indices 4, 5, 6 go out as 0, 1, 2 with the three vertices from 4 on.
    out.AddTriangles(texture, std::span(m.vertices).subspan(*low, *high - *low + 1), runIndices);
}

} // namespace engine
