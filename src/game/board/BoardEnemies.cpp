// The enemies' turn: each kind's choice of step, the distance table, turning and
// sailing, arrival collisions, the blue pirates' broadsides and timed whirlpools.
#include <cstdlib>

#include "game/board/Board.h"
#include "game/board/BoardHost.h"
#include "game/board/EnemyKinds.h"
#include "game/board/GameIds.h"

namespace Vela {

namespace {

constexpr int kBlocked = 100;
constexpr int kUnreached = 99;
constexpr int kCollisionPoints = 20;  // for each enemy lost in a collision

int Sign(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

}  // namespace

void Board::PrepareEnemyTurn() {
    bool onlyUnsinkable = true;
    for (Enemy* e : enemies) {
        e->col = static_cast<int>(e->x);
        e->row = static_cast<int>(e->y);
        onlyUnsinkable = onlyUnsinkable && !EnemyKindOf(e->kind).canBeSunk;
    }
    if (onlyUnsinkable) {
        levelEndPending = true;
        return;
    }
    for (Enemy* e : enemies) {
        int dx = 0, dy = 0;
        ChooseStep(e, dx, dy);
        e->targetHeading = HeadingOf(dx, dy);
        e->col = static_cast<int>(e->x) + dx;
        e->row = static_cast<int>(e->y) + dy;
    }
    scoresDue = true;
    phase = PHASE_ENEMY_TURN;
}

void Board::ChooseStep(Enemy* e, int& dx, int& dy) {
    EnemyKindOf(e->kind).step(*this, *e, dx, dy);
}

bool Sea::MonsterCanEnter(int col, int row) const {
    return OnBoard(col, row) && !IsCorner(col, row) && islands[col][row] == 0 &&
           wrecks[col][row] == 0;
}

bool Board::OneUnsinkableLeft() const {
    return enemies.size() == 1 && !EnemyKindOf(enemies[0]->kind).canBeSunk;
}

void Sea::BuildPathTable(Enemy* e, bool shipsBlock) {
    for (int c = 0; c < BOARD_SQUARES; ++c)
        for (int r = 0; r < BOARD_SQUARES; ++r) {
            bool blocked = islands[c][r] != 0 || wrecks[c][r] != 0 ||
                           (shipsBlock && FindEnemyAt(c, r, e) != nullptr);
            dist[c][r] = blocked ? kBlocked : kUnreached;
        }
    dist[0][0] = dist[0][10] = dist[10][0] = dist[10][10] = kBlocked;
    if (!OnBoard(shipCol, shipRow))
        return;
    dist[shipCol][shipRow] = 0;
    DoCalcDists(shipCol, shipRow);
}

// The same table as relaxing neighbours recursively from (col, row) would give,
// computed breadth first so that its depth and time stay bounded on any board
// (the recursion went 99 calls deep and made 6112 calls on an open sea). From a
// single start, breadth-first order sets each square at most once, so the queue
// never holds more than the board's squares.
void Sea::DoCalcDists(int col, int row) {
    if (!OnBoard(col, row))
        return;
    int queue[BOARD_SQUARES * BOARD_SQUARES][2];
    int head = 0, tail = 0;
    queue[tail][0] = col;
    queue[tail][1] = row;
    ++tail;
    while (head < tail) {
        int c = queue[head][0], r = queue[head][1];
        ++head;
        int d = dist[c][r];
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j) {
                int nc = c + i, nr = r + j;
                if (!OnBoard(nc, nr) || dist[nc][nr] == kBlocked || d + 1 >= dist[nc][nr] ||
                    tail == BOARD_SQUARES * BOARD_SQUARES)
                    continue;
                dist[nc][nr] = d + 1;
                queue[tail][0] = nc;
                queue[tail][1] = nr;
                ++tail;
            }
    }
}

// Ties go to a later square when Random() is even: one call per tie.
int Sea::BestNeighbour(Enemy* e, int& dx, int& dy, bool includeStay, bool outOfFireOnly) {
    int ex = static_cast<int>(e->x), ey = static_cast<int>(e->y);
    int best = 101;
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j) {
            int c = ex + i, r = ey + j;
            if ((i == 0 && j == 0 && !includeStay) || !OnBoard(c, r))
                continue;
            if (outOfFireOnly && CanShootAt(shipCol, shipRow, shipHeading, c, r, 3))
                continue;
            int v = dist[c][r];
            if (v < best) {
                dx = i;
                dy = j;
                best = v;
            } else if (v == best && Chance(2) == 0) {
                dx = i;
                dy = j;
            }
        }
    return best;
}

void Sea::DirectStep(Enemy* e, int& dx, int& dy, bool keepSearched) {
    int sx = Sign(shipCol - e->x);
    int sy = Sign(shipRow - e->y);
    dx = (sx != 0 || !keepSearched) ? sx : dx;
    dy = (sy != 0 || !keepSearched) ? sy : dy;
}

void Board::UpdateEnemies() {
    for (Enemy* e : enemies) {
        ++e->frame;
        if (updateCnt % 4 == 0)
            for (auto& side : e->guns)
                for (int& gun : side)
                    if (gun >= 0)
                        --gun;
    }
    if (phase == PHASE_ENEMY_TURN) {
        bool turning = false;
        for (Enemy* e : enemies) {
            e->step = 0;
            turning = turning || e->heading != e->targetHeading;
        }
        if (!turning) {
            app->PlaySample(SOUND_MOVEEVIL);
            phase = PHASE_ENEMY_MOVE;
            scoresDue = true;
        }
    }
    if (phase == PHASE_ENEMY_MOVE) {
        bool allArrived = true;
        for (Enemy* e : enemies) allArrived = allArrived && e->Arrived();
        if (allArrived) {
            if (enemies.empty() || (OneUnsinkableLeft() && !shipSunk && !app->TutorialMode()))
                EndLevelFromBoard();
            else
                PrepareEnemyCannons();
        }
    }
    for (enemyCursor = 0; enemyCursor < static_cast<int>(enemies.size()); ++enemyCursor)
        UpdateEnemyMotion(enemies[static_cast<size_t>(enemyCursor)]);
    enemyCursor = -1;
}

void Board::EndLevelFromBoard() {
    EndLevel();
    ClearArrows();
}

void Board::UpdateEnemyMotion(Enemy* e) {
    if (phase == PHASE_ENEMY_TURN && e->heading != e->targetHeading) {
        if (!FoundPostAnim())
            e->heading = TurnToward(e->heading, e->targetHeading);
        return;
    }
    if (phase != PHASE_ENEMY_MOVE)
        return;
    if (e->step > 41) {
        ArriveEnemy(e);
        return;
    }
    if (e->step % 6 == 0 && EnemyKindOf(e->kind).leavesWake) {
        int ex = static_cast<int>(e->x), ey = static_cast<int>(e->y);
        int lift = (e->heading == 4 || e->heading == 12) ? 5 : 0;
        for (int back : {8, 9})
            DoWakeDim(GetXAt(ex) + (e->col - ex) * (e->step - back),
                      GetYAt(ey) + (e->row - ey) * (e->step - back) + lift);
    }
    e->step += 2;
}

void Board::SinkEnemy(Enemy* e, int points, int recordCode) {
    DoAwardPoints(points, e->col, e->row);
    DoBuffer(recordCode);
    DeleteEnemy(e);
    ++levelSunk;
    ++totalSunk;
}

void Board::ArriveEnemy(Enemy* e) {
    int col = e->col, row = e->row;
    const bool monster = !EnemyKindOf(e->kind).canBeSunk;
    if (col == shipCol && row == shipRow && !shipSunk && wrecks[col][row] == 0) {
        e->x = col;
        e->y = row;
        if (monster) {
            app->PlaySample(SOUND_MONSTER, GetPanAt(col));
        } else {
            wrecks[col][row] = 1;
            DoExplode(col, row, true);
            SinkEnemy(e, kCollisionPoints, RECORD_COLLISION);
        }
        DoKillGood();
        return;
    }
    if (islands[col][row] != 0 || wrecks[col][row] != 0) {
        if (!monster) {
            DoExplode(col, row, false);
            SinkEnemy(e, kCollisionPoints, RECORD_RAN_AGROUND);
        } else if (wrecks[col][row] != 0) {
            app->PlaySample(SOUND_MONSTER, GetPanAt(col));
            wrecks[col][row] = 0;
        } else {
            // The monster never picks an island; should it happen, it stays put
            // rather than wait forever for a square it cannot enter.
            e->col = static_cast<int>(e->x);
            e->row = static_cast<int>(e->y);
        }
        return;
    }
    if (Enemy* other = FindEnemyAt(col, row, e)) {
        const bool otherIsMonster = !EnemyKindOf(other->kind).canBeSunk;
        if (otherIsMonster) {
            app->PlaySample(SOUND_MONSTER, GetPanAt(col));
        } else {
            SinkEnemy(other, kCollisionPoints, RECORD_COLLISION);
            wrecks[col][row] = 1;
        }
        if (!monster) {
            DoExplode(col, row, false);
            SinkEnemy(e, kCollisionPoints, RECORD_COLLISION);
        } else if (otherIsMonster) {
            e->col = static_cast<int>(e->x);
            e->row = static_cast<int>(e->y);
        }
        // A monster that rams a pirate stays afloat on the new wreck, which it
        // clears on a later update like any wreck it sails onto.
        return;
    }
    e->x = col;
    e->y = row;
}

void Board::PrepareEnemyCannons() {
    for (size_t i = 0; i < enemies.size(); ++i)
        if (EnemyKindOf(enemies[i]->kind).fires)
            PrepareEnemyCannons(enemies[i]);
    phase = PHASE_ENEMY_FIRE;
    int skill = app->SkillLevel();
    if ((skill == 2 && level > 10) || (skill == 3 && !app->TutorialMode()))
        FlipWhirls();
    scoresDue = true;
}

void Board::PrepareEnemyCannons(Enemy* enemy) {
    int col = static_cast<int>(enemy->x), row = static_cast<int>(enemy->y);
    LaunchBroadside(col, row, enemy->heading, 1, enemy->guns);
    if (!projectiles.empty())
        app->PlaySample(SOUND_BOOM, GetPanAt(col));
}

// The flips come after the enemies have moved, too late to change the turn's outcome, so a
// rehearsal does not vary them.
void Sea::FlipWhirls() {
    for (Whirlpool* w : whirlpools) {
        if (Random() % 3 != 0)
            continue;
        if ((w->col == shipCol && w->row == shipRow) || wrecks[w->col][w->row] != 0)
            continue;
        w->active = !w->active;
        if (w->active) {
            w->timer = 0;
            w->frame = 0;
        } else {
            w->timer = -1;
        }
    }
}

void Board::UpdateWhirls() {
    if (updateCnt % kWhirlUpdates != 0)
        return;
    for (Whirlpool* w : whirlpools) {
        if (w->timer >= 0 || phase == PHASE_PLAYER)
            ++w->timer;
        w->frame = (w->frame + 1) % 16;
    }
}

}  // namespace Vela
