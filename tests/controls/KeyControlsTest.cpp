// Which key and pad button moves, turns and puts whose piece, and how a held direction repeats.

#include "controls/KeyControls.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using controls::KeyControls;
using controls::PieceCommand;

namespace {

// Each key goes into both bit sets, as on the frame it goes down, with the enum value as the bit
// index. Checks that look at fresh presses and checks that look at held keys therefore both see
// it.
InputSnapshot Pressed(std::initializer_list<Key> keys) {
    InputSnapshot input;
    for (const Key k : keys) {
        input.keyboard.pressed.set(static_cast<size_t>(k));
        input.keyboard.held.set(static_cast<size_t>(k));
    }
    return input;
}

// The id is stored on the pad but does not set its place in the snapshot: that is its position in
// the `pads` vector, which the caller builds.
PadState Pad(int id, std::initializer_list<PadButton> buttons, Vec2 stick = {}) {
    PadState pad;
    pad.padId = id;
    for (const PadButton b : buttons) {
        pad.pressed.set(static_cast<size_t>(b));
        pad.held.set(static_cast<size_t>(b));
    }
    pad.stick = stick;
    return pad;
}

// Compares field by field, so a field added to PieceCommand has to be added here too, or the tests
// will pass without looking at it.
bool Same(const PieceCommand& a, const PieceCommand& b) {
    return a.move == b.move && a.turn == b.turn && a.put == b.put;
}

TEST(KeyControlsTest, EachKeyGoesToItsPlayer) {
    struct Case {
        InputSnapshot input;
        int players;
        PieceCommand first, second;
    };
    // Each command reads as move, turn, put. Z, Q and F turn by 1, X, E and G by -1, and opposite
    // directions cancel to an empty move.
    const std::vector<Case> cases = {
        {Pressed({Key::Left}), 1, {{-1, 0}, 0, false}, {}},
        {Pressed({Key::Up, Key::Z}), 2, {{0, 1}, 1, false}, {}},
        {Pressed({Key::Q, Key::Enter}), 2, {{}, 1, true}, {}},
        {Pressed({Key::X, Key::Space}), 1, {{}, -1, true}, {}},
        {Pressed({Key::E}), 1, {{}, -1, false}, {}},
        // The second key set: the second player's in a game of two, the only player's otherwise.
        {Pressed({Key::D, Key::F, Key::LeftShift}), 2, {}, {{1, 0}, 1, true}},
        {Pressed({Key::S, Key::G}), 2, {}, {{0, -1}, -1, false}},
        {Pressed({Key::S, Key::G, Key::LeftShift}), 1, {{0, -1}, -1, true}, {}},
        {Pressed({Key::Z, Key::X}), 1, {{}, 0, false}, {}}, // both ways at once: no turn
        {Pressed({Key::Left, Key::Right}), 1, {}, {}},
        {Pressed({Key::Tab, Key::P, Key::Escape}), 2, {}, {}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // A new object for each case keeps whatever an earlier Read left behind out of the next
        // one.
        KeyControls keys;
        const auto commands = keys.Read(cases[i].input, cases[i].players, 0);
        EXPECT_TRUE(Same(commands[0], cases[i].first)) << "case " << i;
        EXPECT_TRUE(Same(commands[1], cases[i].second)) << "case " << i;
    }
}

TEST(KeyControlsTest, PadsPlayThePlayersInTurn) {
    InputSnapshot input;
    // The ids have gaps on purpose. Counted by place, the pad with id 5 is the third, at index 2,
    // and falls to the first player of two; an odd id alone would point to the second.
    input.pads = {Pad(0, {PadButton::DpadLeft, PadButton::LeftShoulder}),
                  Pad(3, {PadButton::A, PadButton::RightShoulder}, {0.2f, -0.8f}), Pad(5, {PadButton::A})};
    KeyControls keys;
    auto commands = keys.Read(input, 2, 0);
    // The first pad presses no A, so the put can only have come from the third pad.
    EXPECT_TRUE(Same(commands[0], {{-1, 0}, 1, true})) << "the third pad plays the first player too";
    // The stick leans 0.2 to the right and 0.8 down, so the step is one cell down with no sideways
    // part.
    EXPECT_TRUE(Same(commands[1], {{0, -1}, -1, true})) << "the stick along its longer lean";

    KeyControls alone;
    commands = alone.Read(input, 1, 0);
    // All three pads are merged. The shoulders ask for 1 and -1 and cancel to 0, and the first
    // pad's left wins over the second one's stick, not adding to it.
    EXPECT_TRUE(Same(commands[0], {{-1, 0}, 0, true})) << "with one player every pad plays it";
    EXPECT_TRUE(Same(commands[1], {}));
}

TEST(KeyControlsTest, PauseIsPOrAPadsStart) {
    EXPECT_TRUE(KeyControls::PauseAsked(Pressed({Key::P})));
    EXPECT_FALSE(KeyControls::PauseAsked(Pressed({Key::Escape})));
    InputSnapshot pad;
    pad.pads = {Pad(2, {PadButton::Start})};
    EXPECT_TRUE(KeyControls::PauseAsked(pad));
}

TEST(KeyRepeatTest, AHeldDirectionStepsOnceThenRepeats) {
    KeyRepeat repeat;
    const GridStep right{1, 0};
    std::vector<double> steps;
    for (int frame = 0; frame <= 60; ++frame) { // 0.6 s at 100 frames a second
        const double now = frame / 100.0;
        // The press flag is true on frame 0 alone, so the later steps have to come from the clock.
        if (!repeat.Next(right, frame == 0, now).None()) steps.push_back(now);
    }
    // At once, after the first repeat's delay, then every repeat's time.
    ASSERT_EQ(steps.size(), 4u);
    // A repeat can fall due between two frames and then comes on the next one, up to 0.01 s late,
    // hence the tolerance of 0.011.
    EXPECT_DOUBLE_EQ(steps[0], 0);
    EXPECT_NEAR(steps[1], KeyRepeat::FIRST_REPEAT_SEC, 0.011);
    EXPECT_NEAR(steps[2], KeyRepeat::FIRST_REPEAT_SEC + KeyRepeat::REPEAT_SEC, 0.011);
    EXPECT_NEAR(steps[3], KeyRepeat::FIRST_REPEAT_SEC + 2 * KeyRepeat::REPEAT_SEC, 0.011);

    // From here each call relies on the state left by the one before, so their order and times
    // matter.
    EXPECT_EQ(repeat.Next({0, 1}, false, 0.61), (GridStep{0, 1})) << "another direction steps at once";
    EXPECT_TRUE(repeat.Next({0, 1}, false, 0.62).None());
    EXPECT_EQ(repeat.Next({0, 1}, true, 0.63), (GridStep{0, 1})) << "pressed again within a frame";
    // An empty direction makes the repeater forget the held one, which is why the same direction
    // steps again 0.01 s later without a press flag.
    EXPECT_TRUE(repeat.Next({}, false, 0.64).None());
    EXPECT_EQ(repeat.Next({0, 1}, false, 0.65), (GridStep{0, 1})) << "let go and taken again";
    // 4.35 s have passed since the last step, many repeats' worth, yet one step comes out. The
    // next is timed from this call, so 0.01 s later nothing is due.
    EXPECT_EQ(repeat.Next({0, 1}, false, 5.0), (GridStep{0, 1}));
    EXPECT_TRUE(repeat.Next({0, 1}, false, 5.01).None()) << "a stall gives one step, not a burst";
}

} // namespace
