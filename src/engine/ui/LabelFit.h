#pragma once
// LabelFit: keeps a one-line label inside its rectangle's width. The font shrinks from its full
// size just enough for a text that would stick out (five hearts of lives, a six-digit score) and
// grows back when the text is short again. The label is measured only when its text or width
// changes.

#include "engine/core/Component.h"
#include "engine/ui/Label.h"

#include <string>

namespace engine {

class LabelFit : public engine::Component {
public:
    engine::Ref<engine::Label> Text;
    float FullFontSize = 40; // layout units

protected:
    void Update() override;

private:
    std::string fittedText;
    float fittedWidth = -1;
};

} // namespace engine
