// Anim: a named frame animation read from the animation file; the application
// holds them by name and board effects start instances of them.
#pragma once

#include <vector>

#include "game/board/AnimFrame.h"

namespace Vela {

class Image;

struct Anim {
    Image* image = nullptr;  // owned by the application
    std::vector<AnimFrame> frames;
    int alignX = 0;  // anchoring and blending codes
    int alignY = 0;
    bool loop = false;

    // Both codes 0: the animation holds the game up while it runs.
    bool Blocks() const { return alignX == 0 && alignY == 0; }
};

}  // namespace Vela
