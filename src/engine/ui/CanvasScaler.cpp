/*
 * Keeps one node's scale and size matched to the screen: Awake subscribes to screen size changes,
 * and each change or Configure call runs Apply.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ComputeScaleFactor(Vec2 screen, Vec2 reference, float match) {
    const auto ratio = [](float pixels, float units) {
        // Both sides are held to at least 1, so an empty screen or reference gives neither a
        // division by zero nor the log of zero.
        return std::max(pixels, 1.0f) / std::max(units, 1.0f);
    };
    const float logWidth = std::log2(ratio(screen.x, reference.x));
    const float logHeight = std::log2(ratio(screen.y, reference.y));
    const float t = std::clamp(match, 0.0f, 1.0f);
    // Ratios of 2 and 1 with match 0.5 give 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

void CanvasScaler::Awake() {
    screenSubscription = GetScene().ScreenSizeChanged.Add([this](Vec2) { Apply(); });
    Apply();
}

void CanvasScaler::Configure(Vec2 reference, float match) {
    referenceResolution = reference;
    matchWidthOrHeight = match;
    Apply();
}

void CanvasScaler::Apply() {
    const Vec2 screen = GetScene().ScreenSize();
    const float factor = ComputeScaleFactor(screen, referenceResolution, matchWidthOrHeight);
    Node& node = GetNode();
    node.SetAnchors({0, 0}, {0, 0});
    node.SetPivot({0, 0});
    node.SetAnchoredPosition({0, 0});
    node.SetLocalRotation({});
    node.SetLocalScale(factor);
    node.SetSizeDelta(screen / factor);
    // Raised after the node is updated, so listeners see its new size; a resize that leaves the
    // factor alone raises nothing.
    if (factor != scaleFactor) {
        scaleFactor = factor;
        ScaleFactorChanged.Invoke(factor);
    }
}

} // namespace engine
