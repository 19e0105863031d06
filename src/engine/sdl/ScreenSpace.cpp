/*
 * Turns the game's y-up clips and the window's points into whole or scaled screen pixels, keeping
 * no state between calls.
 */
#include "engine/sdl/ScreenSpace.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

std::optional<PixelRect> ClipToPixels(const Rect& clip, Vec2 screen) {
    // Pixel i is inside when its centre i + 0.5 is: the edges round to the nearest whole pixel.
    const auto edge = [](float v, float limit) { return std::clamp(std::floor(v + 0.5f), 0.0f, limit); };
    const float left = edge(clip.xMin(), screen.x), right = edge(clip.xMax(), screen.x);
    // Flipping y makes yMax the top: on a screen 100 high, yMin 10.5 and yMax 20.4 give top 80,
    // bottom 90.
    const float top = edge(screen.y - clip.yMax(), screen.y), bottom = edge(screen.y - clip.yMin(), screen.y);
    if (right <= left || bottom <= top) return std::nullopt;
    return PixelRect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                     static_cast<int>(bottom - top)};
}

Vec2 WindowToScreen(Vec2 windowPoint, Vec2 windowSize, Vec2 screen) {
    // A window of zero width would divide by zero, so the scale is then 1.
    const float sx = windowSize.x > 0 ? screen.x / windowSize.x : 1;
    const float sy = windowSize.y > 0 ? screen.y / windowSize.y : 1;
    return {windowPoint.x * sx, screen.y - windowPoint.y * sy};
}

} // namespace engine::sdl
