// The replay's board: its update goes through the director.
#include "game/shell/ReplayBoard.h"

#include "game/shell/ReplayDirector.h"

namespace Vela {

ReplayBoard::ReplayBoard(BoardHost* app, ReplayDirector* director)
    : Board(app), director(director) {
    takesPlayerInput = false;
    // The game is someone's recorded one already: nothing of it is written again.
    journalSaved = true;
}

// A replay moves on at every update.
int ReplayBoard::UpdatesUntilPictureDue() const {
    return director ? 1 : Board::UpdatesUntilPictureDue();
}

void ReplayBoard::Update() {
    if (director)
        director->Advance(*this);
    else
        Board::Update();
}

}  // namespace Vela
