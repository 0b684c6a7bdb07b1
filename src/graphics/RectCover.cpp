// Bounding boxes and disjoint covers of rectangle sets.
#include "graphics/RectCover.h"

#include <algorithm>
#include <utility>

namespace Vela {

TRect<int> Bounds(const TRect<int>& a, const TRect<int>& b) {
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    return TRect<int>(left, top, right - left, bottom - top);
}

namespace {

long Area(const TRect<int>& r) {
    return long(r.width) * r.height;
}

// Drops the empty rectangles, then replaces every two for which merge(a, b) holds by their
// bounding box. A grown box may now qualify with one it did not before: pass again until
// a whole pass merges nothing. Every merge removes a rectangle, so this ends.
template <typename Merge>
std::vector<TRect<int>> MergePairs(std::vector<TRect<int>> rects, Merge merge) {
    rects.erase(
        std::remove_if(rects.begin(), rects.end(), [](const TRect<int>& r) { return r.IsEmpty(); }),
        rects.end());
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size(); ++i) {
            for (size_t j = i + 1; j < rects.size();) {
                if (!merge(rects[i], rects[j])) {
                    ++j;
                    continue;
                }
                rects[i] = Bounds(rects[i], rects[j]);
                rects.erase(rects.begin() + static_cast<long>(j));
                merged = true;
            }
        }
    }
    return rects;
}

}  // namespace

std::vector<TRect<int>> DisjointCover(std::vector<TRect<int>> rects) {
    return MergePairs(std::move(rects),
                      [](const TRect<int>& a, const TRect<int>& b) { return a.Intersects(b); });
}

std::vector<TRect<int>> JoinNearby(std::vector<TRect<int>> rects, long spare) {
    return MergePairs(std::move(rects), [spare](const TRect<int>& a, const TRect<int>& b) {
        return Area(Bounds(a, b)) <= Area(a) + Area(b) + spare;
    });
}

namespace {

// What remains of r outside cut: up to four rectangles, the bands above and below cut
// across r's width and the pieces left and right of it.
void AddPiecesOutside(const TRect<int>& r, const TRect<int>& cut, std::vector<TRect<int>>& out) {
    const int top = std::max(r.y, cut.y);
    const int bottom = std::min(r.y + r.height, cut.y + cut.height);
    if (cut.y > r.y)
        out.emplace_back(r.x, r.y, r.width, cut.y - r.y);
    if (cut.y + cut.height < r.y + r.height)
        out.emplace_back(r.x, bottom, r.width, r.y + r.height - bottom);
    if (cut.x > r.x)
        out.emplace_back(r.x, top, cut.x - r.x, bottom - top);
    if (cut.x + cut.width < r.x + r.width)
        out.emplace_back(cut.x + cut.width, top, r.x + r.width - (cut.x + cut.width), bottom - top);
}

}  // namespace

std::vector<TRect<int>> DisjointPieces(const std::vector<TRect<int>>& rects) {
    std::vector<TRect<int>> pieces;
    std::vector<TRect<int>> fresh;
    std::vector<TRect<int>> cutFresh;
    for (const TRect<int>& r : rects) {
        if (r.IsEmpty())
            continue;
        // The parts of r that no piece holds yet.
        fresh.assign(1, r);
        for (const TRect<int>& piece : pieces) {
            cutFresh.clear();
            for (const TRect<int>& f : fresh) {
                if (f.Intersects(piece))
                    AddPiecesOutside(f, piece, cutFresh);
                else
                    cutFresh.push_back(f);
            }
            fresh.swap(cutFresh);
            if (fresh.empty())
                break;
        }
        pieces.insert(pieces.end(), fresh.begin(), fresh.end());
    }
    return pieces;
}

}  // namespace Vela
