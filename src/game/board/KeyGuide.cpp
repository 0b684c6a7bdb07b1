// The rows of the key guide.
#include "game/board/KeyGuide.h"

#include "framework/widgets/KeyCode.h"

namespace Vela {

const std::vector<KeyGuideRow>& KeyGuide() {
    static const std::vector<KeyGuideRow> rows = {
        {KeyGuideRow::SAIL,
         "Up, Down, Left, Right, keypad 8 2 4 6",
         "sail one square north, south, west or east",
         {KEYCODE_UP, KEYCODE_DOWN, KEYCODE_LEFT, KEYCODE_RIGHT, KEYCODE_NUMPAD0 + 8,
          KEYCODE_NUMPAD0 + 2, KEYCODE_NUMPAD0 + 4, KEYCODE_NUMPAD0 + 6}},
        {KeyGuideRow::SAIL,
         "Home, Page Up, End, Page Down, keypad 7 9 1 3",
         "sail one square north-west, north-east, south-west or south-east",
         {KEYCODE_HOME, KEYCODE_PRIOR, KEYCODE_END, KEYCODE_NEXT, KEYCODE_NUMPAD0 + 7,
          KEYCODE_NUMPAD0 + 9, KEYCODE_NUMPAD0 + 1, KEYCODE_NUMPAD0 + 3}},
        {KeyGuideRow::FIRE,
         "Space, Insert, keypad 5, keypad 0",
         "fire the broadsides, up to three squares to each side",
         {KEYCODE_SPACE, KEYCODE_INSERT, KEYCODE_NUMPAD0 + 5, KEYCODE_NUMPAD0}},
        {KeyGuideRow::SAIL,
         "a move into a corner whirlpool",
         "ride it to a random safe square",
         {}},
        {KeyGuideRow::DIALOG,
         "Enter, keypad Enter",
         "answer a dialog with its first button (YES, OK, DONE)",
         {KEYCODE_RETURN}},
        {KeyGuideRow::DIALOG,
         "Escape",
         "answer a dialog with NO or CANCEL, or close it",
         {KEYCODE_ESCAPE}},
        {KeyGuideRow::OTHER, "Alt+Enter", "switch between full screen and a window", {}},
    };
    return rows;
}

}  // namespace Vela
