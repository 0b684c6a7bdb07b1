// A game pad made by SDL itself (a virtual game controller), for the tests of the SDL
// layer and of the whole game: attaching, detaching, its buttons and its stick go through
// SDL's own controller layer and event queue as a real pad's input does, and each change
// is handed to the application at once (LinuxProcessEvents).
#pragma once

#include <SDL.h>

#include <initializer_list>

#include "framework/port/Platform.h"

namespace Vela {

class VirtualPad {
public:
    VirtualPad() {
        // The dummy driver's window never has the focus, without which SDL drops pad input.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        deviceIndex =
            SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                      SDL_CONTROLLER_BUTTON_MAX, 0);
        if (deviceIndex >= 0)
            joystick = SDL_JoystickOpen(deviceIndex);
        LinuxProcessEvents();
    }
    ~VirtualPad() { Detach(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool Attached() const { return joystick != nullptr; }
    SDL_JoystickID Id() const { return joystick ? SDL_JoystickInstanceID(joystick) : -1; }

    // A button pressed (down) or let go.
    void Set(SDL_GameControllerButton button, bool down) {
        if (!joystick)
            return;
        SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
        Deliver();
    }
    // Buttons pressed together, then let go together.
    void Tap(std::initializer_list<SDL_GameControllerButton> buttons) {
        for (auto button : buttons) Set(button, true);
        for (auto button : buttons) Set(button, false);
    }
    void Tap(SDL_GameControllerButton button) { Tap({button}); }
    // The left stick at (x, y), each -32768 .. 32767, y running down.
    void Stick(int x, int y) {
        if (!joystick)
            return;
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x));
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y));
        Deliver();
    }
    // Pulled out; the pad's last input arrives first.
    void Detach() {
        if (!joystick)
            return;
        SDL_JoystickClose(joystick);
        SDL_JoystickDetachVirtual(deviceIndex);
        joystick = nullptr;
        Deliver();
    }

private:
    static void Deliver() {
        SDL_JoystickUpdate();
        LinuxProcessEvents();
    }

    int deviceIndex = -1;
    SDL_Joystick* joystick = nullptr;
};

}  // namespace Vela
