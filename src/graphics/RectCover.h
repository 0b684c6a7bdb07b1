// Rectangle sets: the bounding box of two rectangles, and a cover of many that overlaps
// nowhere, for redrawing a set of areas without touching a pixel twice.
#pragma once

#include <vector>

#include "graphics/Rect.h"

namespace Vela {

// The smallest rectangle holding both.
TRect<int> Bounds(const TRect<int>& a, const TRect<int>& b);

// Rectangles that cover every pixel of the given ones and overlap each other nowhere
// (overlapping ones are merged into their bounding box). Empty ones are dropped.
std::vector<TRect<int>> DisjointCover(std::vector<TRect<int>> rects);

// The rectangles with every two whose bounding box holds at most `spare` pixels more than
// the two themselves joined into that box (again, until no two qualify). Empty ones are
// dropped. Fewer, slightly larger rectangles cost less to draw than many small ones.
std::vector<TRect<int>> JoinNearby(std::vector<TRect<int>> rects, long spare);

// Rectangles that cover exactly the pixels of the given ones and overlap each other
// nowhere: where DisjointCover would grow a box over pixels nobody asked for, the overlaps
// are cut away instead.
std::vector<TRect<int>> DisjointPieces(const std::vector<TRect<int>>& rects);

}  // namespace Vela
