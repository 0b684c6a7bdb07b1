// ScoreText: points floating up from the square where they were won.
#pragma once

namespace Vela {

struct ScoreText {
    int x = 0;
    int y = 0;
    int points = 0;
    int alpha = 320;
};

}  // namespace Vela
