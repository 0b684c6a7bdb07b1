// ReplayBoard: the board a recorded game is watched on. The replay's director sets its
// pace and gives it the recorded commands; the player's clicks and keys do not reach it.
#pragma once

#include "game/board/Board.h"

namespace Vela {

class ReplayDirector;

class ReplayBoard : public Board {
public:
    ReplayBoard(BoardHost* app, ReplayDirector* director);

    // The director's step in place of the board's own.
    void Update() override;
    int UpdatesUntilPictureDue() const override;
    // One update of the board itself, for the director.
    void UpdateBoard() { Board::Update(); }

    ReplayDirector* director = nullptr;  // not owned
};

}  // namespace Vela
