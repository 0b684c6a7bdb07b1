// One input event as plain data: what the platform's event pump hands the application
// (VelaApp::DispatchInputEvent). A list of them, with the update step each arrived in and
// the random seed, reproduces a game.
#pragma once

namespace Vela {

struct InputEvent {
    enum Kind : int {
        MOUSE_DOWN,  // `buttons` holds the one button pressed
        MOUSE_UP,    // `buttons` holds the one button released
        MOUSE_MOVE,  // `buttons` holds the buttons held: the left one makes it a drag
        KEY_DOWN,
        KEY_UP,
        CHARACTER,
    };
    static constexpr int BUTTON_LEFT = 1;
    static constexpr int BUTTON_RIGHT = 2;
    static constexpr int MODIFIER_SHIFT = 1;
    static constexpr int MODIFIER_CONTROL = 2;
    static constexpr int MODIFIER_ALT = 4;

    Kind kind = MOUSE_MOVE;
    int keyCode = 0;    // KeyCode of KEY_DOWN and KEY_UP
    int character = 0;  // the 8-bit character of CHARACTER (control codes 1..26 included)
    int x = 0;          // window pixels, origin top left
    int y = 0;
    int buttons = 0;
    int modifiers = 0;  // informational: the dispatch does not use them

    bool operator==(const InputEvent&) const = default;
};

}  // namespace Vela
