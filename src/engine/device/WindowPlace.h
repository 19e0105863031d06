#pragma once
// WindowPlace: where a desktop window stands and how large it is, in window coordinates (the
// desktop's own units: pixels of a display at normal density), and whether it fills its screen.
// A game keeps it across runs; before a kept place is used it must still lie on a screen, since
// the display it was on may be gone.

#include <span>

namespace engine::device {

struct WindowPlace {
    int x = 0, y = 0;          // the top left corner of the window's inside, on the whole desktop
    int width = 0, height = 0; // the window's inside, while it does not fill the screen
    bool fullScreen = false;   // it fills its screen; x, y, width, height are where it goes back to

    bool operator==(const WindowPlace&) const = default;
};

// A display's area on the whole desktop, in window coordinates.
struct ScreenArea {
    int x = 0, y = 0, width = 0, height = 0;
};

// So much of a window (window units each way, or all of a smaller one) must lie on one display for
// the player to see it and take it by its title bar.
inline constexpr int MIN_VISIBLE_WINDOW_PART = 64;

// Whether the place has a usable size and enough of it lies on one of the displays.
bool IsOnAScreen(const WindowPlace& place, std::span<const ScreenArea> displays);

} // namespace engine::device
