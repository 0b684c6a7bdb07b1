// Key codes of the framework: the Windows virtual-key numbering. The manager tracks
// codes 0..254; other values pass through unrecorded.
#pragma once

namespace Vela {

enum KeyCode : int {
    KEYCODE_UNKNOWN = 0,
    KEYCODE_BACK = 8,
    KEYCODE_TAB = 9,
    KEYCODE_RETURN = 13,
    KEYCODE_SHIFT = 16,
    KEYCODE_CONTROL = 17,
    KEYCODE_ESCAPE = 27,
    KEYCODE_SPACE = 32,
    KEYCODE_PRIOR = 33,
    KEYCODE_NEXT = 34,
    KEYCODE_END = 35,
    KEYCODE_HOME = 36,
    KEYCODE_LEFT = 37,
    KEYCODE_UP = 38,
    KEYCODE_RIGHT = 39,
    KEYCODE_DOWN = 40,
    KEYCODE_INSERT = 45,
    KEYCODE_DELETE = 46,
    KEYCODE_0 = 48,
    KEYCODE_9 = 57,
    KEYCODE_A = 65,
    KEYCODE_Z = 90,
    KEYCODE_NUMPAD0 = 96,
    KEYCODE_NUMPAD9 = 105,
    KEYCODE_F1 = 112,
    KEYCODE_F12 = 123,
};

// Codes 0..KEYCODE_TABLE_SIZE - 1 are recorded in the widget manager's key table.
constexpr int KEYCODE_TABLE_SIZE = 255;

}  // namespace Vela
