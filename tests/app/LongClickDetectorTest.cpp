/*
 * Presses a 100 by 100 catcher with scripted pointers and counts in `fired` how often its
 * long-click detector reports. Time passes only through the frames the pointer steps, so a test
 * goes Down, Hold for a number of frames, then checks the count before or after Up. The scene, the
 * detector and the counter are built anew for each test.
 */
#include "app/LongClickDetector.h"

#include "engine/ui/EventSystem.h"
#include "support/PointerScript.h"

#include <gtest/gtest.h>

namespace {

using testing_support::Pointer;

struct LongClickDetectorTest : ::testing::Test {
    engine::Scene scene{{1080, 1920}};
    engine::Node* canvas = scene.Root().AddChild("Canvas");
    app::LongClickDetector* detector = nullptr;
    int fired = 0;
    engine::Subscription subscription;
    const engine::Vec2 on{150, 150};

    LongClickDetectorTest() {
        canvas->Stretch();
        canvas->AddComponent<engine::EventSystem>();
        engine::Node* title = testing_support::AddCatcher(*canvas, "Title", {100, 100, 100, 100});
        detector = title->AddComponent<app::LongClickDetector>();
        subscription = detector->OnLongClicked.Add([this] { ++fired; });
    }
    // Holds still for the frames, the finger down.
    void Hold(Pointer& finger, int frames) {
        for (int i = 0; i < frames; ++i)
            finger.MoveTo(on);
    }
};

// Frames of 1/64 s: a second is 64 of them after the one the finger went down in.
TEST_F(LongClickDetectorTest, FiresOnceAfterItsTimeWhileTheFingerIsStillDown) {
    Pointer finger(scene);
    finger.Down(on);
    Hold(finger, 63);
    EXPECT_EQ(fired, 0);
    Hold(finger, 1);
    EXPECT_EQ(fired, 1) << "at one second, before the finger lifts";
    Hold(finger, 200);
    finger.Up();
    EXPECT_EQ(fired, 1) << "once a press";
}

TEST_F(LongClickDetectorTest, AShorterPressOrAnotherTimeCountsAfresh) {
    Pointer finger(scene), mouse(scene, engine::MOUSE_POINTER_ID);
    finger.Down(on);
    Hold(finger, 60);
    finger.Up();
    finger.Down(on);
    // The two presses make 120 frames together, well over the 64 of a second, so time carried over
    // from the first would fire here.
    Hold(finger, 60);
    EXPECT_EQ(fired, 0) << "let go before its time, the next press starts from nothing";
    finger.Up();

    // Half a second is 32 frames of 1/64 s, hence the shorter hold.
    detector->LongClickTime = 0.5f;
    mouse.Down(on);
    Hold(mouse, 32);
    EXPECT_EQ(fired, 1) << "the mouse held for the scene's own time";
}

} // namespace
