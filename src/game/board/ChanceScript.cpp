// The rehearsal's chance: an odometer over the outcomes of the draws met so far.
#include "game/board/ChanceScript.h"

namespace Vela {

long ChanceScript::Draw(long outcomes) {
    if (outcomes <= 1)
        return 0;
    if (next < path.size())
        return path[next++].value;
    // A draw this combination has not met before starts at its first outcome.
    path.push_back(Choice{0, outcomes});
    ++next;
    return 0;
}

bool ChanceScript::Advance() {
    // Draws beyond those this rehearsal made belong to another branch: they are redrawn.
    path.resize(next);
    while (!path.empty() && path.back().value + 1 >= path.back().outcomes) path.pop_back();
    if (path.empty())
        return false;
    ++path.back().value;
    return true;
}

}  // namespace Vela
