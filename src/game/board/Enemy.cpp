// Making an enemy ship.
#include "game/board/Enemy.h"

namespace Vela {

Enemy* NewEnemy(int kind, int col, int row, int heading, int frame) {
    Enemy* e = new Enemy;
    e->kind = kind;
    e->col = col;
    e->row = row;
    // x, y start equal to col, row, so Arrived() holds at once and the ship begins at rest.
    e->x = col;
    e->y = row;
    e->heading = e->targetHeading = heading;
    e->frame = frame;
    return e;
}

}  // namespace Vela
