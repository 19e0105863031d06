#pragma once
// RadioButtonGroup: a row of buttons of which exactly one is selected. Every graphic of the
// selected button (its shown subtree, the button's own graphic included) is tinted ColorOn, those
// of the others ColorOff. A child of a button named SELECTED_MARK (an outline, a tick) is shown only
// while that button is selected, so the choice shows by more than a tint. Setting the index always
// tells OnSelectedIndexChanged, also when it stays the same; listeners that fill the group
// themselves ignore those calls.

#include "common/CommonComponent.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine {
class Button;
}

namespace app {

class RadioButtonGroup : public common::CommonComponent {
public:
    static constexpr const char* SELECTED_MARK = "Selected";

    explicit RadioButtonGroup(std::vector<engine::Button*> buttons);

    const std::vector<engine::Ref<engine::Button>> ButtonList;
    engine::Color ColorOn = engine::Color::White();
    engine::Color ColorOff{1, 1, 1, 0.5f};
    engine::Event<> OnSelectedIndexChanged;

    int SelectedIndex() const { return selectedIndex; }
    void SetSelectedIndex(int index);

protected:
    void Awake() override;
    void OnEnable() override { Recolor(); }

private:
    void Recolor();

    int selectedIndex = 0;
};

} // namespace app
