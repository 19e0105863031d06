#pragma once
// BlinkingColorsAnimation: a highlight that blinks while it is shown. The graphic on its node
// glides from each colour of the list to the next, one step every StepSec, and round again; each
// time it is shown it begins with the first colour.

#include "common/CommonComponent.h"
#include "engine/core/Math.h"

#include <vector>

namespace effects {

class BlinkingColorsAnimation : public common::CommonComponent {
public:
    std::vector<engine::Color> Colors;
    float StepSec = 0.4f;

    // The colour `elapsedSec` after the start.
    engine::Color ColorAt(double elapsedSec) const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Apply();

    double elapsed = 0;
};

} // namespace effects
