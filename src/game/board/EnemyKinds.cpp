// The table of enemy kinds and each kind's rule for choosing its step.
#include "game/board/EnemyKinds.h"

#include <array>

#include "game/board/Board.h"
#include "game/board/BoardHost.h"
#include "game/board/GameIds.h"

namespace Vela {

namespace {

// Straight at the ship, even onto a reef.
void StepStraight(Board& board, Enemy& e, int& dx, int& dy) {
    board.DirectStep(&e, dx, dy, false);
}

// Around obstacles by the shortest way; straight at the ship when no way is open.
void StepAlongPath(Board& board, Enemy& e, int& dx, int& dy) {
    board.BuildPathTable(&e, true);
    if (board.BestNeighbour(&e, dx, dy, false, false) > 98)
        board.DirectStep(&e, dx, dy, true);
}

// In the tutorial the crimson pirate follows the script of the steps.
void StepAlongPathOrScript(Board& board, Enemy& e, int& dx, int& dy) {
    if (board.app->TutorialMode())
        board.TutorialCrimsonStep(dx, dy);
    else
        StepAlongPath(board, e, dx, dy);
}

// The best square out of the ship's line of fire; then any nearer square, even in it.
void StepOutOfFire(Board& board, Enemy& e, int& dx, int& dy) {
    board.BuildPathTable(&e, true);
    int best = board.BestNeighbour(&e, dx, dy, false, true);
    int ex = static_cast<int>(e.x), ey = static_cast<int>(e.y);
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j) {
            if ((i == 0 && j == 0) || !Board::OnBoard(ex + i, ey + j))
                continue;
            if (board.dist[ex + i][ey + j] < best) {
                best = board.dist[ex + i][ey + j];
                dx = i;
                dy = j;
            }
        }
    if (best > 98)
        board.DirectStep(&e, dx, dy, true);
}

// Half of its turns a random open square (or none); the other half toward the ship,
// through other ships, or staying put.
void StepWandering(Board& board, Enemy& e, int& dx, int& dy) {
    int ex = static_cast<int>(e.x), ey = static_cast<int>(e.y);
    if (board.Chance(2) != 0) {
        bool anyOpen = false;
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j)
                anyOpen = anyOpen || board.MonsterCanEnter(ex + i, ey + j);
        dx = dy = 0;
        if (!anyOpen)
            return;
        board.DrawPairUntil(
            3, dx, dy, [&](int a, int b) { return board.MonsterCanEnter(ex + a - 1, ey + b - 1); });
        dx -= 1;
        dy -= 1;
        return;
    }
    board.BuildPathTable(&e, false);
    board.BestNeighbour(&e, dx, dy, true, false);
}

}  // namespace

// clang-format off
const EnemyKindInfo kEnemyKinds[ENEMY_KIND_COUNT] = {
    // kind, sheet, ghostly, leavesWake, canBeSunk, fires, clearOfStartHint, shotPoints,
    // shotRecord, count, warning, step
    {ENEMY_RED_PIRATE,     IMAGE_PIRATE,     false, true,  true,  false, true,  30, RECORD_SHOT_PIRATE,  &LevelContents::pirates,  -1,               StepStraight},
    {ENEMY_CRIMSON_PIRATE, IMAGE_REDPIRATE,  false, true,  true,  false, false, 40, RECORD_SHOT_CRIMSON, &LevelContents::crimson,  -1,               StepAlongPathOrScript},
    {ENEMY_GHOST_SHIP,     IMAGE_PIRATE,     true,  false, true,  false, false, 60, RECORD_SHOT_GHOST,   &LevelContents::ghosts,   WARN_GHOST_SHIP,  StepOutOfFire},
    {ENEMY_BLUE_PIRATE,    IMAGE_BLUEPIRATE, false, true,  true,  true,  false, 50, RECORD_SHOT_BLUE,    &LevelContents::blue,     WARN_BLUE_PIRATE, StepAlongPath},
    {ENEMY_SEA_MONSTER,    IMAGE_MONSTER,    false, true,  false, false, false, 0,  -1,                  &LevelContents::monsters, WARN_SEA_MONSTER, StepWandering},
};
// clang-format on

namespace {

// Row of each kind in the table, worked out once from the table itself.
const std::array<int, ENEMY_KIND_COUNT> kRowOfKind = [] {
    std::array<int, ENEMY_KIND_COUNT> rows{};
    for (int i = 0; i < ENEMY_KIND_COUNT; ++i) rows[static_cast<size_t>(kEnemyKinds[i].kind)] = i;
    return rows;
}();

}  // namespace

const EnemyKindInfo& EnemyKindOf(int kind) {
    if (kind < 0 || kind >= ENEMY_KIND_COUNT)
        return kEnemyKinds[0];
    return kEnemyKinds[kRowOfKind[static_cast<size_t>(kind)]];
}

}  // namespace Vela
