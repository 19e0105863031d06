/*
 * Turns one frame's keyboard and pads into a command for each player. Each key set first yields
 * its held direction; with one player the two sets are merged before the repeat timers turn that
 * direction into steps. Pads pass through timers of their own and are merged in last. The timers
 * keep their state from one call of Read to the next, while the pause check keeps none.
 */
#include "controls/KeyControls.h"

namespace controls {

using engine::GridStep;
using engine::Key;
using engine::PadButton;

namespace {

struct KeySet {
    Key up, down, left, right;
    std::array<Key, 2> counterClockwise, clockwise, put; // a key twice: one key only
};

constexpr KeySet ARROWS{
    Key::Up, Key::Down, Key::Left, Key::Right, {Key::Z, Key::Q}, {Key::X, Key::E}, {Key::Space, Key::Enter}};
constexpr KeySet LETTERS{
    Key::W, Key::S, Key::A, Key::D, {Key::F, Key::F}, {Key::G, Key::G}, {Key::LeftShift, Key::LeftShift}};

bool AnyPressed(const engine::KeyboardState& keys, const std::array<Key, 2>& set) {
    return keys.Pressed(set[0]) || keys.Pressed(set[1]);
}

// What one key set asks; the move is the held direction, for the repeat to step.
PieceCommand ReadKeySet(const engine::KeyboardState& keys, const KeySet& set, bool& fresh) {
    PieceCommand command;
    command.move = engine::HeldDirection(keys, set.up, set.down, set.left, set.right);
    // Set when a direction key goes down in this frame, as opposed to one still held; the repeat
    // needs to tell the two apart.
    fresh =
        keys.Pressed(set.up) || keys.Pressed(set.down) || keys.Pressed(set.left) || keys.Pressed(set.right);
    // Both senses pressed in the same frame cancel out to 0.
    command.turn =
        (AnyPressed(keys, set.counterClockwise) ? 1 : 0) - (AnyPressed(keys, set.clockwise) ? 1 : 0);
    command.put = AnyPressed(keys, set.put);
    return command;
}

// A second source for the same player: its turn and put add up, its move counts when the first
// holds none.
void Merge(PieceCommand& into, const PieceCommand& more) {
    if (into.move.None()) into.move = more.move;
    // Two sources turning the same way add up to 2, but the input handler looks only at the sign,
    // so the piece still turns by one quarter.
    into.turn += more.turn;
    into.put = into.put || more.put;
}

} // namespace

std::array<PieceCommand, KeyControls::MAX_PLAYERS> KeyControls::Read(const engine::InputSnapshot& input,
                                                                     int playerCount, double now) {
    std::array<PieceCommand, MAX_PLAYERS> commands{};
    const bool two = playerCount >= 2;
    const engine::KeyboardState& keys = input.keyboard;
    std::array<bool, MAX_PLAYERS> fresh{};
    commands[0] = ReadKeySet(keys, ARROWS, fresh[0]);
    bool lettersFresh = false;
    const PieceCommand letters = ReadKeySet(keys, LETTERS, lettersFresh);
    if (two) {
        commands[1] = letters;
        fresh[1] = lettersFresh;
    } else {
        // Merged before the repeat, so that both key sets share player 0's timer and the arrows
        // win when both are held.
        Merge(commands[0], letters);
        fresh[0] = fresh[0] || lettersFresh;
    }
    for (int p = 0; p < MAX_PLAYERS; ++p) {
        PieceCommand& command = commands[static_cast<size_t>(p)];
        command.move =
            keySetRepeats[static_cast<size_t>(p)].Next(command.move, fresh[static_cast<size_t>(p)], now);
    }

    int place = 0;
    for (const engine::PadState& pad : input.pads) {
        if (pad.padId < 0 || pad.padId >= engine::InputCollector::MAX_PADS) continue;
        PieceCommand command;
        // The timer goes by the pad's own number, not its place, so a pad keeps its repeat when
        // another one comes or goes.
        command.move =
            padRepeats[static_cast<size_t>(pad.padId)].Next(engine::HeldDirection(pad), false, now);
        command.turn =
            (pad.Pressed(PadButton::LeftShoulder) ? 1 : 0) - (pad.Pressed(PadButton::RightShoulder) ? 1 : 0);
        command.put = pad.Pressed(PadButton::A);
        // With two players, pads 0, 2 and 3 in that order take places 0, 1 and 2 and so play
        // players 0, 1 and 0. A pad skipped above uses up no place.
        Merge(commands[static_cast<size_t>(PlayerOfPad(place++, two ? 2 : 1))], command);
    }
    return commands;
}

bool KeyControls::PauseAsked(const engine::InputSnapshot& input) {
    if (input.keyboard.Pressed(Key::P)) return true;
    for (const engine::PadState& pad : input.pads)
        if (pad.Pressed(PadButton::Start)) return true;
    return false;
}

} // namespace controls
