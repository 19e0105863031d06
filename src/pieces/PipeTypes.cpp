/*
 * Looks up what a cell kind becomes after a quarter turn and converts between single openings and
 * unit steps, y up. A step to no direct neighbour gives None, and anything but a single opening
 * gives (0, 0).
 */
#include "pieces/PipeTypes.h"

namespace pieces {

namespace {
// Two cycles laid end to end, each closed by repeating its first kind, so a neighbour lookup needs
// no wrap. The first match wins: clockwise finds Vertical at 0 and gives Horizontal; the other way
// finds DownRight at 7 and gives UpRight.
constexpr std::array<PipeTypes, 8> typeRotateArray{
    PipeTypes::Vertical, PipeTypes::Horizontal, PipeTypes::Vertical, PipeTypes::DownRight,
    PipeTypes::DownLeft, PipeTypes::UpLeft,     PipeTypes::UpRight,  PipeTypes::DownRight};
} // namespace

PipeTypes RotatePipeType(PipeTypes type, bool clockwise) {
    if (clockwise) {
        for (size_t k = 0; k <= 6; ++k)
            if (typeRotateArray[k] == type) return typeRotateArray[k + 1];
    } else {
        for (size_t k = 7; k >= 1; --k)
            if (typeRotateArray[k] == type) return typeRotateArray[k - 1];
    }
    return type;
}

PipeTypes OpeningTowards(common::Cell step) {
    if (step == common::Cell{0, 1}) return PipeTypes::Up;
    if (step == common::Cell{0, -1}) return PipeTypes::Down;
    if (step == common::Cell{-1, 0}) return PipeTypes::Left;
    if (step == common::Cell{1, 0}) return PipeTypes::Right;
    return PipeTypes::None;
}

common::Cell StepThrough(PipeTypes opening) {
    switch (opening) {
    case PipeTypes::Up:
        return {0, 1};
    case PipeTypes::Down:
        return {0, -1};
    case PipeTypes::Left:
        return {-1, 0};
    case PipeTypes::Right:
        return {1, 0};
    default:
        return {0, 0};
    }
}

std::string PipeTypeText(PipeTypes type) {
    const std::string_view name = common::EnumName(type);
    return name.empty() ? std::to_string(static_cast<int32_t>(type)) : std::string(name);
}

} // namespace pieces
