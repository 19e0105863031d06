/*
 * Each call turns one SDL event into calls on the InputCollector. TranslateInput switches on the
 * event's type; the small helpers give it a finger id, a time in seconds, or the engine's key or
 * pad button, which is empty where the game has none. Nothing is remembered here: what is held
 * down is the collector's to know, and the open controllers are SDL's, found again by instance id.
 * A pad has to pass through its added event first, because SDL reports buttons and sticks of
 * opened controllers.
 */
#include "engine/sdl/SdlInput.h"

#include "engine/input/InputCollector.h"
#include "engine/sdl/ScreenSpace.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

namespace engine::sdl {

namespace {

// Finger ids are only unique on their own touch device.
int64_t RawFingerId(const SDL_TouchFingerEvent& finger) {
    // The same finger must give the same id on down, motion and up. Unsigned arithmetic lets a
    // large finger id wrap instead of overflowing. Finger 1 on device 2 gives 1000003 ^ 2 =
    // 1000001, finger 2 on it 2000006 ^ 2 = 2000004.
    return static_cast<int64_t>(static_cast<uint64_t>(finger.fingerId) * 1000003u ^
                                static_cast<uint64_t>(finger.touchId));
}

double Seconds(Uint32 timestamp) {
    // SDL stamps events in milliseconds; dividing by a double keeps the fraction, so 1500 becomes
    // 1.5.
    return timestamp / 1000.0;
}

// By the key's label in the user's layout (its keycode), so the Z the game names is the Z printed
// on the key. Letters come as lower-case keycodes.
std::optional<Key> KeyOf(SDL_Keycode code) {
    // Needs Key's letters to run from A to Z without a gap, as SDL's keycodes do: SDLK_c is two
    // past SDLK_a and becomes Key::A + 2.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    switch (code) {
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_LSHIFT:
        return Key::LeftShift;
    case SDLK_F11:
        return Key::F11;
    default:
        return std::nullopt;
    }
}

// Buttons not listed, such as the guide button and the stick clicks, come back empty, and the
// caller drops their events.
std::optional<PadButton> PadButtonOf(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
        return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
        return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
        return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
        return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
        return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return PadButton::DpadRight;
    default:
        return std::nullopt;
    }
}

// A pad's events name it by its joystick instance id, which stays unique while the program runs.
void ConnectPad(int deviceIndex, InputCollector& input) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::Warning(Format("A game controller could not be opened: {0}", SDL_GetError()));
        return;
    }
    // The device index shifts as pads come and go, so it serves just to open the pad; from here on
    // the instance id names it.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // A negative answer means the collector has no room. The pad is then closed again, so that SDL
    // stops reporting it, but after its name is logged, because the name belongs to the open
    // controller.
    if (input.PadConnected(id) < 0) {
        Log::Warning(Format("Game controller {0} left out: {1} are in use", SDL_GameControllerName(pad),
                            InputCollector::MAX_PADS));
        SDL_GameControllerClose(pad);
        return;
    }
    Log::Info(Format("Game controller connected: {0}", SDL_GameControllerName(pad)));
}

void DisconnectPad(SDL_JoystickID id, InputCollector& input) {
    input.PadDisconnected(id);
    // No handle was kept, so SDL is asked for it; a pad that is not open gives null and needs no
    // closing.
    if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(id)) SDL_GameControllerClose(pad);
}

} // namespace

void TranslateInput(const SDL_Event& event, Vec2 windowSize, Vec2 screen, InputCollector& input) {
    // Mouse positions are in window coordinates, which can differ from drawable pixels on dense
    // displays. Fingers come as fractions from 0 to 1 and go through TouchToScreen instead.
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
        // Side buttons must leave here, or the choice below would report them as Middle.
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
            // A flipped wheel reports both axes negated, so they are turned back: a preciseY of
            // 0.5 becomes -0.5.
            const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input.MouseWheel(Vec2{event.wheel.preciseX, event.wheel.preciseY} * sign);
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // The system's repeats of a held key are left out: the game repeats what it wants itself.
        if (event.key.repeat) break;
        const bool down = event.type == SDL_KEYDOWN;
        if (const std::optional<Key> key = KeyOf(event.key.keysym.sym)) input.KeyChanged(*key, down);
        // The three calls below happen once a press, not on release. Escape counts twice, as a Key
        // and as back, while F1 has no Key and still reaches DebugKey.
        if (!down) break;
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) input.BackKey();
        if (event.key.keysym.sym == SDLK_MENU || event.key.keysym.sym == SDLK_APPLICATION) input.MenuKey();
        if (event.key.keysym.sym == SDLK_F1) input.DebugKey();
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        ConnectPad(event.cdevice.which, input);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        // Here `which` is an instance id, whereas in the added event above it is a device index;
        // the two must not be mixed.
        DisconnectPad(event.cdevice.which, input);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (const std::optional<PadButton> button = PadButtonOf(event.cbutton.button))
            input.PadButtonChanged(event.cbutton.which, *button, event.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_CONTROLLERAXISMOTION: {
        const Uint8 axis = event.caxis.axis;
        // The right stick and the triggers are axes too, and are left out.
        if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) break;
        const bool vertical = axis == SDL_CONTROLLER_AXIS_LEFTY;
        // The axis runs from -32768 to 32767, so the lowest value would come out just below -1
        // without the clamp.
        const float value = std::max(-1.0f, event.caxis.value / 32767.0f);
        input.PadStickMoved(event.caxis.which, vertical, vertical ? -value : value); // SDL's y points down
        break;
    }
    default:
        break;
    }
}

} // namespace engine::sdl
