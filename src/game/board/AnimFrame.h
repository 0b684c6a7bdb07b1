// AnimFrame: one frame of an animation, a rectangle of its image and a duration.
#pragma once

namespace Vela {

struct AnimFrame {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int duration = 0;  // updates the frame stays (100 updates per second)
};

}  // namespace Vela
