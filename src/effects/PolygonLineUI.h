#pragma once
// PolygonLineUI: a polyline drawn as a band LineWidth wide, one quad a segment, with a triangle
// filling the gap at each corner when DrawNiceJoints is on. The mesh is built afresh every frame,
// so changing Coordinates is all it takes to redraw it.

#include "engine/ui/MeshGraphic.h"

#include <vector>

namespace effects {

enum class MappingModes { Local = 0, World = 1 };

class PolygonLineUI : public engine::MeshGraphic {
public:
    MappingModes TextureMappingMode = MappingModes::Local;
    engine::Rect TextureUVRect{0, 0, 1, 1};
    std::vector<engine::Vec2> Coordinates;
    MappingModes CoordinatesMappingMode = MappingModes::Local; // local units or screen pixels
    float LineWidth = 20;
    bool DrawNiceJoints = true;
    bool IsClosed = false;

protected:
    void BuildMesh(engine::Mesh& mesh, const engine::MeshContext& context) override;
};

} // namespace effects
