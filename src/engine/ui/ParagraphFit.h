#pragma once
// ParagraphFit: keeps the label on its node, a text of several lines, inside the node's rectangle
// (its width and its height) by its font size, at most MaxFontSize and never below MinFontSize.
// It prefers the text broken only at its own line breaks; when letting a long line wrap between
// words allows a clearly bigger size (a wide heading over short lines), it takes that. A word is
// never broken. It measures again whenever the text, the rectangle or the pixel scale changes.
// Without fonts to measure with it leaves the label at MaxFontSize. (LabelFit keeps one line
// inside its width.)

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>

namespace engine {

class Label;

class ParagraphFit : public engine::Component {
public:
    float MaxFontSize = 40;
    float MinFontSize = 16;
    // Wrapping is taken only for a size at least this much bigger than the unwrapped one.
    static constexpr float WRAP_GAIN = 1.2f;

    // Fits the label now (it does so by itself once a frame when something changed).
    void Fit();

protected:
    void Update() override { Fit(); }

private:
    // The largest size, stepping down from MaxFontSize, for which `fits` holds (MinFontSize at
    // the least).
    template <class Test> float LargestFitting(engine::Label& label, Test fits) const;

    std::string fittedText;
    engine::Vec2 fittedSize{-1, -1};
    float fittedScale = 0;
};

} // namespace engine
