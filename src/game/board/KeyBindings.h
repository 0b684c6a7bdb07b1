// KeyBindings: which keys stand for which of the player's actions (the eight sailing
// directions, fire, pause and help), with the game's defaults, rebinding that refuses a
// key another action holds, the names the player reads, and the text form the settings
// keep them in.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace Vela {

enum GameAction : int {
    ACTION_NORTH,
    ACTION_NORTH_EAST,
    ACTION_EAST,
    ACTION_SOUTH_EAST,
    ACTION_SOUTH,
    ACTION_SOUTH_WEST,
    ACTION_WEST,
    ACTION_NORTH_WEST,
    ACTION_FIRE,
    ACTION_PAUSE,
    ACTION_HELP,
    ACTION_COUNT,
};

struct GameActionInfo {
    const char* label;    // as the Controls page lists it
    const char* setting;  // the name of its value in the settings store
    int dx;               // the sailing direction; 0, 0 for the others
    int dy;
    const char* padButton;  // the pad's control for it (the directions: D-pad or stick)
};

const GameActionInfo& ActionInfo(int action);

// A key's name as the player reads it ("Page Up", "keypad 7", "F1", "W").
std::string KeyName(int keyCode);

class KeyBindings {
public:
    // Up to this many keys stand for one action.
    static constexpr int kMaxKeys = 4;

    // The game's own keys.
    static KeyBindings Defaults();

    const std::vector<int>& Keys(int action) const { return keys[action]; }
    // The action a key stands for, or -1.
    int ActionOf(int keyCode) const;

    enum RebindResult { REBOUND, KEY_TAKEN, KEY_RESERVED };
    // Makes `keyCode` the action's only key, unless another action holds it (KEY_TAKEN,
    // with that action in `holder`) or it is kept for the menus (KEY_RESERVED: Return,
    // Escape, Tab, and keys without a code). Nothing changes when it is refused.
    RebindResult Rebind(int action, int keyCode, int* holder = nullptr);

    // The settings' text of an action's keys: the codes in decimal, comma-separated.
    std::string SettingText(int action) const;
    // Takes a stored text for the action: false, and the action keeps its keys, when the
    // text is not a list of one to kMaxKeys usable, distinct key codes.
    bool SetFromText(int action, const std::string& text);
    // True when no key stands for two actions.
    bool NoKeyShared() const;

    bool operator==(const KeyBindings&) const = default;

private:
    std::array<std::vector<int>, ACTION_COUNT> keys;
};

// Keys that drive the menus and dialogs and so are never bound to an action.
bool IsReservedKey(int keyCode);

}  // namespace Vela
