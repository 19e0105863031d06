#pragma once
// Graphic: a component that draws its node's rectangle. Each kind of graphic fills a mesh in the
// node's local frame (the pivot at the origin); the renderer takes it to the screen through the
// node's transform and applies the tint, the alpha of AlphaGroups above it and the clipping of
// RectMasks above it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/TextureSource.h"

#include <cstdint>
#include <vector>

namespace engine {

// The mesh of one graphic, in local coordinates. Indices count from the first vertex.
struct Mesh {
    // A later stretch of indices drawn with another texture.
    struct TextureRun {
        TextureId texture;
        uint32_t firstIndex;
    };

    TextureId texture = NO_TEXTURE; // of the indices before the first run
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<TextureRun> runs; // most graphics use one texture and leave this empty

    void Clear() {
        texture = NO_TEXTURE;
        vertices.clear();
        indices.clear();
        runs.clear();
    }
    // The texture of the triangles added from now on (text mixes atlas pages and inline sprites).
    void SetTexture(TextureId value);
    // A quad over `rect` with texture coordinates over `uv` (v = 0 at the top).
    void AddQuad(const Rect& rect, const Rect& uv, Color color);
    // One vertex; returns its index for AddTriangle.
    uint32_t AddVertex(Vec2 position, Vec2 uv, Color color);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
};

// What a graphic may ask while it builds its mesh.
struct MeshContext {
    TextureSource& textures;
    Vec2 pixelsPerUnit; // screen pixels per local unit along x and y (rotation ignored)

    // The pixel size at which something `localSize` units large is drawn: rounded, at least 1 x 1,
    // so art is rasterised at the size it shows.
    PixelSize PixelSizeOf(Vec2 localSize) const;
};

class Graphic : public Component {
public:
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }

    // Whether pointer presses stop at this graphic (it then shields everything beneath it).
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    // Drawn without colour (the grayscale material): art comes grey from the texture source and the
    // renderer turns the vertex colours grey, so tints and plain quads lose their colour too.
    bool Grayscale() const { return grayscale; }
    void SetGrayscale(bool value) { grayscale = value; }

    // A second tint that a control owning this graphic multiplies in (pressed, disabled), so its
    // feedback never overwrites the colour the game chose. The renderer applies it.
    Color StateTint() const { return stateTint; }
    void SetStateTint(Color value) { stateTint = value; }

    // Fills `mesh` (cleared by the caller) with the graphic's colour already in the vertices; the
    // renderer multiplies in the state tint and group alpha and greys grayscale graphics.
    virtual void PopulateMesh(Mesh& mesh, const MeshContext& context) = 0;

private:
    Color color = Color::White();
    Color stateTint = Color::White();
    bool raycastTarget = false;
    bool grayscale = false;
};

} // namespace engine
