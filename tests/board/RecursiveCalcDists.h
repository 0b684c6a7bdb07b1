// Reference for the board's distance table: relaxing neighbours recursively from
// a square, as first described. Tests compare against it; the benchmark times it.
#pragma once

#include <algorithm>

#include "game/board/Board.h"

namespace Vela {

struct RecursionCounters {
    int depth = 0;
    int maxDepth = 0;
    long calls = 0;
};

inline void RecursiveCalcDists(Board::Grid& dist, int col, int row, RecursionCounters& counters) {
    ++counters.calls;
    counters.maxDepth = std::max(counters.maxDepth, ++counters.depth);
    int d = dist[col][row];
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j) {
            int c = col + i, r = row + j;
            if (Board::OnBoard(c, r) && dist[c][r] != 100 && d + 1 < dist[c][r]) {
                dist[c][r] = d + 1;
                RecursiveCalcDists(dist, c, r, counters);
            }
        }
    --counters.depth;
}

}  // namespace Vela
