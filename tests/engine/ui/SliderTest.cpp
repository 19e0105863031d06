// Sliders: whole-number positions, the range, pressing the track, dragging the handle.

#include "engine/ui/Slider.h"
#include "engine/ui/EventSystem.h"
#include "support/PointerScript.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using testing_support::AddCatcher;
using testing_support::AddRect;
using testing_support::Pointer;

namespace {

// A track from x = 50 to 150 on the screen, a fill and a 10 wide handle in it.
struct SliderTest : ::testing::Test {
    Scene scene{{200, 100}};
    EventSystem* events = scene.Root().AddComponent<EventSystem>();
    Node* track = AddCatcher(scene.Root(), "Slider", {50, 40, 100, 20});
    Node* fill = AddRect(*track, "Fill", {0, 0, 0, 0});
    Node* handle = AddRect(*track, "Handle", {0, 0, 0, 0});
    Slider* slider = track->AddComponent<Slider>();
    Pointer finger{scene};
    std::vector<float> changes;
    Subscription recording = slider->OnValueChanged.Add([this](float v) { changes.push_back(v); });

    SliderTest() {
        fill->SetAnchors({0, 0}, {0, 1});
        handle->SetAnchors({0, 0}, {0, 1});
        handle->SetPivot({0.5f, 0.5f});
        handle->SetSizeDelta({10, 0});
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        slider->SetRange(0, 10);
        slider->SetWholeNumbers(true);
    }
};

TEST_F(SliderTest, ValuesStayInTheRangeOnWholeNumbersAndEveryChangeIsTold) {
    slider->SetValue(3.4f);
    slider->SetValue(3.2f); // still 3: no change to tell
    slider->SetValue(12);
    slider->SetValue(-1);
    EXPECT_EQ(changes, (std::vector<float>{3, 10, 0}));

    slider->SetValue(7);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.7f);
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.7f);
    EXPECT_FLOAT_EQ(handle->AnchorMin().x, 0.7f);
    EXPECT_EQ(fill->AnchorMax().y, 1); // the other axis is left as it was

    slider->SetRange(0, 5); // a narrower range takes the value with it
    EXPECT_EQ(slider->Value(), 5);
}

TEST_F(SliderTest, PressingTheTrackJumpsAndTheHandleDragsFromWhereItWasGrabbed) {
    finger.Down({122, 50}); // 72 % along the track
    finger.Up();
    EXPECT_EQ(slider->Value(), 7);

    finger.Down({123, 50}); // on the handle (centred at 120), 3 px right of its centre
    EXPECT_EQ(slider->Value(), 7);
    finger.MoveTo({126, 50}); // follows at once, without waiting for the drag threshold
    EXPECT_EQ(slider->Value(), 7);
    finger.MoveTo({143, 50});
    EXPECT_EQ(slider->Value(), 9);
    finger.MoveTo({400, 50});
    finger.Up();
    EXPECT_EQ(slider->Value(), 10);
    EXPECT_EQ(changes, (std::vector<float>{7, 9, 10}));
}

TEST_F(SliderTest, ASliderThatCannotBeUsedIgnoresPointers) {
    slider->SetInteractable(false);
    finger.Down({122, 50});
    finger.MoveTo({140, 50});
    finger.Up();
    EXPECT_EQ(slider->Value(), 0);
    slider->SetValue(4); // code still sets it
    EXPECT_EQ(slider->Value(), 4);
}

} // namespace
