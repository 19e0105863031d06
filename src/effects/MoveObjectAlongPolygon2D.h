#pragma once
// MoveObjectAlongPolygon2D: moves a subject along the polygon through the positions of the
// descendants of a points folder: smoothly, from corner to corner, or jumping at random.

#include "common/CommonComponent.h"
#include "effects/Polygon2D.h"

namespace effects {

enum class MoveObjectMode {
    Continous = 0,
    Discrete = 1,
    RandomContinous = 2,
    RandomDiscrete = 3,
    Manual = 4
};

class MoveObjectAlongPolygon2D : public common::CommonComponent {
public:
    engine::Ref<engine::Node> Subject;
    float Speed = 1; // distance along the polygon per second
    int Loops = 1000000;
    bool InactivateOnFinished = true;
    MoveObjectMode MoveMode = MoveObjectMode::Continous;
    engine::Ref<engine::Node> PointsFolder; // none: this component's own node
    float T = 0;                            // the distance along the polygon now

    int PointsCount() const { return static_cast<int>(polygon.Points.size()); }
    // Manual moving: places the subject `percent` (0..1) of the way along.
    void SetPercent(float percent);

protected:
    void OnEnable() override;
    void Update() override;

private:
    // The points in this node's local frame, taken afresh before every use (they may move).
    void RefreshPoints();
    void Place(engine::Vec2 localPoint);

    Polygon2D polygon;
    int loopIndex = 0;
    int prevPointIndex = -1;
};

} // namespace effects
