// The backend-free input bookkeeping: finger numbers, phases across frames, tap counts, mouse
// buttons and keys that last one frame.

#include "engine/input/InputCollector.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Feeds finger, mouse, key and pad events with made-up times to an InputCollector and checks the
// snapshots it returns. A NextSnapshot call closes a frame and uses up what lasts one frame, so
// the number and place of these calls matter even where the result is dropped. A finger shows one
// phase per snapshot, and what happens too quickly is held back for the next. Find looks a touch
// up by its finger number, gives null when there is none, and points into the snapshot it was
// handed.
const Touch* Find(const InputSnapshot& s, int fingerId) {
    for (const Touch& t : s.touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

TEST(InputCollectorTest, AFingerGoesThroughItsPhasesOncePerFrame) {
    InputCollector input;
    input.FingerDown(9001, {10, 20}, 0);
    input.FingerMove(9001, {40, 20}); // a swipe that starts fast
    InputSnapshot s = input.NextSnapshot();
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].fingerId, 0);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(s.touches[0].position, (Vec2{10, 20})) << "where it landed";
    EXPECT_EQ(s.touches[0].deltaPosition, Vec2{});

    // No event came since the last snapshot: the move from x = 10 to 40, held back while the
    // finger was reported as Began, is delivered now.
    s = input.NextSnapshot();
    EXPECT_EQ(s.touches.at(0).phase, TouchPhase::Moved);
    EXPECT_EQ(s.touches[0].deltaPosition, (Vec2{30, 0})) << "the first frame's way, kept";
    input.FingerMove(9001, {10, 20});
    // This frame takes up the move back to {10, 20}, so the next one has no movement left and
    // reads Stationary.
    input.NextSnapshot();
    EXPECT_EQ(input.NextSnapshot().touches.at(0).phase, TouchPhase::Stationary);

    input.FingerMove(9001, {13, 16});
    input.FingerMove(9001, {15, 18});
    s = input.NextSnapshot();
    EXPECT_EQ(s.touches.at(0).phase, TouchPhase::Moved);
    EXPECT_EQ(s.touches[0].position, (Vec2{15, 18}));
    // From {10, 20} by way of {13, 16} to {15, 18}: the sum is {5, -2}, not just the last step of
    // {2, 2}.
    EXPECT_EQ(s.touches[0].deltaPosition, (Vec2{5, -2})); // both moves of the frame together

    // Lifting at another place is a movement too: x goes from 15 to 16, and that step comes with
    // the Ended phase instead of a Moved of its own.
    input.FingerUp(9001, {16, 18}, 1);
    s = input.NextSnapshot();
    EXPECT_EQ(s.touches.at(0).phase, TouchPhase::Ended);
    EXPECT_EQ(s.touches[0].deltaPosition, (Vec2{1, 0}));
    EXPECT_TRUE(input.NextSnapshot().touches.empty());
}

TEST(InputCollectorTest, FingerNumbersAreSmallStableAndReusedOnlyAfterTheirEnd) {
    InputCollector input;
    // The raw ids may be large or negative; the fingers are numbered 0, 1 and 2 in the order they
    // land.
    input.FingerDown(1000, {0, 0}, 0);
    input.FingerDown(-7, {0, 0}, 0);
    input.FingerDown(5, {0, 0}, 0);
    input.NextSnapshot();

    input.FingerUp(-7, {0, 0}, 1);
    // Finger 42 gets 3 and not 1; otherwise one snapshot would hold two touches with the same
    // number, one ending and one beginning.
    input.FingerDown(42, {0, 0}, 1); // number 1 is still reporting its end
    InputSnapshot s = input.NextSnapshot();
    EXPECT_EQ(Find(s, 1)->phase, TouchPhase::Ended);
    EXPECT_EQ(Find(s, 3)->phase, TouchPhase::Began);

    // The end of number 1 has been reported by now, so it is the lowest free one again.
    input.FingerDown(43, {0, 0}, 2);
    s = input.NextSnapshot();
    EXPECT_EQ(Find(s, 1)->phase, TouchPhase::Began);
    EXPECT_EQ(Find(s, 0)->phase, TouchPhase::Stationary);
    EXPECT_EQ(Find(s, 2)->phase, TouchPhase::Stationary);
    EXPECT_EQ(s.touches.size(), 4u);
}

TEST(InputCollectorTest, FingersBeyondTheTwentiethAreIgnored) {
    InputCollector input;
    // Raw ids 100 to 120 land; the first twenty take the numbers 0 to 19 and 120 gets none.
    for (int i = 0; i < 21; ++i)
        input.FingerDown(100 + i, {float(i), 0}, 0);
    const InputSnapshot s = input.NextSnapshot();
    ASSERT_EQ(s.touches.size(), 20u);
    EXPECT_EQ(s.touches.back().fingerId, 19);
    input.FingerUp(120, {0, 0}, 0); // the ignored one lifts: nothing to report
    EXPECT_EQ(input.NextSnapshot().touches.size(), 20u);
}

TEST(InputCollectorTest, AQuickTapBetweenTwoFramesIsNotLost) {
    InputCollector input;
    input.NextSnapshot();
    input.FingerDown(3, {50, 50}, 0.0);
    // The finger is up before any frame saw it. Its end waits one frame so that a game still gets
    // Began and then Ended, and the one unit of movement comes with the end.
    input.FingerUp(3, {51, 50}, 0.01);
    InputSnapshot s = input.NextSnapshot();
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Began);
    s = input.NextSnapshot();
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(s.touches[0].deltaPosition, (Vec2{1, 0}));
}

TEST(InputCollectorTest, CancelingEndsEveryFingerAsCanceled) {
    InputCollector input;
    input.FingerDown(1, {0, 0}, 0);
    input.NextSnapshot();
    input.FingerDown(2, {5, 5}, 0.1);
    // Finger 0 was already reported and is canceled in the next snapshot. Finger 1 has not been
    // seen yet, so it shows Began first and Canceled one frame later.
    input.CancelTouches();
    InputSnapshot s = input.NextSnapshot();
    EXPECT_EQ(Find(s, 0)->phase, TouchPhase::Canceled);
    EXPECT_EQ(Find(s, 1)->phase, TouchPhase::Began);
    s = input.NextSnapshot();
    EXPECT_EQ(Find(s, 1)->phase, TouchPhase::Canceled);
    EXPECT_TRUE(input.NextSnapshot().touches.empty());
}

TEST(InputCollectorTest, TapCountGrowsForQuickNearbyTaps) {
    struct Case {
        const char* name;
        // The pause runs from the release of the first tap to the press of the second.
        double firstHoldSeconds, pauseSeconds;
        Vec2 secondAt;
        int expected;
    };
    // Each failing row breaks one condition of the double tap: a pause of 0.5 s instead of 0.2, a
    // distance of 50 units instead of 5, or a first press of 0.7 s instead of 0.1.
    const Case cases[] = {
        {"double tap", 0.1, 0.2, {105, 100}, 2},
        {"second tap too late", 0.1, 0.5, {100, 100}, 1},
        {"second tap too far", 0.1, 0.2, {150, 100}, 1},
        {"first press too long", 0.7, 0.1, {100, 100}, 1},
    };
    for (const Case& c : cases) {
        InputCollector input;
        input.FingerDown(1, {100, 100}, 0);
        input.FingerUp(1, {100, 100}, c.firstHoldSeconds);
        input.FingerDown(2, c.secondAt, c.firstHoldSeconds + c.pauseSeconds);
        input.NextSnapshot();
        const InputSnapshot s = input.NextSnapshot();
        // The second tap is finger 1, because the first one keeps number 0 until its end has been
        // reported.
        EXPECT_EQ(Find(s, 1)->tapCount, c.expected) << c.name;
    }

    InputCollector input; // a third quick tap counts 3; a drag in between starts again
    // Two snapshots a tap take up its Began and its Ended, so the touch is gone before the next
    // tap and at(0) is the new one.
    const auto tap = [&input](double seconds, Vec2 from, Vec2 to) {
        input.FingerDown(1, from, seconds);
        input.FingerUp(1, to, seconds + 0.1);
        const int count = input.NextSnapshot().touches.at(0).tapCount;
        input.NextSnapshot();
        return count;
    };
    EXPECT_EQ(tap(0.0, {0, 0}, {0, 0}), 1);
    EXPECT_EQ(tap(0.3, {0, 0}, {0, 0}), 2);
    EXPECT_EQ(tap(0.6, {0, 0}, {0, 0}), 3);
    // The last release was at 0.7 s, so this press comes too late to continue the count. It then
    // drags 90 units, which is no tap: the next press, 0.2 s after the release and at the same
    // spot, starts at 1 again.
    EXPECT_EQ(tap(2.0, {0, 0}, {90, 0}), 1);
    EXPECT_EQ(tap(2.3, {90, 0}, {90, 0}), 1);
}

TEST(InputCollectorTest, MousePressesReleasesWheelAndKeysLastOneFrame) {
    InputCollector input;
    // A mouse counts as present once it has sent something.
    EXPECT_FALSE(input.NextSnapshot().mouse.present);

    input.MouseButtonChanged(MouseButton::Left, true, {10, 10});
    // Both changes fall into one frame. The press wins there, so the button reads as held although
    // it is already up, and the release is kept for the next snapshot.
    input.MouseButtonChanged(MouseButton::Left, false, {12, 10});
    input.MouseButtonChanged(MouseButton::Right, true, {12, 10});
    input.MouseWheel({0, 1});
    input.MouseWheel({0, 2});
    input.BackKey();
    input.DebugKey();
    InputSnapshot s = input.NextSnapshot();
    EXPECT_TRUE(s.mouse.present);
    EXPECT_EQ(s.mouse.position, (Vec2{10, 10})) << "where the first button went down";
    // A click quicker than a frame: this frame sees it down, the next one up.
    EXPECT_TRUE(s.mouse.Pressed(MouseButton::Left));
    EXPECT_FALSE(s.mouse.Released(MouseButton::Left));
    EXPECT_TRUE(s.mouse.Held(MouseButton::Left));
    EXPECT_TRUE(s.mouse.Held(MouseButton::Right));
    // Wheel steps within a frame add up, 1 + 2 = 3, and start from zero in the next one.
    EXPECT_EQ(s.mouse.wheel, (Vec2{0, 3}));
    EXPECT_TRUE(s.backKey);
    EXPECT_FALSE(s.menuKey);
    EXPECT_TRUE(s.debugKey);

    input.MouseMove({30, 40});
    s = input.NextSnapshot();
    EXPECT_FALSE(s.mouse.Pressed(MouseButton::Left));
    EXPECT_TRUE(s.mouse.Released(MouseButton::Left));
    EXPECT_FALSE(s.mouse.Held(MouseButton::Left));
    EXPECT_FALSE(s.mouse.Pressed(MouseButton::Right));
    EXPECT_TRUE(s.mouse.Held(MouseButton::Right));
    EXPECT_EQ(s.mouse.wheel, Vec2{});
    EXPECT_EQ(s.mouse.position, (Vec2{30, 40}));
    EXPECT_FALSE(s.backKey);
    EXPECT_FALSE(s.debugKey) << "a key goes down once";
    s = input.NextSnapshot();
    EXPECT_FALSE(s.mouse.Released(MouseButton::Left));
}

TEST(InputCollectorTest, AKeyPressShowsInItsFrameEvenWhenItIsUpAgain) {
    InputCollector input;
    input.KeyChanged(Key::Space, true);
    input.KeyChanged(Key::Space, false); // quicker than a frame
    input.KeyChanged(Key::Left, true);
    InputSnapshot s = input.NextSnapshot();
    EXPECT_TRUE(s.keyboard.Pressed(Key::Space));
    // Unlike a mouse button, a key that came up within its frame is pressed but not held.
    EXPECT_FALSE(s.keyboard.Held(Key::Space));
    EXPECT_TRUE(s.keyboard.Pressed(Key::Left));
    EXPECT_TRUE(s.keyboard.Held(Key::Left));

    s = input.NextSnapshot();
    EXPECT_FALSE(s.keyboard.Pressed(Key::Left)) << "pressed once, held on";
    EXPECT_TRUE(s.keyboard.Held(Key::Left));
    // Left never got its release event, so without this call it would stay held.
    input.ReleaseKeys(); // the focus went: its release will go to another window
    EXPECT_FALSE(input.NextSnapshot().keyboard.Any());
}

TEST(InputCollectorTest, PadsGetTheLowestFreeNumberAndAreListedWhileConnected) {
    InputCollector input;
    EXPECT_EQ(input.PadConnected(501), 0);
    EXPECT_EQ(input.PadConnected(502), 1);
    EXPECT_EQ(input.PadConnected(501), 0) << "told twice, still the same pad";
    input.PadButtonChanged(502, PadButton::A, true);
    // The press is kept for the frame though the button is up again, as with keys: Pressed is true
    // and Held false.
    input.PadButtonChanged(502, PadButton::A, false);
    // The flag picks the axis, false for x and true for y. The 0.2 on x is read as 0 while the
    // -0.9 on y passes unchanged.
    input.PadStickMoved(502, false, 0.2f);
    input.PadStickMoved(502, true, -0.9f);
    input.PadButtonChanged(777, PadButton::B, true); // a pad nobody connected
    InputSnapshot s = input.NextSnapshot();
    ASSERT_EQ(s.pads.size(), 2u);
    EXPECT_EQ(s.pads[1].padId, 1);
    EXPECT_TRUE(s.pads[1].Pressed(PadButton::A));
    EXPECT_FALSE(s.pads[1].Held(PadButton::A));
    EXPECT_EQ(s.pads[1].stick, (Vec2{0, -0.9f})) << "a slight lean is the stick at rest";
    EXPECT_FALSE(s.pads[0].pressed.any());
    EXPECT_FALSE(s.backKey) << "only a connected pad's B backs";
    // On a connected pad, B also counts as the back key.
    input.PadButtonChanged(501, PadButton::B, true);
    EXPECT_TRUE(input.NextSnapshot().backKey);

    input.PadDisconnected(501);
    s = input.NextSnapshot();
    ASSERT_EQ(s.pads.size(), 1u);
    // The remaining pad, 502, has moved to the front of the list; its press of A was used up by an
    // earlier snapshot.
    EXPECT_FALSE(s.pads[0].Pressed(PadButton::A));
    EXPECT_EQ(input.PadConnected(503), 0) << "the number of the pad that left is free again";

    // Pad 502 and the new 503 already hold numbers, so they run out two pads before the loop ends.
    // A pad that finds none free is told -1.
    for (int64_t raw = 600; raw < 600 + InputCollector::MAX_PADS; ++raw)
        input.PadConnected(raw);
    EXPECT_EQ(input.PadConnected(9999), -1);
}

} // namespace
