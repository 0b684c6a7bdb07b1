// The actions' table, key names and the bindings' rules.
#include "game/board/KeyBindings.h"

#include <algorithm>
#include <cstdlib>

#include "framework/widgets/KeyCode.h"

namespace Vela {

namespace {

// Serves both as the default Pause key (in Defaults) and as a named key (in kKeyNames).
constexpr int KEYCODE_PAUSE = 19;

// Indexed directly by GameAction, so the rows must keep the enum's order. dy is -1 for north, so
// rows count downward.
const GameActionInfo kActions[ACTION_COUNT] = {
    {"Sail north", "KeysNorth", 0, -1, "Up"},
    {"Sail north-east", "KeysNorthEast", 1, -1, "Up+Right"},
    {"Sail east", "KeysEast", 1, 0, "Right"},
    {"Sail south-east", "KeysSouthEast", 1, 1, "Down+Right"},
    {"Sail south", "KeysSouth", 0, 1, "Down"},
    {"Sail south-west", "KeysSouthWest", -1, 1, "Down+Left"},
    {"Sail west", "KeysWest", -1, 0, "Left"},
    {"Sail north-west", "KeysNorthWest", -1, -1, "Up+Left"},
    {"Fire broadsides", "KeysFire", 0, 0, "A"},
    {"Pause", "KeysPause", 0, 0, "Start"},
    {"Help", "KeysHelp", 0, 0, "Back"},
};

struct NamedKey {
    int code;
    const char* name;
};

// KeyName reads this only after its letter, digit, keypad-digit and F-key ranges have failed to
// match, and the first entry with an equal code wins.
const NamedKey kKeyNames[] = {
    {KEYCODE_BACK, "Backspace"},
    {KEYCODE_TAB, "Tab"},
    {KEYCODE_RETURN, "Enter"},
    {KEYCODE_SHIFT, "Shift"},
    {KEYCODE_CONTROL, "Control"},
    {KEYCODE_PAUSE, "Pause"},
    {20, "Caps Lock"},
    {KEYCODE_ESCAPE, "Escape"},
    {KEYCODE_SPACE, "Space"},
    {KEYCODE_PRIOR, "Page Up"},
    {KEYCODE_NEXT, "Page Down"},
    {KEYCODE_END, "End"},
    {KEYCODE_HOME, "Home"},
    {KEYCODE_LEFT, "Left"},
    {KEYCODE_UP, "Up"},
    {KEYCODE_RIGHT, "Right"},
    {KEYCODE_DOWN, "Down"},
    {KEYCODE_INSERT, "Insert"},
    {KEYCODE_DELETE, "Delete"},
    {106, "keypad *"},
    {107, "keypad +"},
    {109, "keypad -"},
    {110, "keypad ."},
    {111, "keypad /"},
    {186, ";"},
    {187, "="},
    {188, ","},
    {189, "-"},
    {190, "."},
    {191, "/"},
    {192, "`"},
    {219, "["},
    {220, "\\"},
    {221, "]"},
    {222, "'"},
};

// Both Rebind and SetFromText check codes here, so a stored text can never bind a key that Rebind
// would refuse: zero, negatives, codes at or past KEYCODE_TABLE_SIZE, and the reserved menu keys.
bool IsUsableCode(int keyCode) {
    return keyCode > 0 && keyCode < KEYCODE_TABLE_SIZE && !IsReservedKey(keyCode);
}

}  // namespace

const GameActionInfo& ActionInfo(int action) {
    // The clamp turns an out-of-range action into the nearest row instead of reading outside the
    // table: -3 gives "Sail north", 20 gives "Help".
    return kActions[std::clamp(action, 0, ACTION_COUNT - 1)];
}

std::string KeyName(int keyCode) {
    // Letters and top-row digits are named by the character whose value is the code itself.
    if (keyCode >= KEYCODE_A && keyCode <= KEYCODE_Z)
        return std::string(1, static_cast<char>(keyCode));
    if (keyCode >= KEYCODE_0 && keyCode <= KEYCODE_9)
        return std::string(1, static_cast<char>(keyCode));
    // Named by their offset from the first of each range: KEYCODE_NUMPAD0 + 7 gives "keypad 7",
    // and KEYCODE_F1 + 11 gives "F12".
    if (keyCode >= KEYCODE_NUMPAD0 && keyCode <= KEYCODE_NUMPAD9)
        return "keypad " + std::to_string(keyCode - KEYCODE_NUMPAD0);
    if (keyCode >= KEYCODE_F1 && keyCode <= KEYCODE_F12)
        return "F" + std::to_string(keyCode - KEYCODE_F1 + 1);
    for (const NamedKey& key : kKeyNames)
        if (key.code == keyCode)
            return key.name;
    // The fallback gives every code a name, such as "key 42".
    return "key " + std::to_string(keyCode);
}

bool IsReservedKey(int keyCode) {
    return keyCode == KEYCODE_RETURN || keyCode == KEYCODE_ESCAPE || keyCode == KEYCODE_TAB;
}

// Every direction lists its main key first and its keypad digit second; KeyGuide's short "keypad 8
// 2 4 6" form depends on that order.
KeyBindings KeyBindings::Defaults() {
    KeyBindings bindings;
    auto pad = [](int digit) { return KEYCODE_NUMPAD0 + digit; };
    bindings.keys[ACTION_NORTH] = {KEYCODE_UP, pad(8)};
    bindings.keys[ACTION_NORTH_EAST] = {KEYCODE_PRIOR, pad(9)};
    bindings.keys[ACTION_EAST] = {KEYCODE_RIGHT, pad(6)};
    bindings.keys[ACTION_SOUTH_EAST] = {KEYCODE_NEXT, pad(3)};
    bindings.keys[ACTION_SOUTH] = {KEYCODE_DOWN, pad(2)};
    bindings.keys[ACTION_SOUTH_WEST] = {KEYCODE_END, pad(1)};
    bindings.keys[ACTION_WEST] = {KEYCODE_LEFT, pad(4)};
    bindings.keys[ACTION_NORTH_WEST] = {KEYCODE_HOME, pad(7)};
    bindings.keys[ACTION_FIRE] = {KEYCODE_SPACE, KEYCODE_INSERT, pad(5), pad(0)};
    // The P key's code, counted from KEYCODE_A.
    bindings.keys[ACTION_PAUSE] = {KEYCODE_A + ('P' - 'A'), KEYCODE_PAUSE};
    bindings.keys[ACTION_HELP] = {KEYCODE_F1};
    return bindings;
}

// Actions are searched in enum order, so if a key were shared, the earlier action would always
// win.
int KeyBindings::ActionOf(int keyCode) const {
    for (int action = 0; action < ACTION_COUNT; ++action)
        if (std::find(keys[action].begin(), keys[action].end(), keyCode) != keys[action].end())
            return action;
    return -1;
}

KeyBindings::RebindResult KeyBindings::Rebind(int action, int keyCode, int* holder) {
    // An action out of range is also reported as KEY_RESERVED.
    if (action < 0 || action >= ACTION_COUNT || !IsUsableCode(keyCode))
        return KEY_RESERVED;
    const int current = ActionOf(keyCode);
    // A key the action already holds passes this check, so rebinding it succeeds and drops the
    // action's other keys.
    if (current >= 0 && current != action) {
        if (holder)
            *holder = current;
        return KEY_TAKEN;
    }
    // Replaces the whole list: North's {Up, keypad 8} rebound to W becomes just {W}.
    keys[action] = {keyCode};
    return REBOUND;
}

std::string KeyBindings::SettingText(int action) const {
    std::string text;
    // {12, 34} gives "12,34"; an action with no keys gives "".
    for (int code : keys[action]) text += (text.empty() ? "" : ",") + std::to_string(code);
    return text;
}

bool KeyBindings::SetFromText(int action, const std::string& text) {
    std::vector<int> codes;
    size_t start = 0;
    // The <= lets the text after the last comma be parsed as an item. So "" yields one empty item
    // and "12," yields an empty second item, and both are refused.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string item = text.substr(start, end - start);
        char* rest = nullptr;
        const long code = std::strtol(item.c_str(), &rest, 10);
        // Each item must be 1 to 3 characters that strtol reads completely ("12x" fails). It must
        // be a usable code, not already in the list, and not a fifth code, since the list already
        // holds kMaxKeys at that check.
        if (item.empty() || item.size() > 3 || *rest != '\0' ||
            !IsUsableCode(static_cast<int>(code)) ||
            std::find(codes.begin(), codes.end(), code) != codes.end() ||
            static_cast<int>(codes.size()) == kMaxKeys)
            return false;
        codes.push_back(static_cast<int>(code));
        start = end + 1;
    }
    // Keys are assigned only after every item has passed, so any refusal leaves the action's keys
    // as they were.
    keys[action] = codes;
    return true;
}

bool KeyBindings::NoKeyShared() const {
    // A code repeated within one action also counts as shared.
    std::vector<int> seen;
    for (const auto& codes : keys)
        for (int code : codes) {
            if (std::find(seen.begin(), seen.end(), code) != seen.end())
                return false;
            seen.push_back(code);
        }
    return true;
}

}  // namespace Vela
