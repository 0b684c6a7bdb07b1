// The rows of the key guide, written from the bindings.
#include "game/board/KeyGuide.h"

#include <initializer_list>

#include "framework/widgets/KeyCode.h"

namespace Vela {

namespace {

bool IsKeypadDigit(int code) {
    return code >= KEYCODE_NUMPAD0 && code <= KEYCODE_NUMPAD9;
}

// The separator goes only between parts; an empty list gives "".
std::string Joined(const std::vector<std::string>& parts, const char* separator) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : separator) + part;
    return text;
}

// Each action with a main key and a keypad digit reads "Up, Down, keypad 8 2" as the
// keyboard's legend does; other bindings read "W, Down or keypad 2".
std::string GroupText(const KeyBindings& bindings, std::initializer_list<int> actions) {
    // The paired form needs more than one action, and every action must have exactly two keys: a
    // non-keypad key, then a keypad digit. The defaults for N, S, W and E read "Up, Down, Left,
    // Right, keypad 8 2 4 6".
    bool keypadPairs = actions.size() > 1;
    for (int action : actions) {
        const std::vector<int>& keys = bindings.Keys(action);
        keypadPairs =
            keypadPairs && keys.size() == 2 && !IsKeypadDigit(keys[0]) && IsKeypadDigit(keys[1]);
    }
    std::vector<std::string> parts;
    if (keypadPairs) {
        std::string digits = "keypad";
        for (int action : actions) {
            parts.push_back(KeyName(bindings.Keys(action)[0]));
            digits += " " + std::to_string(bindings.Keys(action)[1] - KEYCODE_NUMPAD0);
        }
        parts.push_back(digits);
        return Joined(parts, ", ");
    }
    // Otherwise a group of several actions joins each action's keys with " or " and the actions
    // with ", ". A single action joins its own keys with ", ", so the default fire row reads
    // "Space, Insert, keypad 5, keypad 0".
    for (int action : actions) {
        std::vector<std::string> names;
        for (int code : bindings.Keys(action)) names.push_back(KeyName(code));
        parts.push_back(Joined(names, actions.size() > 1 ? " or " : ", "));
    }
    return Joined(parts, ", ");
}

// Every key of every action, in order. Duplicates are kept, so a check against the bindings still
// sees a shared key.
std::vector<int> GroupCodes(const KeyBindings& bindings, std::initializer_list<int> actions) {
    std::vector<int> codes;
    for (int action : actions)
        codes.insert(codes.end(), bindings.Keys(action).begin(), bindings.Keys(action).end());
    return codes;
}

// The text and the codes are built from the same bindings, so a row cannot name keys it does not
// list.
KeyGuideRow Group(KeyGuideRow::Kind kind, const KeyBindings& bindings,
                  std::initializer_list<int> actions, const char* what) {
    return {kind, GroupText(bindings, actions), what, GroupCodes(bindings, actions)};
}

}  // namespace

std::vector<KeyGuideRow> KeyGuide(const KeyBindings& bindings) {
    // The whirlpool and Alt+Enter rows list no codes. The dialog rows list the reserved Return and
    // Escape codes, which no action can take.
    return {
        Group(KeyGuideRow::SAIL, bindings, {ACTION_NORTH, ACTION_SOUTH, ACTION_WEST, ACTION_EAST},
              "sail one square north, south, west or east"),
        Group(KeyGuideRow::SAIL, bindings,
              {ACTION_NORTH_WEST, ACTION_NORTH_EAST, ACTION_SOUTH_WEST, ACTION_SOUTH_EAST},
              "sail one square north-west, north-east, south-west or south-east"),
        Group(KeyGuideRow::FIRE, bindings, {ACTION_FIRE},
              "fire the broadsides, up to three squares to each side"),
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
        Group(KeyGuideRow::OTHER, bindings, {ACTION_PAUSE}, "pause the game; any key goes on"),
        Group(KeyGuideRow::OTHER, bindings, {ACTION_HELP}, "show or close these help pages"),
        {KeyGuideRow::OTHER, "Alt+Enter", "switch between full screen and a window", {}},
    };
}

std::vector<KeyGuideRow> KeyGuide() {
    // The same rows as the help screen, built from the defaults rather than the player's keys.
    return KeyGuide(KeyBindings::Defaults());
}

}  // namespace Vela
