// One input event as plain data: what the platform's event pump hands the application
// (VelaApp::DispatchInputEvent). A list of them, with the update step each arrived in and
// the random seed, reproduces a game.
#pragma once

namespace Vela {

// The buttons of a game pad, in the layout every common pad shares: A below, B right,
// X left, Y above among the four face buttons.
enum PadButton : int {
    PAD_BUTTON_NONE = 0,
    PAD_BUTTON_A,
    PAD_BUTTON_B,
    PAD_BUTTON_X,
    PAD_BUTTON_Y,
    PAD_BUTTON_BACK,
    PAD_BUTTON_START,
    PAD_BUTTON_LEFT_SHOULDER,
    PAD_BUTTON_RIGHT_SHOULDER,
    PAD_BUTTON_DPAD_UP,
    PAD_BUTTON_DPAD_DOWN,
    PAD_BUTTON_DPAD_LEFT,
    PAD_BUTTON_DPAD_RIGHT,
    PAD_BUTTON_COUNT,
};

struct InputEvent {
    enum Kind : int {
        MOUSE_DOWN,  // `buttons` holds the one button pressed
        MOUSE_UP,    // `buttons` holds the one button released
        MOUSE_MOVE,  // `buttons` holds the buttons held: the left one makes it a drag
        KEY_DOWN,
        KEY_UP,
        CHARACTER,
        PAD_ADDED,        // a pad `pad` can be used from now on
        PAD_REMOVED,      // pad `pad` is gone; its buttons and stick count as released
        PAD_BUTTON_DOWN,  // `padButton` of pad `pad`
        PAD_BUTTON_UP,
        PAD_STICK,  // the left stick of pad `pad` is at (`stickX`, `stickY`)
    };
    static constexpr int BUTTON_LEFT = 1;
    static constexpr int BUTTON_RIGHT = 2;
    static constexpr int MODIFIER_SHIFT = 1;
    static constexpr int MODIFIER_CONTROL = 2;
    static constexpr int MODIFIER_ALT = 4;
    // The stick's range on each axis: -STICK_MAX (left, up) to STICK_MAX (right, down).
    static constexpr int STICK_MAX = 32767;

    Kind kind = MOUSE_MOVE;
    int keyCode = 0;    // KeyCode of KEY_DOWN and KEY_UP
    int character = 0;  // the 8-bit character of CHARACTER (control codes 1..26 included)
    int x = 0;          // window pixels, origin top left
    int y = 0;
    int buttons = 0;
    int modifiers = 0;  // informational: the dispatch does not use them
    // A KEY_DOWN or CHARACTER made by the keyboard's auto-repeat of a held key, not by a
    // press of its own.
    bool repeat = false;
    int pad = 0;  // which pad, for the PAD_ kinds: an id that stays the same while it is attached
    int padButton = PAD_BUTTON_NONE;
    int stickX = 0;
    int stickY = 0;

    bool operator==(const InputEvent&) const = default;
};

}  // namespace Vela
