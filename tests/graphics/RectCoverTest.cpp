// A disjoint cover must hold every pixel of the rectangles it covers and overlap itself
// nowhere: the sea's redrawn areas would otherwise blend the grid twice, and the widget
// manager would draw some pixels twice.
#include "graphics/RectCover.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace Vela {
namespace {

using Rects = std::vector<TRect<int>>;

// Up to maxCount - 1 rectangles at random with corners in [shift, shift + span) and sides
// under maxSide (some empty).
Rects RandomRects(int maxCount, int spanX, int spanY, int maxSide, int shift = 0) {
    // random() % maxCount gives from 0 to maxCount - 1 rectangles, and a side of 0 from random() %
    // maxSide makes an empty one, so over many trials both the empty input and empty rectangles
    // turn up.
    Rects rects;
    const int count = static_cast<int>(random() % maxCount);
    for (int i = 0; i < count; ++i) {
        const int x = static_cast<int>(random() % spanX) + shift;
        const int y = static_cast<int>(random() % spanY) + shift;
        const int width = static_cast<int>(random() % maxSide);
        const int height = static_cast<int>(random() % maxSide);
        rects.emplace_back(x, y, width, height);
    }
    return rects;
}

// True only when one rectangle of the cover holds all of r, which is stricter than every pixel
// being covered: a merging cover must keep each input whole inside a single piece. Right and
// bottom edges are exclusive, so {0,0,10,10} holds {5,5,5,5} but not {5,5,6,5}.
bool Covers(const Rects& cover, const TRect<int>& r) {
    for (const TRect<int>& c : cover)
        if (r.x >= c.x && r.y >= c.y && r.x + r.width <= c.x + c.width &&
            r.y + r.height <= c.y + c.height)
            return true;
    return false;
}

// Checks every pair once (j starts after i) for overlap, then checks that each non-empty input
// sits inside one piece; empty inputs need no cover and are skipped.
void ExpectDisjointCoverOf(const Rects& input, const Rects& cover) {
    for (size_t i = 0; i < cover.size(); ++i)
        for (size_t j = i + 1; j < cover.size(); ++j)
            EXPECT_FALSE(cover[i].Intersects(cover[j])) << "rectangles " << i << " and " << j;
    for (const TRect<int>& r : input) {
        if (r.IsEmpty())
            continue;
        EXPECT_TRUE(Covers(cover, r)) << r.x << "," << r.y << " " << r.width << "x" << r.height;
    }
}

TEST(DisjointCover, MergesWhatOverlapsAndKeepsTheRest) {
    const struct {
        const char* name;
        Rects input;
        size_t expectedCount;
    } cases[] = {
        {"nothing", {}, 0},
        {"apart", {{0, 0, 10, 10}, {20, 0, 10, 10}}, 2},
        {"touching edges stay apart", {{0, 0, 10, 10}, {10, 0, 10, 10}}, 2},
        {"a chain", {{0, 0, 10, 10}, {5, 5, 10, 10}, {12, 12, 10, 10}}, 1},
        // The first misses both others until the merge of the last two reaches it.
        {"growth meets an earlier one", {{0, 8, 10, 10}, {30, 0, 10, 10}, {5, 0, 30, 5}}, 1},
        {"empty ones dropped", {{0, 0, 0, 10}, {3, 3, 10, 0}, {1, 1, 2, 2}}, 1},
    };
    // In the growth case the third rectangle (x 5 to 35, y 0 to 5) overlaps the second; their box
    // (x 5 to 40, y 0 to 10) then meets the first's x 0 to 10, y 8 to 18 at x 5 to 10, y 8 to 10,
    // so one rectangle remains.
    for (const auto& c : cases) {
        // SCOPED_TRACE adds the case name to any failure in the rest of this iteration, because
        // the whole table runs in one loop.
        SCOPED_TRACE(c.name);
        const Rects cover = DisjointCover(c.input);
        EXPECT_EQ(cover.size(), c.expectedCount);
        ExpectDisjointCoverOf(c.input, cover);
    }
}

TEST(DisjointCover, ManyRandomRectanglesEndDisjointAndCovered) {
    // A fixed seed makes the 200 random inputs the same on every run, so a failure can be
    // reproduced.
    srandom(7);
    for (int trial = 0; trial < 200; ++trial) {
        // Up to 59 rectangles with sides under 40 in a field about 460 by 470 pixels: dense enough
        // that many overlap and merges chain into one another.
        const Rects input = RandomRects(60, 460, 470, 40);
        ExpectDisjointCoverOf(input, DisjointCover(input));
    }
}

// Every pixel of the union lies in exactly one piece, and no piece reaches outside it.
void ExpectExactPiecesOf(const Rects& input, const Rects& pieces) {
    // Pieces must be non-empty and pairwise disjoint; the pixel scan below then checks that they
    // fill the union.
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_FALSE(pieces[i].IsEmpty()) << "piece " << i;
        for (size_t j = i + 1; j < pieces.size(); ++j)
            EXPECT_FALSE(pieces[i].Intersects(pieces[j])) << "pieces " << i << " and " << j;
    }
    // area becomes the bounding box of the non-empty inputs; the any flag makes the first such
    // input seed it instead of folding in a default-constructed rectangle.
    TRect<int> area;
    bool any = false;
    for (const TRect<int>& r : input) {
        if (r.IsEmpty())
            continue;
        area = any ? Bounds(area, r) : r;
        any = true;
    }
    // With no non-empty input there is no union, so no piece may exist.
    if (!any) {
        EXPECT_TRUE(pieces.empty());
        return;
    }
    int wrong = 0;
    // The scan runs one pixel past the bounding box on every side (from area.y - 1 through area.y
    // + area.height inclusive), so a piece that leaks just outside is caught too.
    for (int y = area.y - 1; y <= area.y + area.height; ++y)
        for (int x = area.x - 1; x <= area.x + area.width; ++x) {
            int inInput = 0;
            // inInput may exceed 1 where inputs overlap. A pixel is right only when it lies in
            // exactly one piece if any input holds it, and in none otherwise; the comparison turns
            // inInput > 0 into 1 or 0.
            for (const TRect<int>& r : input) inInput += r.Contains(x, y);
            int inPieces = 0;
            for (const TRect<int>& p : pieces) inPieces += p.Contains(x, y);
            // Only the first wrong pixel is reported in detail; later ones are just counted, so a
            // bad result cannot flood the log.
            if (inPieces != (inInput > 0) && wrong++ == 0)
                ADD_FAILURE() << "pixel " << x << "," << y << " is in " << inInput
                              << " rectangles and " << inPieces << " pieces";
        }
    EXPECT_EQ(wrong, 0) << "pixels wrong";
    // A piece equal to its intersection with the bounding box lies wholly inside it.
    for (const TRect<int>& p : pieces)
        EXPECT_EQ(p.Intersection(area), p) << "a piece outside the rectangles";
}

// Identical rectangles and an inner one after its outer one must leave a single piece, and a
// negative width counts as empty like a zero one.
TEST(DisjointPieces, CoverExactlyTheUnion) {
    const struct {
        const char* name;
        Rects input;
        Rects expected;  // when the pieces are known; else only the cover is checked
    } cases[] = {
        {"nothing", {}, {}},
        {"apart", {{0, 0, 10, 10}, {20, 0, 10, 10}}, {{0, 0, 10, 10}, {20, 0, 10, 10}}},
        {"touching edges", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 10, 10}, {10, 0, 10, 10}}},
        {"identical", {{3, 4, 10, 10}, {3, 4, 10, 10}}, {{3, 4, 10, 10}}},
        {"inner after outer", {{0, 0, 20, 20}, {5, 5, 5, 5}}, {{0, 0, 20, 20}}},
        {"inner before outer", {{5, 5, 5, 5}, {0, 0, 20, 20}}, {}},
        {"crossing", {{0, 8, 30, 4}, {12, 0, 6, 20}}, {}},
        {"corner overlap", {{0, 0, 10, 10}, {5, 5, 10, 10}}, {}},
        {"a chain", {{0, 0, 10, 10}, {5, 5, 10, 10}, {12, 12, 10, 10}}, {}},
        // The last overlaps two earlier pieces, and a piece cut from the first of them.
        {"over earlier pieces", {{0, 0, 10, 10}, {5, 5, 10, 10}, {-2, 3, 20, 4}}, {}},
        {"negative coordinates", {{-10, -10, 8, 8}, {-5, -5, 8, 8}}, {}},
        {"empty ones dropped",
         {{0, 0, 0, 10}, {3, 3, 10, 0}, {1, 1, 2, 2}, {5, 5, -3, 4}},
         {{1, 1, 2, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Rects pieces = DisjointPieces(c.input);
        ExpectExactPiecesOf(c.input, pieces);
        // An empty expected list leaves the pieces unpinned, except for the empty input, where no
        // pieces is the answer; cases such as crossing or inner before outer are judged by
        // ExpectExactPiecesOf alone.
        if (!c.expected.empty() || c.input.empty()) {
            EXPECT_EQ(pieces, c.expected);
        }
    }
}

TEST(DisjointPieces, ManyRandomRectanglesGiveExactPieces) {
    srandom(11);
    for (int trial = 0; trial < 300; ++trial) {
        SCOPED_TRACE(trial);
        // Corners shifted by -8 into [-8, 32) bring in negative coordinates; at most 11 small
        // rectangles keep the pixel-by-pixel check cheap across 300 trials.
        const Rects input = RandomRects(12, 40, 40, 18, -8);
        ExpectExactPiecesOf(input, DisjointPieces(input));
    }
}

// Bounds runs from the smaller left and top to the larger right and bottom. In the first case
// right is 20 + 5 = 25 and bottom is 5 + 20 = 25; the second runs from x -5 to 1 (width 6) and
// from y 0 to 5.
TEST(Bounds, HoldsBothRectangles) {
    EXPECT_EQ(Bounds({0, 0, 10, 10}, {20, 5, 5, 20}), TRect<int>(0, 0, 25, 25));
    EXPECT_EQ(Bounds({-5, 3, 2, 2}, {0, 0, 1, 1}), TRect<int>(-5, 0, 6, 5));
}

// The spare counts pixels of the joined box that neither rectangle covers. The neighbours' 22x10
// box holds 220 pixels, 200 of them theirs, so 20 are spare: they join at 20 and stay apart at 19.
// The sprite moved by one pixel fills its 21x20 box, so it joins even at 0.
TEST(JoinNearby, JoinsOnlyWhatCostsFewSparePixels) {
    const struct {
        const char* name;
        Rects input;
        long spare;
        Rects expected;
    } cases[] = {
        {"nothing", {}, 100, {}},
        {"a sprite moved by a pixel", {{10, 10, 20, 20}, {11, 10, 20, 20}}, 0, {{10, 10, 21, 20}}},
        {"neighbours within the spare", {{0, 0, 10, 10}, {12, 0, 10, 10}}, 20, {{0, 0, 22, 10}}},
        {"neighbours beyond it",
         {{0, 0, 10, 10}, {12, 0, 10, 10}},
         19,
         {{0, 0, 10, 10}, {12, 0, 10, 10}}},
        {"far apart",
         {{0, 0, 10, 10}, {300, 300, 10, 10}},
         1000,
         {{0, 0, 10, 10}, {300, 300, 10, 10}}},
        // The first two join; their box then reaches the third.
        {"a joined box joins again",
         {{0, 0, 10, 10}, {10, 0, 10, 10}, {0, 10, 20, 10}},
         0,
         {{0, 0, 20, 20}}},
        {"empty ones dropped", {{5, 5, 0, 10}, {1, 1, 2, 2}}, 100, {{1, 1, 2, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The output is compared as a vector, so its order must match as well as its contents.
        EXPECT_EQ(JoinNearby(c.input, c.spare), c.expected);
    }
}

TEST(JoinNearby, NeverLosesAPixel) {
    srandom(11);
    for (int trial = 0; trial < 200; ++trial) {
        // Up to 29 rectangles in a 200 by 200 field, joined with a spare of 500 pixels.
        const Rects input = RandomRects(30, 200, 200, 30);
        const Rects joined = JoinNearby(input, 500);
        // Joining can only lower the count, and each non-empty input must end up whole inside one
        // output rectangle.
        EXPECT_LE(joined.size(), input.size());
        for (const TRect<int>& r : input) {
            if (!r.IsEmpty()) {
                EXPECT_TRUE(Covers(joined, r));
            }
        }
    }
}

}  // namespace
}  // namespace Vela
