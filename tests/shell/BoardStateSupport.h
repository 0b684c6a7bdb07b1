// For the shell tests that play on the board: the loading thread's work done at once,
// a game started past the title and intro screens, and the board's game state,
// compared before and after input that must change nothing.
#pragma once

#include <string>
#include <vector>

#include "game/board/Board.h"
#include "game/shell/SRApp.h"
#include "shell/ShellTestSupport.h"

namespace Vela {

// Runs what the loading thread runs (sounds, arrows, animations) on this thread and
// marks it done; the next update hands it over to the application.
inline void RunLoadingNow(SRApp& app) {
    app.loadingThreadStarted = true;
    app.LoadingThreadProc();
    app.loadingThreadCompleted = true;
}

// A shell test that starts a game: the application loaded, the title screen gone, and
// a new game at skill 2 running for `updates` steps.
struct GameShellTest : ShellTest {
    void StartGame(int updates = 1) {
        StartApp();
        RunLoadingNow(*app);
        Step();
        app->LoadingCompleted();
        Step();
        app->skillLevel = 2;
        app->tutorialMode = false;
        app->NewGame();
        Step(updates);
        ASSERT_NE(app->board, nullptr);
    }

    void ClickWidget(Widget* w) { Click(w->x + w->width / 2, w->y + w->height / 2); }
};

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
