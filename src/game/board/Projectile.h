// Projectile: a cannonball in flight.
#pragma once

namespace Vela {

struct Projectile {
    int owner = 0;  // 0 the player's ship, 1 an enemy
    int col = 0;    // the square it is flying into
    int row = 0;
    int dCol = 0;
    int dRow = 0;
    int range = 0;   // squares still to fly
    int step = 0;    // pixels flown into the current square
    int height = 0;  // above its shadow

    bool operator==(const Projectile&) const = default;
};

}  // namespace Vela
