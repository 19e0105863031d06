/*
 * Moves a node along a path that is read again from the scene before each use. Update advances T,
 * the distance travelled, wraps it at the ends while counting loops, and lets MoveMode turn it
 * into a position; SetPercent sets T directly. Enabling starts again from distance 0 with no loops
 * counted.
 */
#include "effects/MoveObjectAlongPolygon2D.h"

#include "common/CommonMath.h"
#include "common/ExtensionMethods.h"
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

namespace effects {

void MoveObjectAlongPolygon2D::RefreshPoints() {
    const engine::Node& folder = PointsFolder ? *PointsFolder : GetNode();
    polygon.Points.clear();
    // Distances are measured in this node's local units, so Speed and T are too; Place converts
    // back to the screen.
    for (const engine::Node* point : common::GetAllChildrenRecursive(folder))
        polygon.Points.push_back(GetNode().ScreenToLocal(point->Position()));
    polygon.Refresh();
}

void MoveObjectAlongPolygon2D::Place(engine::Vec2 localPoint) {
    if (!Subject) return;
    Subject->SetPosition(GetNode().LocalToScreen(localPoint));
}

void MoveObjectAlongPolygon2D::OnEnable() {
    T = 0;
    loopIndex = 0;
    RefreshPoints();
}

void MoveObjectAlongPolygon2D::SetPercent(float percent) {
    RefreshPoints();
    if (polygon.Points.empty()) return;
    T = std::clamp(percent, 0.0f, 1.0f) * static_cast<float>(polygon.Length());
    Place(polygon.GetInnerPoint(T));
}

void MoveObjectAlongPolygon2D::Update() {
    RefreshPoints();
    const auto length = static_cast<float>(polygon.Length());
    // A length near zero must not get past here, as T is divided by it below.
    if (Subject && !polygon.Points.empty() && MoveMode != MoveObjectMode::Manual &&
        std::abs(Speed) >= 0.0012f && std::abs(length) >= 0.0012f && loopIndex < Loops) {
        T += Speed * GetTime().deltaTime;
        // With length 10, T = 23 wraps to 3, and T = -23 goes to -3 and then 7. However many
        // lengths one frame covers, it counts as one loop.
        if (T > length) {
            T -= length * std::trunc(T / length);
            ++loopIndex;
        }
        if (T < 0) {
            if (T < -length) T -= length * std::trunc(T / length);
            T += length;
            ++loopIndex;
        }
        const int count = PointsCount();
        // The points share the length equally, whatever their spacing: with 5 points, T at half
        // the length gives k = 2. T equal to the length gives k = count, hence the clamp in
        // Discrete; the random modes jump only when k changes.
        const int k = static_cast<int>(std::trunc(T / length * static_cast<float>(count)));
        switch (MoveMode) {
        case MoveObjectMode::Continous:
            Place(polygon.GetInnerPoint(T));
            break;
        case MoveObjectMode::Discrete:
            Place(polygon.Points[static_cast<size_t>(std::clamp(k, 0, count - 1))]);
            break;
        case MoveObjectMode::RandomContinous:
            if (k != prevPointIndex)
                Place(polygon.GetInnerPoint(common::CommonMath::GetRandomFloat(0, length)));
            break;
        case MoveObjectMode::RandomDiscrete:
            if (k != prevPointIndex)
                Place(polygon.Points[static_cast<size_t>(common::CommonMath::GetRandomInt(0, count))]);
            break;
        case MoveObjectMode::Manual:
            break;
        }
        prevPointIndex = k;
    }
    if (loopIndex >= Loops && InactivateOnFinished) GetNode().SetActive(false);
}

} // namespace effects
