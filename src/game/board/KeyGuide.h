// KeyGuide: the game's keys as the player reads them, one row per action, shared by the
// help screen and the command line's help. Each row names the key codes it describes, so
// that the guide can be checked against the bindings the board reads.
#pragma once

#include <vector>

namespace Vela {

struct KeyGuideRow {
    enum Kind { SAIL, FIRE, DIALOG, OTHER };
    Kind kind;
    const char* keys;
    const char* action;
    // The framework key codes the row stands for; empty for keys the platform handles
    // (Alt+Enter) and for moves that need no key of their own.
    std::vector<int> codes;
};

const std::vector<KeyGuideRow>& KeyGuide();

}  // namespace Vela
