/*
 * Builds the settings window as a tree of nodes: a title, a volume slider, rows of radio buttons,
 * and two buttons that close it. BuildSettingsWindow walks down the panel with a falling y, and
 * the helpers place each caption and its control at fixed distances from that y. Each helper
 * returns its control, which is gathered into one struct and moved into the window's component.
 * That component therefore comes after the controls, and the closing handlers after it. Nothing
 * here reads or stores a setting; this is layout and wiring.
 */
#include "app/DistinctSlider.h"
#include "app/RadioButtonGroup.h"
#include "app/SettingsWindow.h"
#include "common/ColorMath.h"
#include "content/scenes/SettingsKeysLayout.h"
#include "content/scenes/ShellWindows.h"
#include "content/scenes/UiKit.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/RoundedPanel.h"
#include "engine/ui/Slider.h"

#include <vector>

namespace content {

using namespace layout;
using engine::RoundedPanel;

namespace {

// The height is used up by hand: the last row's buttons end 1555 units down, which leaves 250 for
// the done button. Another option row needs a taller panel by BLOCK.
constexpr Vec2 PANEL{960, 1805};
constexpr float ROW_WIDTH = 880, ROW_GAP = 20, RADIO_HEIGHT = 104;
// Caption and buttons take 168 of it, from 28 above the caption's middle to 140 below, so 37 stay
// free before the next caption.
constexpr float BLOCK = 205; // from one option's caption to the next one's
// Three buttons in a row are narrow: their captions run a size smaller with a thinner margin, so
// two lines ("Rotate with 2 fingers") stay inside the button at every screen size.
constexpr float THREE_WAY_TEXT_SIZE = 28, THREE_WAY_MARGIN = 10, TWO_WAY_MARGIN = 14;
// The outline grows 6 units out of its button, well within the 20 of ROW_GAP, so it stays clear of
// the neighbour.
constexpr float OPTION_RADIUS = 26, OUTLINE = 6, TICK = 30, TICK_FROM_LEFT = 12;

// The shade goes into Fill; the colour that SetColor changes is left as it starts.
RoundedPanel* AddOptionPanel(Node& node, float radius, engine::Color fill) {
    auto* panel = node.AddComponent<RoundedPanel>();
    panel->Radius = radius;
    panel->Fill = fill;
    return panel;
}

// The selected option's look, beneath its caption: the bright fill in a white outline, and a tick
// at its left, so the choice shows by more than brightness. The group shows it on the selected
// option only.
void AddSelectedMark(Node& option) {
    // The name is the group's own constant, so both sides agree on which child is the mark.
    Node* mark = ui::Stretched(option, app::RadioButtonGroup::SELECTED_MARK);
    // The negative margin makes this panel larger than the option by OUTLINE on each side. The
    // fill added next covers its middle and leaves a ring; the radius grows by the same 6, so the
    // ring keeps its width round the corners.
    AddOptionPanel(*ui::Stretched(*mark, "Outline", -OUTLINE), OPTION_RADIUS + OUTLINE,
                   ui::SkinColor(Source::PopupFrameColor));
    AddOptionPanel(*ui::Stretched(*mark, "Fill"), OPTION_RADIUS, ui::SkinColor(Source::PrimaryColor));
    // Placed by its middle, 12 + 15 = 27 from the left edge, so the tick spans 12 to 42.
    auto* tick = ui::Place(*mark, "Tick", {0, 0.5f}, {TICK_FROM_LEFT + TICK / 2, 0}, {TICK, TICK})
                     ->AddComponent<engine::Image>();
    tick->SetSprite("art/ui/IconCheck.svg");
    tick->SetPreserveAspect(true);
}

void AddCaption(Node& panel, const char* name, float y, const t::Translations& text) {
    Node* node = ui::Place(panel, name, ui::TOP, {0, y}, {ROW_WIDTH, 56});
    ui::Translate(*ui::AddLabel(*node, ui::CAPTION_SIZE, Source::PopupBackgroundColor), text);
}

// A row of radio buttons below a caption. The options that are not chosen lie a shade deeper, half
// way to the panel's plum, their captions as white as the chosen one's: a dimmed caption would not
// stand out enough from its button.
app::RadioButtonGroup* AddRadioRow(Node& panel, const char* name, float y, const t::Translations& caption,
                                   const std::vector<const t::Translations*>& options) {
    AddCaption(panel, name, y, caption);
    // The buttons' middle lies 88 below the caption's: half of each height, 28 + 52, and 8 units
    // between them.
    Node* row =
        ui::Place(panel, std::string(name) + "Buttons", ui::TOP, {0, y - 88}, {ROW_WIDTH, RADIO_HEIGHT});
    const auto n = static_cast<float>(options.size());
    // The gaps come off first: two options get (880 - 20) / 2 = 430 each, three get (880 - 40) / 3
    // = 280.
    const float width = (ROW_WIDTH - ROW_GAP * (n - 1)) / n;
    const bool narrow = options.size() > 2;
    std::vector<engine::Button*> buttons;
    for (size_t i = 0; i < options.size(); ++i) {
        // Middles counted from the row's centre: -225 and 225 for two options, -300, 0 and 300 for
        // three.
        const float x = -ROW_WIDTH / 2 + width / 2 + static_cast<float>(i) * (width + ROW_GAP);
        Node* node = ui::Place(*row, "Option", ui::CENTRE, {x, 0}, {width, RADIO_HEIGHT});
        AddOptionPanel(*node, OPTION_RADIUS,
                       common::LerpColor(ui::SkinColor(Source::PrimaryColor),
                                         ui::SkinColor(Source::ButtonBackgroundColor), 0.5f))
            ->SetRaycastTarget(true);
        buttons.push_back(node->AddComponent<engine::Button>());
        // Added before the label, since later children are drawn over earlier ones and the caption
        // must stay readable on the mark.
        AddSelectedMark(*node);
        auto* label = ui::Stretched(*node, "Text", narrow ? THREE_WAY_MARGIN : TWO_WAY_MARGIN)
                          ->AddComponent<engine::Label>();
        label->SetFontSize(narrow ? THREE_WAY_TEXT_SIZE : ui::SMALL_BUTTON_TEXT_SIZE);
        ui::SetFace(*label, ui::Face::Display);
        label->SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
        ui::Translate(*label, *options[i]);
    }
    // The buttons are in the order of `options`, so reordering the captions in a call changes
    // which button each one names.
    auto* group = row->AddComponent<app::RadioButtonGroup>(buttons);
    group->ColorOff = group->ColorOn; // the mark and the fill tell the choice
    return group;
}

app::DistinctSlider* AddVolumeSlider(Node& panel, float y) {
    AddCaption(panel, "Volume", y, t::SOUND_VOLUME);
    Node* slider = ui::Place(panel, "VolumeSlider", ui::TOP, {0, y - 80}, {ROW_WIDTH - 80, 72});
    // The whole height of the slider catches presses, not only its thin track.
    auto* catcher = slider->AddComponent<engine::RawImage>();
    catcher->SetColor(engine::Color::Clear());
    catcher->SetRaycastTarget(true);
    Node* track = ui::Place(*slider, "Track", ui::CENTRE, {0, 0}, {ROW_WIDTH - 80, 22});
    // Re-anchored to both side edges, where a width of 0 means the slider's full width, so the
    // track follows the slider if that is resized.
    track->SetAnchors({0, 0.5f}, {1, 0.5f});
    track->SetSizeDelta({0, 22});
    ui::AddPanel(*track, Source::SliderBackgroundColor, 11);
    Node* fill = ui::Place(*slider, "Fill", {0, 0.5f}, {0, 0}, {0, 22});
    RoundedPanel* fillGraphic = ui::AddPanel(*fill, Source::PrimaryColor, 11);
    Node* handle = ui::Place(*slider, "Handle", {0, 0.5f}, {0, 0}, {64, 64});
    ui::AddPanel(*handle, Source::SliderHandleColor, 32);
    auto* shadow = handle->AddComponent<engine::Shadow>();
    shadow->SetColor({0, 0, 0, 0.3f});
    shadow->SetDistance({0, -4});
    auto* control = slider->AddComponent<engine::Slider>();
    // Eleven whole positions, 0 to 10, matching the eleven volumes 0, 10, ... 100 below; change
    // the range and the list together.
    control->SetRange(0, 10);
    control->SetWholeNumbers(true);
    control->SetFillRect(fill);
    control->SetHandleRect(handle);
    std::vector<float> volumes;
    for (int v = 0; v <= 100; v += 10)
        volumes.push_back(static_cast<float>(v));
    return slider->AddComponent<app::DistinctSlider>(control, fillGraphic, volumes);
}

} // namespace

app::SettingsWindow* BuildSettingsWindow(Node& canvas, bool withKeys) {
    Node* window = ui::AddWindowNode(canvas, "SettingsWindow");
    ui::AddBackdrop(*window);
    // Either way `panel` is an options panel of the same size, so the layout below need not know
    // about the keys' card.
    Node* panel = withKeys ? AddOptionsPanelWithKeys(*window, PANEL) : ui::AddPopupPanel(*window, PANEL);

    Node* title = ui::Place(*panel, "Title", ui::TOP, {0, -90}, {700, 100});
    ui::Translate(*ui::AddTitle(*title, Source::PrimaryColorI), t::SETTINGS_TITLE);
    engine::Button* close = ui::AddIconButton(*panel, "ButtonClose", {1, 1}, {-80, -90}, 92,
                                              "art/IconClose.svg", Source::PrimaryColor);

    app::SettingsWindowControls controls;
    float y = -200;
    controls.VolumeSlider = AddVolumeSlider(*panel, y);
    // Less than BLOCK, because the slider ends higher below its caption than a row of buttons
    // does.
    y -= 190;
    controls.PutModeRadioButtonGroup =
        AddRadioRow(*panel, "PutMode", y, t::PUT_MODE, {&t::PUT_SINGLE_CLICK, &t::PUT_DOUBLE_CLICK});
    y -= BLOCK;
    controls.RotateModeRadioButtonGroup =
        AddRadioRow(*panel, "RotateMode", y, t::ROTATE_MODE,
                    {&t::ROTATE_CIRCLE, &t::ROTATE_SIDE_BAR, &t::ROTATE_TWO_FINGERS});
    y -= BLOCK;
    controls.SideBarLocationRadioButtonGroup = AddRadioRow(*panel, "SideBarLocation", y, t::SIDE_BAR_LOCATION,
                                                           {&t::SIDE_BAR_LEFT, &t::SIDE_BAR_RIGHT});
    y -= BLOCK;
    controls.JumpModeRadioButtonGroup =
        AddRadioRow(*panel, "JumpMode", y, t::JUMP_MODE, {&t::JUMP_OFF, &t::JUMP_LONG_CLICK});
    y -= BLOCK;
    controls.BatterySaveModeRadioButtonGroup = AddRadioRow(*panel, "BatterySaveMode", y, t::BATTERY_SAVE_MODE,
                                                           {&t::BATTERY_FINE_ANIMATION, &t::BATTERY_SAVER});
    y -= BLOCK;
    controls.PauseOnFocusLossRadioButtonGroup =
        AddRadioRow(*panel, "PauseOnFocusLoss", y, t::PAUSE_ON_FOCUS_LOSS,
                    {&t::PAUSE_ON_FOCUS_LOSS_OFF, &t::PAUSE_ON_FOCUS_LOSS_ON});
    engine::Button* done = ui::AddButton(*panel, "ButtonDone", {0.5f, 0}, {0, 100}, {440, 124},
                                         t::SETTINGS_DONE, ui::ButtonLook{});

    // `controls` is moved away here, so each field has to be filled before this line.
    auto* settings = window->AddComponent<app::SettingsWindow>(std::move(controls));
    // Both buttons do the same, and their handlers capture the component, so they are bound once
    // it exists.
    for (engine::Button* button : {close, done})
        button->OnClick.Add(settings, [settings] { settings->Close(); });
    return settings;
}

} // namespace content
