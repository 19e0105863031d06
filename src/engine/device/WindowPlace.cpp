#include "engine/device/WindowPlace.h"

#include <algorithm>
#include <cstdint>

namespace engine::device {

namespace {

// The length of [from, from + length) that lies in [start, start + size); 64-bit so that a far
// place written by hand cannot overflow the sums.
int64_t Overlap(int from, int length, int start, int size) {
    const int64_t low = std::max<int64_t>(from, start);
    const int64_t high = std::min<int64_t>(int64_t{from} + length, int64_t{start} + size);
    return std::max<int64_t>(high - low, 0);
}

} // namespace

bool IsOnAScreen(const WindowPlace& place, std::span<const ScreenArea> displays) {
    if (place.width <= 0 || place.height <= 0) return false;
    const int64_t wantedWide = std::min(place.width, MIN_VISIBLE_WINDOW_PART);
    const int64_t wantedHigh = std::min(place.height, MIN_VISIBLE_WINDOW_PART);
    return std::any_of(displays.begin(), displays.end(), [&](const ScreenArea& display) {
        return Overlap(place.x, place.width, display.x, display.width) >= wantedWide &&
               Overlap(place.y, place.height, display.y, display.height) >= wantedHigh;
    });
}

} // namespace engine::device
