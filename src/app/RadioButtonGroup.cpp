/*
 * Makes a row of buttons act as one choice. A click passes the button's position to
 * SetSelectedIndex, which stores it, repaints the whole row and then invokes the event. Colours
 * and marks are worked out afresh from selectedIndex on each repaint, so no button keeps a state
 * of its own.
 */
#include "app/RadioButtonGroup.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"

namespace app {

namespace {

std::vector<engine::Ref<engine::Button>> Refs(const std::vector<engine::Button*>& buttons) {
    return {buttons.begin(), buttons.end()};
}

void Tint(engine::Node& node, engine::Color color) {
    // An inactive node ends the descent, so a hidden subtree keeps its earlier colour.
    if (!node.ActiveSelf()) return;
    for (size_t i = 0; i < node.ComponentCount(); ++i)
        if (auto* graphic = dynamic_cast<engine::Graphic*>(node.ComponentAt(i))) graphic->SetColor(color);
    for (size_t i = 0; i < node.ChildCount(); ++i)
        Tint(*node.Child(i), color);
}

} // namespace

RadioButtonGroup::RadioButtonGroup(std::vector<engine::Button*> buttons) : ButtonList(Refs(buttons)) {}

void RadioButtonGroup::Awake() {
    if (ButtonList.empty()) engine::Log::Error("RadioButtonGroup has no buttons");
    EnsureNotNullEach(ButtonList);
    for (size_t i = 0; i < ButtonList.size(); ++i) {
        if (engine::Button* button = ButtonList[i].Get())
            button->OnClick.Add(this, [this, index = static_cast<int>(i)] { SetSelectedIndex(index); });
    }
}

void RadioButtonGroup::SetSelectedIndex(int index) {
    // Stored before the event, so listeners that read SelectedIndex get the new value.
    selectedIndex = index;
    Recolor();
    OnSelectedIndexChanged.Invoke();
}

void RadioButtonGroup::Recolor() {
    for (size_t i = 0; i < ButtonList.size(); ++i)
        if (engine::Button* button = ButtonList[i].Get()) {
            const bool selected = static_cast<int>(i) == selectedIndex;
            // The mark is switched before tinting: Tint skips inactive nodes, so a mark shown
            // afterwards would keep a stale colour.
            if (engine::Node* mark = button->GetNode().FindChild(SELECTED_MARK)) mark->SetActive(selected);
            Tint(button->GetNode(), selected ? ColorOn : ColorOff);
        }
}

} // namespace app
