// KeyGuide: the game's keys as the player reads them, one row per action, shared by the
// help screen (with the player's own bindings) and the command line's help (with the
// defaults). Each row names the key codes it describes, so that the guide can be checked
// against the bindings the board reads.
#pragma once

#include <string>
#include <vector>

#include "game/board/KeyBindings.h"

namespace Vela {

struct KeyGuideRow {
    enum Kind { SAIL, FIRE, DIALOG, OTHER };
    Kind kind;
    std::string keys;
    std::string action;
    // The framework key codes the row stands for; empty for keys the platform handles
    // (Alt+Enter) and for moves that need no key of their own.
    std::vector<int> codes;
};

std::vector<KeyGuideRow> KeyGuide(const KeyBindings& bindings);
// The guide of the default keys.
std::vector<KeyGuideRow> KeyGuide();

}  // namespace Vela
