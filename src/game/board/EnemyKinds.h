// EnemyKinds: one row per kind of enemy ship, with everything that tells the kinds
// apart: its picture, how it chooses a step, what can sink it, what it is worth and
// how many a level brings. The rules and the drawing read the row; a new kind is a
// new row (and its art).
#pragma once

#include "game/board/Enemy.h"

namespace Vela {

class Board;
struct LevelContents;

// Chooses the step (dx, dy), each -1..1, an enemy takes this turn; may draw chance.
using EnemyStepRule = void (*)(Board& board, Enemy& enemy, int& dx, int& dy);

struct EnemyKindInfo {
    int kind;         // its EnemyKind
    int sheet;        // its picture: a sheet of 40-pixel cells, heading by frame (ImageId)
    bool ghostly;     // drawn pale and translucent over a glow, bobbing
    bool leavesWake;  // stirs the water behind it as it sails
    // False: cannonballs, reefs, wrecks and rams leave it afloat, and a level is won
    // without sinking it.
    bool canBeSunk;
    bool fires;                 // fires broadsides of its own after its move
    bool clearOfStartHint;      // placed away from the squares under the start hint
    int shotPoints;             // the player's cannonball that sinks it earns this
    int shotRecord;             // and writes this code to the record (RecordEvent)
    int LevelContents::*count;  // how many a generated level brings; null for none
    int warning;                // the notice of a level that brings it (WarningType); -1 none
    EnemyStepRule step;
};

// In the order a generated level places them; the first row with a notice that a level
// brings shows its notice.
extern const EnemyKindInfo kEnemyKinds[ENEMY_KIND_COUNT];

// The row of that kind (the first row for a kind out of range).
const EnemyKindInfo& EnemyKindOf(int kind);

}  // namespace Vela
