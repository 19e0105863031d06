#pragma once
// Renderer: walks the shown nodes in tree order (children after their parent, in child order) and
// puts every Graphic's mesh on the screen into a DrawList. Every mesh is built afresh each frame;
// the list's hash tells the backend when a frame would look like the last one.

#include "engine/core/Component.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

#include <optional>
#include <vector>

namespace engine {

class Node;
class TextureSource;

// Multiplies the alpha of everything drawn in the node's subtree.
class AlphaGroup : public Component {
public:
    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value; }

private:
    float alpha = 1;
};

// Draws the graphics of its node a second time beneath them, offset and in one colour: a drop
// shadow. The distance is in the node's local units.
class Shadow : public Component {
public:
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    Vec2 Distance() const { return distance; }
    void SetDistance(Vec2 value) { distance = value; }

private:
    Color color{0, 0, 0, 0.5f};
    Vec2 distance{1, -1};
};

class Renderer {
public:
    explicit Renderer(TextureSource& textures_) : textures(textures_) {}

    void Build(Node& root, DrawList& out);

private:
    void Visit(Node& node, float alpha, std::optional<Rect> clip, DrawList& out);
    void Draw(Graphic& graphic, float alpha, DrawList& out);
    void Emit(const Mesh& m, DrawList& out);
    void AddRun(const Mesh& m, TextureId texture, uint32_t firstIndex, uint32_t endIndex, DrawList& out);

    TextureSource& textures;
    Mesh mesh;                        // reused for every graphic
    Mesh shadowMesh;                  // reused for graphics with a Shadow
    std::vector<uint32_t> runIndices; // reused for meshes over several textures
};

} // namespace engine
