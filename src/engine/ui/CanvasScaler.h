#pragma once
// CanvasScaler: put on a node directly under the scene root; it turns the screen into layout units.
// The scale factor blends the width and height ratios of the screen to the reference resolution
// on a log scale (match 0 = follow the width, 1 = follow the height); the node's rectangle is the
// screen divided by the factor, scaled back up by it. Children lay out in reference units.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasScaler : public Component {
public:
    void Configure(Vec2 referenceResolution, float matchWidthOrHeight);
    Vec2 ReferenceResolution() const { return referenceResolution; }
    float MatchWidthOrHeight() const { return matchWidthOrHeight; }

    // Layout units to screen pixels.
    float ScaleFactor() const { return scaleFactor; }
    Event<float> ScaleFactorChanged;

    static float ComputeScaleFactor(Vec2 screen, Vec2 reference, float matchWidthOrHeight);

protected:
    void Awake() override;

private:
    void Apply();

    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;
    Subscription screenSubscription;
};

} // namespace engine
