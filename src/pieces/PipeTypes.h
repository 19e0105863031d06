#pragma once
// PipeTypes: what occupies one cell, as bit flags. The four low bits are the openings of a pipe
// (y up, x right); the next four are the special kinds, which have no openings.

#include "common/Cell.h"
#include "common/EnumText.h"

#include <array>
#include <cstdint>
#include <string>

namespace pieces {

enum class PipeTypes : int32_t {
    None = 0,
    Up = 1,
    Down = 2,
    Left = 4,
    Right = 8,
    Razor = 16,
    Recycler = 32,
    Brick = 64,
    Bomb = 128,

    Vertical = Up | Down,      // 3
    Horizontal = Left | Right, // 12
    DownRight = Down | Right,  // 10
    DownLeft = Down | Left,    // 6
    UpLeft = Up | Left,        // 5
    UpRight = Up | Right,      // 9
};

constexpr PipeTypes operator|(PipeTypes a, PipeTypes b) {
    return static_cast<PipeTypes>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr PipeTypes operator&(PipeTypes a, PipeTypes b) {
    return static_cast<PipeTypes>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr bool HasFlag(PipeTypes value, PipeTypes flag) {
    return (value & flag) == flag;
}

// True for exactly the six kinds with two openings; only they carry water.
constexpr bool IsPipe(PipeTypes t) {
    switch (t) {
    case PipeTypes::Vertical:
    case PipeTypes::Horizontal:
    case PipeTypes::DownRight:
    case PipeTypes::DownLeft:
    case PipeTypes::UpLeft:
    case PipeTypes::UpRight:
        return true;
    default:
        return false;
    }
}

// The kind after a quarter turn. Clockwise Vertical <-> Horizontal and DownRight -> DownLeft ->
// UpLeft -> UpRight -> DownRight; the special kinds keep their kind.
PipeTypes RotatePipeType(PipeTypes type, bool clockwise);

// A quarter turn of a cell about the origin: clockwise (x, y) -> (y, -x), else (-y, x).
constexpr common::Cell RotateCell(common::Cell c, bool clockwise) {
    return clockwise ? common::Cell{c.y, -c.x} : common::Cell{-c.y, c.x};
}

// The opening that leads from a cell to its neighbour one step away (None if not a neighbour).
PipeTypes OpeningTowards(common::Cell step);
// The step to the neighbour that a single opening leads to; (0, 0) for anything else.
common::Cell StepThrough(PipeTypes opening);

// The member name ("DownRight"), or the number for a combination without a name.
std::string PipeTypeText(PipeTypes type);

} // namespace pieces

template <> struct common::EnumInfo<pieces::PipeTypes> {
    using P = pieces::PipeTypes;
    static constexpr std::array<EnumMember<P>, 15> members{{
        {P::None, "None"},
        {P::Up, "Up"},
        {P::Down, "Down"},
        {P::Left, "Left"},
        {P::Right, "Right"},
        {P::Razor, "Razor"},
        {P::Recycler, "Recycler"},
        {P::Brick, "Brick"},
        {P::Bomb, "Bomb"},
        {P::Vertical, "Vertical"},
        {P::Horizontal, "Horizontal"},
        {P::DownRight, "DownRight"},
        {P::DownLeft, "DownLeft"},
        {P::UpLeft, "UpLeft"},
        {P::UpRight, "UpRight"},
    }};
};
