// For the shell tests that play on the board: the loading thread's work done at once,
// and the board's game state, compared before and after input that must change nothing.
#pragma once

#include <string>
#include <vector>

#include "game/board/Board.h"
#include "game/shell/SRApp.h"

namespace Vela {

// Runs what the loading thread runs (sounds, arrows, animations) on this thread and
// marks it done; the next update hands it over to the application.
inline void RunLoadingNow(SRApp& app) {
    app.loadingThreadStarted = true;
    app.LoadingThreadProc();
    app.loadingThreadCompleted = true;
}

// What a player's click can change on the board.
struct BoardGameState {
    int step, phase, level, shipCol, shipRow, shipTarget, projectiles, score, lives;
    std::vector<std::string> ships;
    bool startButton;

    explicit BoardGameState(const Board& b)
        : step(b.tutorialStep),
          phase(b.phase),
          level(b.level),
          shipCol(b.shipCol),
          shipRow(b.shipRow),
          shipTarget(b.shipTargetHeading),
          projectiles(static_cast<int>(b.projectiles.size())),
          score(b.score),
          lives(b.lives),
          startButton(b.startButton != nullptr) {
        for (const Enemy* e : b.enemies)
            ships.push_back(std::to_string(e->kind) + "@" + std::to_string(e->col) + "," +
                            std::to_string(e->row));
    }
    bool operator==(const BoardGameState&) const = default;
};

}  // namespace Vela
