/*
 * Measures a label at full font size and scales the font down in proportion when the text is too
 * wide.
 */
#include "engine/ui/LabelFit.h"

#include "engine/core/Node.h"
#include "engine/ui/FontSource.h"

namespace engine {

void LabelFit::Update() {
    engine::Label* label = Text.Get();
    if (!label || !engine::FontSource::Current()) return; // nothing to measure with (yet)
    const float width = label->GetNode().Size().x;
    if (label->Text() == fittedText && width == fittedWidth) return;
    label->SetFontSize(FullFontSize);
    const float needed = label->PreferredSize(width).x;
    // Text 400 wide in a width of 300 goes from size 40 to 30.
    if (needed > width) label->SetFontSize(FullFontSize * width / needed);
    fittedText = label->Text();
    fittedWidth = width;
}

} // namespace engine
