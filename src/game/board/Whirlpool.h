// Whirlpool: one of the corner whirlpools that carry the ship to a safe square.
#pragma once

namespace Vela {

struct Whirlpool {
    int col = 0;
    int row = 0;
    int frame = 0;  // animation frame 0..15
    int timer = 0;  // updates since it last appeared; -1 just after it vanished
    bool active = true;

    bool operator==(const Whirlpool&) const = default;
};

}  // namespace Vela
