#include "engine/sdl/SdlInput.h"

#include "engine/input/InputCollector.h"
#include "engine/sdl/ScreenSpace.h"

#include <SDL.h>

namespace engine::sdl {

namespace {

// Finger ids are only unique on their own touch device.
int64_t RawFingerId(const SDL_TouchFingerEvent& finger) {
    return static_cast<int64_t>(static_cast<uint64_t>(finger.fingerId) * 1000003u ^
                                static_cast<uint64_t>(finger.touchId));
}

double Seconds(Uint32 timestamp) {
    return timestamp / 1000.0;
}

} // namespace

void TranslateInput(const SDL_Event& event, Vec2 windowSize, Vec2 screen, InputCollector& input) {
    const auto pointer = [&](int x, int y) {
        return WindowToScreen({static_cast<float>(x), static_cast<float>(y)}, windowSize, screen);
    };
    switch (event.type) {
    case SDL_FINGERDOWN:
        input.FingerDown(RawFingerId(event.tfinger),
                         TouchToScreen({event.tfinger.x, event.tfinger.y}, screen),
                         Seconds(event.tfinger.timestamp));
        break;
    case SDL_FINGERMOTION:
        input.FingerMove(RawFingerId(event.tfinger),
                         TouchToScreen({event.tfinger.x, event.tfinger.y}, screen));
        break;
    case SDL_FINGERUP:
        input.FingerUp(RawFingerId(event.tfinger), TouchToScreen({event.tfinger.x, event.tfinger.y}, screen),
                       Seconds(event.tfinger.timestamp));
        break;
    // SDL also turns touches into mouse events; the game sees the touches themselves.
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) input.MouseMove(pointer(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) break;
        const Uint8 b = event.button.button;
        if (b != SDL_BUTTON_LEFT && b != SDL_BUTTON_RIGHT && b != SDL_BUTTON_MIDDLE) break;
        const MouseButton button = b == SDL_BUTTON_LEFT
                                       ? MouseButton::Left
                                       : (b == SDL_BUTTON_RIGHT ? MouseButton::Right : MouseButton::Middle);
        input.MouseButtonChanged(button, event.type == SDL_MOUSEBUTTONDOWN,
                                 pointer(event.button.x, event.button.y));
        break;
    }
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID) {
            const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input.MouseWheel(Vec2{event.wheel.preciseX, event.wheel.preciseY} * sign);
        }
        break;
    case SDL_KEYDOWN:
        if (event.key.repeat) break;
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) input.BackKey();
        if (event.key.keysym.sym == SDLK_MENU || event.key.keysym.sym == SDLK_APPLICATION) input.MenuKey();
        if (event.key.keysym.sym == SDLK_F1) input.DebugKey();
        break;
    default:
        break;
    }
}

} // namespace engine::sdl
