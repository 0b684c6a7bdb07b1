// The composed sea (backdrop and grid drawn once) must give exactly the pixels of the
// layers drawn one by one, whatever the water's animations do between them; and the
// cover of the animations' rectangles it redraws must overlap nowhere, or the grid would
// be blended twice there.
#include <cstdlib>
#include <memory>
#include <vector>

#include "DrawFixture.h"
#include "game/board/BoardDrawLayers.h"
#include "graphics/DDImage.h"
#include "graphics/Graphics.h"

namespace Vela {
namespace {

using namespace BoardLayers;
using Rects = std::vector<TRect<int>>;

bool Covers(const Rects& cover, const TRect<int>& r) {
    for (const TRect<int>& c : cover)
        if (r.x >= c.x && r.y >= c.y && r.x + r.width <= c.x + c.width &&
            r.y + r.height <= c.y + c.height)
            return true;
    return false;
}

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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Rects cover = DisjointCover(c.input);
        EXPECT_EQ(cover.size(), c.expectedCount);
        ExpectDisjointCoverOf(c.input, cover);
    }
}

TEST(DisjointCover, ManyRandomRectanglesEndDisjointAndCovered) {
    srandom(7);
    for (int trial = 0; trial < 200; ++trial) {
        Rects input;
        const int count = static_cast<int>(random() % 60);
        for (int i = 0; i < count; ++i)
            input.emplace_back(static_cast<int>(random() % 460), static_cast<int>(random() % 470),
                               static_cast<int>(random() % 40), static_cast<int>(random() % 40));
        ExpectDisjointCoverOf(input, DisjointCover(input));
    }
}

struct ComposedSea : DrawFixture {
    // The sea under the ships, from the composed picture or layer by layer, into the
    // board's place on a black screen.
    Picture RenderSea(bool composed) {
        screen.Clear();
        Graphics g(&screen.ScreenImage());
        g.ClipRect(board->x, board->y, board->width, board->height);
        g.Translate(board->x, board->y);
        Graphics sea(g);
        sea.Translate(0, kSeaShift);
        ApplyFade(*board, &sea);
        if (composed) {
            DrawComposedSea(*board, ComposeSea(*board, board->seaCache), &g, &sea);
        } else {
            DrawBackdrop(*board, &g);
            DrawAnims(*board, &sea, true);
            DrawGrid(*board, &sea);
        }
        const uint32_t* p = screen.Pixels();
        return Picture(p, p + TestScreen::kWidth * TestScreen::kHeight);
    }
};

TEST_F(ComposedSea, GivesThePixelsOfTheLayersWhileTheWaterMoves) {
    MakeDrawnBoard(2, 11);
    ASSERT_NE(ComposeSea(*board, board->seaCache), nullptr) << "the game's art composes";
    Step(60);  // past the fade-in
    // Two blotches over each other and over a grid line, for a merged rectangle.
    board->DoBlotch(Board::GetXAt(3), Board::GetYAt(3));
    board->DoBlotch(Board::GetXAt(3) + 12, Board::GetYAt(3) + 9);
    int framesWithWater = 0;
    for (int frame = 0; frame < 40; ++frame) {
        SCOPED_TRACE(frame);
        Step(7);
        framesWithWater += !AnimBounds(*board, true).empty();
        const Picture composed = RenderSea(true);
        EXPECT_EQ(Differing(composed, RenderSea(false)), 0);
    }
    EXPECT_GT(framesWithWater, 30) << "the water's animations ran while the frames were taken";
}

}  // namespace
}  // namespace Vela
