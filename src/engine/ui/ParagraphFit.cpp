#include "engine/ui/ParagraphFit.h"

#include "engine/core/Node.h"
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float UNBROKEN = 1e6f; // a width no line reaches: only the text's own breaks count
constexpr float STEP = 0.92f;    // each try a little smaller

bool Fits(engine::Vec2 text, engine::Vec2 box) {
    return text.x <= box.x && text.y <= box.y;
}
} // namespace

void ParagraphFit::Fit() {
    auto* label = GetNode().GetComponent<engine::Label>();
    if (!label) return;
    const engine::Vec2 box = GetNode().Size();
    const float scale = GetNode().LossyScale().y;
    if (label->Text() == fittedText && box == fittedSize && scale == fittedScale) return;
    fittedText = label->Text();
    fittedSize = box;
    fittedScale = scale;

    const float unwrapped = LargestFitting(*label, [&] { return Fits(label->PreferredSize(UNBROKEN), box); });
    float wrapped = unwrapped;
    if (unwrapped < MaxFontSize) {
        // Each word on a line of its own, in its own style: the widest must fit unbroken.
        std::string words = fittedText;
        std::replace(words.begin(), words.end(), ' ', '\n');
        wrapped = LargestFitting(*label, [&] {
            label->SetText(words);
            const bool wordsFit = label->PreferredSize(UNBROKEN).x <= box.x;
            label->SetText(fittedText);
            return wordsFit && Fits(label->PreferredSize(box.x), box);
        });
    }
    label->SetFontSize(wrapped >= unwrapped * WRAP_GAIN ? wrapped : unwrapped);
}

template <class Test> float ParagraphFit::LargestFitting(engine::Label& label, Test fits) const {
    float fontSize = MaxFontSize;
    for (;;) {
        label.SetFontSize(fontSize);
        if (fontSize <= MinFontSize || fits()) return fontSize;
        // Whole units: every size tried is a new set of glyphs to draw.
        fontSize = std::max(MinFontSize, std::floor(fontSize * STEP));
    }
}

} // namespace engine
