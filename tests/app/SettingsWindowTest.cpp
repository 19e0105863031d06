// The settings window and its two controls: radio button groups and the slider of listed values.

#include "app/SettingsWindow.h"
#include "app/DistinctSlider.h"
#include "app/RadioButtonGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "persistence/Settings.h"
#include "persistence/WindowSettings.h"
#include "support/AppWorld.h"
#include "support/ErrorText.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using engine::Node;
using persistence::Settings;

// The list keeps the order of creation, so index i in it is the index that a RadioButtonGroup made
// from it reports for that button. A button gets two graphics here, the one on its own node and
// the one on its child, which gives a group more than one thing to tint.
std::vector<engine::Button*> AddButtons(Node& parent, int count) {
    std::vector<engine::Button*> buttons;
    for (int i = 0; i < count; ++i) {
        Node* node = parent.AddChild("Button");
        node->AddComponent<engine::Image>();
        node->AddChild("Text")->AddComponent<engine::Image>(); // stands for the caption
        buttons.push_back(node->AddComponent<engine::Button>());
    }
    return buttons;
}

// A 0..count-1 whole-number slider with a fill.
app::DistinctSlider* AddSlider(Node& parent, std::vector<float> values) {
    Node* node = parent.AddChild("Slider");
    auto* slider = node->AddComponent<engine::Slider>();
    // The size becomes a float before 1 is taken off, so an empty list gives a range of 0 to -1.
    // Subtracting first would wrap the unsigned size round to a huge number. Eleven values give 0
    // to 10.
    slider->SetRange(0, static_cast<float>(values.size()) - 1);
    // This has to come before the DistinctSlider is added, because that component logs a warning
    // when its slider does not use whole numbers.
    slider->SetWholeNumbers(true);
    auto* fill = node->AddChild("Fill")->AddComponent<engine::Image>();
    // The list is moved away here, so its size must already have been read for the range.
    return node->AddComponent<app::DistinctSlider>(slider, fill, std::move(values));
}

// Gives the eleven values 0, 10, 20 up to 100. Position p therefore stands for volume 10 * p, and
// the tests below count on that.
std::vector<float> Volumes() {
    std::vector<float> volumes;
    for (int v = 0; v <= 100; v += 10)
        volumes.push_back(static_cast<float>(v));
    return volumes;
}

TEST(DistinctSlider, AValueSetsThePositionOfTheNearestListedValueTheLowerOneOnATie) {
    testing_support::AppWorld world;
    struct Case {
        std::vector<float> values;
        float set;
        float position;
        float selected;
    };
    // 79 is 1 away from 80 and 9 away from 70, so position 8 wins. 75 is 5 away from both
    // neighbours and takes the lower one, as does 25 between 0 and 50, while 26 is already nearer
    // to 50. -20 and 250 end at the first and last value, and an empty list gives position 0 and
    // value 0.
    for (const Case& c : {Case{Volumes(), 79, 8, 80}, Case{Volumes(), 75, 7, 70}, Case{Volumes(), -20, 0, 0},
                          Case{Volumes(), 250, 10, 100}, Case{{0, 50, 100}, 25, 0, 0},
                          Case{{0, 50, 100}, 26, 1, 50}, Case{{}, 40, 0, 0}}) {
        app::DistinctSlider* slider = AddSlider(*world.canvas, c.values);
        slider->SetSelectedDistinctValue(c.set);
        EXPECT_EQ(slider->Slider->Value(), c.position) << c.set << " of " << c.values.size() << " values";
        EXPECT_EQ(slider->SelectedDistinctValue(), c.selected) << c.set;
        // The cases share one canvas, so the slider of a case is removed before the next one is
        // added.
        slider->GetNode().Destroy();
    }
}

TEST(DistinctSlider, WantsWholeNumbersAndFadesItsFillWhileItCannotBeUsed) {
    testing_support::AppWorld world;
    // Built by hand and not with AddSlider, which turns whole numbers on and would keep the
    // warning from being logged.
    Node* node = world.canvas->AddChild("Slider");
    auto* slider = node->AddComponent<engine::Slider>();
    auto* fill = node->AddChild("Fill")->AddComponent<engine::Image>();
    fill->SetColor({0.2f, 0.4f, 0.6f, 1});
    auto* distinct = node->AddComponent<app::DistinctSlider>(slider, fill, Volumes());
    EXPECT_TRUE(world.log.Contains(engine::LogLevel::Warning, "DistinctSlider.wholeNumbers should be true."));

    distinct->SetInteractable(false);
    EXPECT_FALSE(slider->Interactable());
    // Fading halves the alpha, here from 1 to 0.5, and leaves red, green and blue as they were.
    // Enabling the slider again must bring back the full alpha.
    EXPECT_EQ(fill->GetColor(), (engine::Color{0.2f, 0.4f, 0.6f, 0.5f}));
    distinct->SetInteractable(true);
    EXPECT_EQ(fill->GetColor(), (engine::Color{0.2f, 0.4f, 0.6f, 1}));
}

TEST(RadioButtonGroup, AClickSelectsItsButtonAndTintsEveryShownGraphicOfEachButton) {
    testing_support::AppWorld world;
    const std::vector<engine::Button*> buttons = AddButtons(*world.canvas, 3);
    // This is the second child of the button, after the Text child from AddButtons.
    Node* hiddenPart = buttons[1]->GetNode().AddChild("Hidden");
    auto* hidden = hiddenPart->AddComponent<engine::Image>();
    // Hidden before the group exists and before the click, so the image is not shown at any moment
    // when the group tints. Its colour must stay the white it started with.
    hiddenPart->SetActive(false);
    auto* group = world.canvas->AddChild("Group")->AddComponent<app::RadioButtonGroup>(buttons);
    int told = 0;
    group->OnSelectedIndexChanged.Add(group, [&] { ++told; });
    // Child 0 means the graphic on the button's own node and child n means the one on its node's
    // child n - 1, so part 1 in the loops below is the Text image.
    const auto tintOf = [&](size_t button, size_t child) {
        Node& node = buttons[button]->GetNode();
        return (child == 0 ? node : *node.Child(child - 1)).GetComponent<engine::Graphic>()->GetColor();
    };

    buttons[1]->OnClick.Invoke();
    EXPECT_EQ(group->SelectedIndex(), 1);
    // Six graphics are checked, two for each of three buttons. The two of button 1 have the on
    // colour and the other four the off colour.
    for (size_t b = 0; b < 3; ++b)
        for (size_t part = 0; part < 2; ++part)
            EXPECT_EQ(tintOf(b, part), b == 1 ? group->ColorOn : group->ColorOff) << b << " " << part;
    EXPECT_EQ(hidden->GetColor(), engine::Color::White()) << "hidden graphics are left alone";

    buttons[1]->OnClick.Invoke(); // the same again is still told
    EXPECT_EQ(told, 2);
    // The buttons have indexes 0 to 2, so 7 matches none of them. It is accepted without an error
    // and works as a way to select nothing.
    group->SetSelectedIndex(7);
    for (size_t b = 0; b < 3; ++b)
        EXPECT_EQ(tintOf(b, 0), group->ColorOff) << "an index outside the buttons leaves all off";

    world.canvas->AddChild("Empty")->AddComponent<app::RadioButtonGroup>(std::vector<engine::Button*>{});
    EXPECT_TRUE(world.log.Contains(engine::LogLevel::Error, "RadioButtonGroup has no buttons"));
}

TEST(RadioButtonGroup, ShowsTheSelectedMarkOfTheSelectedButtonOnly) {
    testing_support::AppWorld world;
    const std::vector<engine::Button*> buttons = AddButtons(*world.canvas, 3);
    std::vector<Node*> marks;
    for (engine::Button* button : buttons) {
        // The group is given just the buttons, so it has to find a mark by this node name beneath
        // its button. A mark under another name would not be switched.
        marks.push_back(button->GetNode().AddChild(app::RadioButtonGroup::SELECTED_MARK));
        marks.back()->AddComponent<engine::Image>();
    }
    auto* group = world.canvas->AddChild("Group")->AddComponent<app::RadioButtonGroup>(buttons);
    // The steps cover a first choice, a move to another button, the same choice again and an index
    // that fits no button. For 7 the comparison b == selected is false for all three, so every
    // mark must be off.
    for (const int selected : {0, 2, 2, 7}) {
        group->SetSelectedIndex(selected);
        for (int b = 0; b < 3; ++b) {
            EXPECT_EQ(marks[static_cast<size_t>(b)]->ActiveSelf(), b == selected) << selected << ": " << b;
            if (b == selected) {
                // The mark is itself a graphic beneath the selected button, so it has to carry the
                // on colour as well as being shown.
                EXPECT_EQ(marks[static_cast<size_t>(b)]->GetComponent<engine::Graphic>()->GetColor(),
                          group->ColorOn);
            }
        }
    }
}

// The members are initialised in the order they are declared, and the later ones use the earlier
// ones: the controls are built under windowNode, and the window takes the finished controls.
// Moving windowNode below controls would make AddSlider and Group read an unset pointer.
struct SettingsWindowTest : ::testing::Test {
    testing_support::AppWorld world;
    app::EscHandlerWindow* menu = world.canvas->AddChild("Menu")->AddComponent<app::EscHandlerWindow>();
    Node* windowNode = world.canvas->AddChild("Settings");
    // The braces are evaluated left to right and matched to the fields by position. Swapping a
    // group of two with the group of three would give a setting the wrong number of buttons.
    app::SettingsWindowControls controls{
        AddSlider(*windowNode, Volumes()), Group(2), Group(3), Group(2), Group(2), Group(2), Group(2)};
    app::SettingsWindow* window = windowNode->AddComponent<app::SettingsWindow>(controls);

    SettingsWindowTest() {
        app::ProgramGlobalScene setup;
        setup.SettingsWindow = window;
        world.MakeProgramGlobal(setup);
        // One frame runs and the recorded sounds are dropped, so Clicks() starts from 0 and counts
        // what the test itself causes.
        world.Step();
        world.audio.ClearEvents();
    }
    // The group's node and its buttons are siblings under windowNode. The group knows its buttons
    // from the list it is given, not from the node tree.
    app::RadioButtonGroup* Group(int buttons) {
        return windowNode->AddChild("Group")->AddComponent<app::RadioButtonGroup>(
            AddButtons(*windowNode, buttons));
    }
    int Clicks() const { return world.Played("Button"); }
};

TEST_F(SettingsWindowTest, OpeningFillsTheControlsWithoutASoundAndWithoutChangingASetting) {
    Settings& s = Settings::The();
    // 79 is not one of the listed volumes, so the slider can come no nearer than 80, at position
    // 8. That makes a write back from the slider visible, since it would turn the stored 79 into
    // 80.
    s.SetSoundVolume(79);
    s.RotateMode = Settings::RotateModes::TwoFingers;
    s.SideBarLocation = Settings::SideBarLocations::Right;
    s.BatterySaveMode = Settings::BatterySaveModes::BatterySaver;
    persistence::WindowSettings::The().PauseOnFocusLoss = false;
    window->ShowPopup(menu);
    EXPECT_TRUE(window->IsShown());
    EXPECT_TRUE(menu->IsShown());
    // Filling the controls sets the slider and the groups from code. If that ran through the same
    // path as a player's change, clicks would be heard and settings rewritten on opening.
    EXPECT_EQ(Clicks(), 0);
    EXPECT_EQ(controls.VolumeSlider->Slider->Value(), 8);
    EXPECT_EQ(s.SoundVolume(), 79) << "the slider shows 80, the volume stays 79 until it is moved";
    EXPECT_EQ(controls.PutModeRadioButtonGroup->SelectedIndex(), 0);
    EXPECT_EQ(controls.RotateModeRadioButtonGroup->SelectedIndex(), 2);
    EXPECT_EQ(controls.SideBarLocationRadioButtonGroup->SelectedIndex(), 1);
    EXPECT_EQ(controls.BatterySaveModeRadioButtonGroup->SelectedIndex(), 1);
    // For this setting false is button 0, which agrees with the click on button 0 further below
    // that stores false.
    EXPECT_EQ(controls.PauseOnFocusLossRadioButtonGroup->SelectedIndex(), 0);
    EXPECT_FALSE(persistence::WindowSettings::The().PauseOnFocusLoss);
}

TEST_F(SettingsWindowTest, EveryChangeIsLiveWithAClickEvenTheSameChoiceAgain) {
    window->ShowPopup(menu);
    controls.JumpModeRadioButtonGroup->ButtonList[1]->OnClick.Invoke();
    EXPECT_EQ(Settings::The().JumpMode, Settings::JumpModes::LongClick);
    EXPECT_EQ(Clicks(), 1);
    // A new frame is needed here, because changes within one frame share a single click sound.
    // Without it the second choice would leave the count at 1.
    world.Step();
    controls.JumpModeRadioButtonGroup->ButtonList[1]->OnClick.Invoke();
    EXPECT_EQ(Settings::The().JumpMode, Settings::JumpModes::LongClick);
    EXPECT_EQ(Clicks(), 2);

    world.Step();
    // From here to the slider no frame passes, so six changes raise the count by one, from 2 to 3.
    controls.PutModeRadioButtonGroup->ButtonList[1]->OnClick.Invoke();
    controls.RotateModeRadioButtonGroup->ButtonList[1]->OnClick.Invoke();
    controls.SideBarLocationRadioButtonGroup->ButtonList[1]->OnClick.Invoke();
    controls.BatterySaveModeRadioButtonGroup->ButtonList[1]->OnClick.Invoke();
    controls.PauseOnFocusLossRadioButtonGroup->ButtonList[0]->OnClick.Invoke();
    // Position 3 is the fourth listed volume, 30, and the audio gets it as a fraction: 30 / 100 =
    // 0.3.
    controls.VolumeSlider->Slider->SetValue(3);
    EXPECT_EQ(Settings::The().PutMode, Settings::PutModes::DoubleClick);
    EXPECT_EQ(Settings::The().RotateMode, Settings::RotateModes::SideBar);
    EXPECT_EQ(Settings::The().SideBarLocation, Settings::SideBarLocations::Right);
    EXPECT_EQ(Settings::The().BatterySaveMode, Settings::BatterySaveModes::BatterySaver);
    EXPECT_FALSE(persistence::WindowSettings::The().PauseOnFocusLoss);
    EXPECT_EQ(Settings::The().SoundVolume(), 30);
    EXPECT_FLOAT_EQ(world.audio.MasterVolume(), 0.3f);
    EXPECT_EQ(Clicks(), 3) << "changes in one frame make one click";
}

TEST_F(SettingsWindowTest, ClosingByTheBackKeySavesBothFilesAndItIsOnlyEverAPopup) {
    const std::string windowFile = world.device.dataFolder + "/Window.xml";
    persistence::WindowSettings::The().FullFilename = windowFile; // a run with a window
    window->ShowPopup(menu);
    controls.PutModeRadioButtonGroup->ButtonList[1]->OnClick.Invoke();
    controls.PauseOnFocusLossRadioButtonGroup->ButtonList[0]->OnClick.Invoke();
    // The file is removed after the changes were made, so the one read back below must have been
    // written later, by the closing.
    std::filesystem::remove(world.SettingsFile());
    world.Step();
    world.StepWithBackKey();
    EXPECT_FALSE(window->IsShown());
    // A fresh object is filled from the file. Asking Settings::The() would prove nothing about
    // saving, since it holds the choice in memory anyway.
    Settings reread;
    reread.LoadFrom(world.SettingsFile());
    EXPECT_EQ(reread.PutMode, Settings::PutModes::DoubleClick);
    persistence::WindowSettings rereadWindow;
    rereadWindow.LoadFrom(windowFile);
    EXPECT_FALSE(rereadWindow.PauseOnFocusLoss);
    // The window can be opened with ShowPopup, but the form that replaces its caller fails with
    // this code.
    EXPECT_EQ(testing_support::ErrorText([&] { window->Show(menu); }), "ERROR-3305");
}

} // namespace
