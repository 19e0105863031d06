#pragma once
// Graphic: a component that draws its node's rectangle. Each kind of graphic fills a mesh in the
// node's local frame (the pivot at the origin); the renderer takes it to the screen through the
// node's transform and applies the tint, the alpha of AlphaGroups above it and the clipping of
// RectMasks above it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/DrawList.h"

#include <vector>

namespace engine {

class TextureSource;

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
};

// What a graphic may ask while it builds its mesh.
struct MeshContext {
    TextureSource& textures;
    Vec2 pixelsPerUnit; // screen pixels per local unit along x and y (rotation ignored)
};

class Graphic : public Component {
public:
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }

    // Whether pointer presses stop at this graphic (it then shields everything beneath it).
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    // Drawn without colour (the grayscale material).
    bool Grayscale() const { return grayscale; }
    void SetGrayscale(bool value) { grayscale = value; }

    // Fills `mesh` (cleared by the caller). Colours are the final ones before group alpha.
    virtual void PopulateMesh(Mesh& mesh, const MeshContext& context) = 0;

private:
    Color color = Color::White();
    bool raycastTarget = false;
    bool grayscale = false;
};

} // namespace engine
