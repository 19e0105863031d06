#pragma once
// SettingsWindow: the popup that edits the options: the sound volume, five control and display
// modes, and whether losing the focus pauses a game (a window setting, kept in Window.xml). Every
// change takes effect at once, with a click; the files are written when the window closes. Opening
// it fills the controls from the settings without counting as a change.

#include "app/EscHandlerWindow.h"

namespace app {

class DistinctSlider;
class RadioButtonGroup;

// The controls the scene sets up. Each group's buttons stand, in order, for the members of its
// option (button index = member value).
struct SettingsWindowControls {
    engine::Ref<DistinctSlider> VolumeSlider;
    engine::Ref<RadioButtonGroup> PutModeRadioButtonGroup;
    engine::Ref<RadioButtonGroup> RotateModeRadioButtonGroup;
    engine::Ref<RadioButtonGroup> SideBarLocationRadioButtonGroup;
    engine::Ref<RadioButtonGroup> JumpModeRadioButtonGroup;
    engine::Ref<RadioButtonGroup> BatterySaveModeRadioButtonGroup;
    engine::Ref<RadioButtonGroup> PauseOnFocusLossRadioButtonGroup; // off, on
};

class SettingsWindow : public EscHandlerWindow, public SettingsWindowControls {
public:
    explicit SettingsWindow(SettingsWindowControls controls) : SettingsWindowControls(std::move(controls)) {}

    using EscHandlerWindow::Show;
    using EscHandlerWindow::ShowPopup;
    // Over the caller, the controls filled from the settings.
    void ShowPopup(EscHandlerWindow* callerWindow) override;
    // Only ever a popup: fails with "ERROR-3305".
    void Show(EscHandlerWindow* callerWindow) override;
    // Closes, then saves the settings and the window settings.
    void Close() override;

    void VolumeSlider_ValueChanged(DistinctSlider& sender);
    void PutModeRadioButtonGroup_SelectedIndexChanged();
    void RotateModeRadioButtonGroup_SelectedIndexChanged();
    void SideBarLocationRadioButtonGroup_SelectedIndexChanged();
    void JumpModeRadioButtonGroup_SelectedIndexChanged();
    void BatterySaveModeRadioButtonGroup_SelectedIndexChanged();
    void PauseOnFocusLossRadioButtonGroup_SelectedIndexChanged();

protected:
    void Awake() override;

private:
    void FillControls();
    // The player changed something: the click, and the new value stored.
    template <class Field> void Store(const engine::Ref<RadioButtonGroup>& group, Field& field);

    bool _enable_value_change_functions = true;
};

} // namespace app
