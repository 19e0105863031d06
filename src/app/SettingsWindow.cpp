/*
 * Carries option values between the settings objects and the controls, in both directions.
 * FillControls pushes the stored values into the controls when the popup opens; the handlers wired
 * in Awake write a changed control back to the settings in memory. Both directions fire the same
 * events, so _enable_value_change_functions tells a fill from a player's change. Close then has
 * the files written.
 */
#include "app/SettingsWindow.h"

#include "app/DistinctSlider.h"
#include "app/ProgramGlobal.h"
#include "app/RadioButtonGroup.h"
#include "persistence/Settings.h"
#include "persistence/WindowSettings.h"

#include <stdexcept>

namespace app {

namespace {
using persistence::Settings;

// Store makes the opposite cast, so a button's position must equal the value it stands for. In the
// pause group (off, on), index 1 is on.
template <class Field> int IndexOf(Field value) {
    return static_cast<int>(value);
}
} // namespace

void SettingsWindow::Awake() {
    EnsureNotNull(VolumeSlider, PutModeRadioButtonGroup, RotateModeRadioButtonGroup,
                  SideBarLocationRadioButtonGroup, JumpModeRadioButtonGroup, BatterySaveModeRadioButtonGroup,
                  PauseOnFocusLossRadioButtonGroup);
    if (VolumeSlider)
        VolumeSlider->OnValueChanged.Add(this, [this](DistinctSlider& s) { VolumeSlider_ValueChanged(s); });
    // Each subscription keeps its own copy of the member pointer, since wire and its parameters
    // are gone once Awake returns. A group that is not set is skipped.
    const auto wire = [this](const engine::Ref<RadioButtonGroup>& group, void (SettingsWindow::*handler)()) {
        if (group) group->OnSelectedIndexChanged.Add(this, [this, handler] { (this->*handler)(); });
    };
    wire(PutModeRadioButtonGroup, &SettingsWindow::PutModeRadioButtonGroup_SelectedIndexChanged);
    wire(RotateModeRadioButtonGroup, &SettingsWindow::RotateModeRadioButtonGroup_SelectedIndexChanged);
    wire(SideBarLocationRadioButtonGroup,
         &SettingsWindow::SideBarLocationRadioButtonGroup_SelectedIndexChanged);
    wire(JumpModeRadioButtonGroup, &SettingsWindow::JumpModeRadioButtonGroup_SelectedIndexChanged);
    wire(BatterySaveModeRadioButtonGroup,
         &SettingsWindow::BatterySaveModeRadioButtonGroup_SelectedIndexChanged);
    wire(PauseOnFocusLossRadioButtonGroup,
         &SettingsWindow::PauseOnFocusLossRadioButtonGroup_SelectedIndexChanged);
}

void SettingsWindow::ShowPopup(EscHandlerWindow* callerWindow) {
    EscHandlerWindow::ShowPopup(callerWindow);
    // Filled at each opening, so values changed elsewhere in the meantime show up.
    FillControls();
}

void SettingsWindow::Show(EscHandlerWindow*) {
    throw std::runtime_error("ERROR-3305");
}

void SettingsWindow::Close() {
    EscHandlerWindow::Close();
    // Without a ProgramGlobal nothing is written here; the changed values stay in the settings
    // objects.
    if (ProgramGlobal* global = ProgramGlobal::The.Get()) {
        global->SaveSettings();
        global->SaveWindowSettings();
    }
}

void SettingsWindow::FillControls() {
    // Filling fires the controls' events; they are not the player's changes.
    _enable_value_change_functions = false;
    const Settings& settings = Settings::The();
    if (VolumeSlider) VolumeSlider->SetSelectedDistinctValue(static_cast<float>(settings.SoundVolume()));
    const auto fill = [](const engine::Ref<RadioButtonGroup>& group, int index) {
        if (group) group->SetSelectedIndex(index);
    };
    fill(PutModeRadioButtonGroup, IndexOf(settings.PutMode));
    fill(RotateModeRadioButtonGroup, IndexOf(settings.RotateMode));
    fill(SideBarLocationRadioButtonGroup, IndexOf(settings.SideBarLocation));
    fill(JumpModeRadioButtonGroup, IndexOf(settings.JumpMode));
    fill(BatterySaveModeRadioButtonGroup, IndexOf(settings.BatterySaveMode));
    fill(PauseOnFocusLossRadioButtonGroup, IndexOf(persistence::WindowSettings::The().PauseOnFocusLoss));
    // Raised only after the last fill. Any earlier, each remaining group would play the click and
    // be stored as if the player had chosen it.
    _enable_value_change_functions = true;
}

void SettingsWindow::VolumeSlider_ValueChanged(DistinctSlider& sender) {
    if (!_enable_value_change_functions) return;
    if (ProgramGlobal* global = ProgramGlobal::The.Get()) global->PlayValueChangedAudio();
    // The cast drops any fraction: 7.9 would be stored as 7.
    Settings::The().SetSoundVolume(static_cast<int>(sender.SelectedDistinctValue()));
}

// Relies on the group having updated its index before it invokes the event. Clicking the third
// button makes SelectedIndex 2, and the field gets the member whose value is 2. A click on the
// button already selected also comes through here, so it sounds too and stores the same value
// again.
template <class Field> void SettingsWindow::Store(const engine::Ref<RadioButtonGroup>& group, Field& field) {
    if (!_enable_value_change_functions || !group) return;
    if (ProgramGlobal* global = ProgramGlobal::The.Get()) global->PlayValueChangedAudio();
    field = static_cast<Field>(group->SelectedIndex());
}

// Field is deduced from the setting passed in, so each of these handlers only pairs a group with
// its option. The cast in Store accepts whatever pair it is given, so a mismatched one would
// compile and write one option's index into another.
void SettingsWindow::PutModeRadioButtonGroup_SelectedIndexChanged() {
    Store(PutModeRadioButtonGroup, Settings::The().PutMode);
}
void SettingsWindow::RotateModeRadioButtonGroup_SelectedIndexChanged() {
    Store(RotateModeRadioButtonGroup, Settings::The().RotateMode);
}
void SettingsWindow::SideBarLocationRadioButtonGroup_SelectedIndexChanged() {
    Store(SideBarLocationRadioButtonGroup, Settings::The().SideBarLocation);
}
void SettingsWindow::JumpModeRadioButtonGroup_SelectedIndexChanged() {
    Store(JumpModeRadioButtonGroup, Settings::The().JumpMode);
}
void SettingsWindow::BatterySaveModeRadioButtonGroup_SelectedIndexChanged() {
    Store(BatterySaveModeRadioButtonGroup, Settings::The().BatterySaveMode);
}
void SettingsWindow::PauseOnFocusLossRadioButtonGroup_SelectedIndexChanged() {
    // This option lives in WindowSettings, not Settings, which is why Close saves both.
    Store(PauseOnFocusLossRadioButtonGroup, persistence::WindowSettings::The().PauseOnFocusLoss);
}

} // namespace app
