#include "content/FitLabel.h"

#include "engine/core/Node.h"
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {
constexpr float UNBROKEN = 1e6f; // a width no line reaches: only the text's own breaks count
constexpr float STEP = 0.92f;    // each try a little smaller
} // namespace

void FitLabel::Fit() {
    auto* label = GetNode().GetComponent<engine::Label>();
    if (!label) return;
    const engine::Vec2 size = GetNode().Size();
    const float scale = GetNode().LossyScale().y;
    if (label->Text() == fittedText && size == fittedSize && scale == fittedScale) return;
    fittedText = label->Text();
    fittedSize = size;
    fittedScale = scale;

    const float unwrapped = LargestFitting(*label, UNBROKEN);
    const float wrapped = unwrapped < MaxFontSize ? LargestFitting(*label, size.x) : unwrapped;
    label->SetFontSize(wrapped >= unwrapped * WRAP_GAIN ? wrapped : unwrapped);
}

float FitLabel::LargestFitting(engine::Label& label, float layoutWidth) const {
    const engine::Vec2 box = GetNode().Size();
    float fontSize = MaxFontSize;
    for (;;) {
        label.SetFontSize(fontSize);
        const engine::Vec2 text = label.PreferredSize(layoutWidth);
        if ((text.x <= box.x && text.y <= box.y) || fontSize <= MinFontSize) return fontSize;
        // Whole units: every size tried is a new set of glyphs to draw.
        fontSize = std::max(MinFontSize, std::floor(fontSize * STEP));
    }
}

} // namespace content
