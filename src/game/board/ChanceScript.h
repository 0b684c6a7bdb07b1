// ChanceScript: the game's chance while a move is rehearsed (Board::CertainlyLoses). Each
// draw the rules make among a number of outcomes is tried at every outcome in turn, one
// combination per rehearsal; the effects' draws give 0. The game's own generator is not
// touched, so a rehearsal changes nothing of the game to come.
#pragma once

#include <cstddef>
#include <vector>

namespace Vela {

class ChanceScript {
public:
    // The outcome, 0 .. outcomes - 1, of the next draw of this rehearsal; 0 for a draw of
    // the effects (outcomes 0), which is not varied.
    long Draw(long outcomes);
    // Back to the first draw, for the next rehearsal.
    void Rewind() { next = 0; }
    // On to the next combination of the outcomes drawn so far; false when all were tried.
    bool Advance();

private:
    struct Choice {
        long value;
        long outcomes;
    };
    std::vector<Choice> path;
    size_t next = 0;
};

}  // namespace Vela
