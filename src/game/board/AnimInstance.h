// AnimInstance: one running effect on the board, kept by value in its list.
#pragma once

namespace Vela {

struct Anim;

struct AnimInstance {
    const Anim* anim = nullptr;  // into the application's table
    int x = 0;                   // anchor point in board coordinates
    int y = 0;
    int frameIndex = 0;
    int ticksLeft = 0;
    bool background = false;
};

}  // namespace Vela
