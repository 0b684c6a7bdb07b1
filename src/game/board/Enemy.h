// Enemy: one enemy ship on the board, with its kind, square, heading and motion.
#pragma once

namespace Vela {

enum EnemyKind {
    ENEMY_RED_PIRATE = 0,      // steps straight toward the ship, even into obstacles
    ENEMY_CRIMSON_PIRATE = 1,  // finds a path around obstacles
    ENEMY_SEA_MONSTER = 2,     // cannot be destroyed; half of its turns it wanders
    ENEMY_BLUE_PIRATE = 3,     // finds a path; fires broadsides of its own
    ENEMY_GHOST_SHIP = 4,      // finds a path; keeps out of the line of fire
    ENEMY_KIND_COUNT = 5,      // what tells the kinds apart: kEnemyKinds (EnemyKinds.h)
};

struct Enemy {
    int kind = ENEMY_RED_PIRATE;
    double x = 0;  // the square it sails from; equal to col, row at rest
    double y = 0;
    int heading = 4;  // sixteenths of a turn, clockwise from north
    int targetHeading = 4;
    int col = 0;  // its square, or the square it moves to
    int row = 0;
    int step = 0;   // pixels travelled toward col, row
    int frame = 0;  // animation counter
    int guns[3][3] = {{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}};  // [dx + 1][dy + 1]

    bool Arrived() const { return x == col && y == row; }
    bool operator==(const Enemy&) const = default;
};

// A new enemy of that kind at rest on its square, facing the heading.
Enemy* NewEnemy(int kind, int col, int row, int heading = 4, int frame = 0);

}  // namespace Vela
