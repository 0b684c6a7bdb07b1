// The composed sea (backdrop and grid drawn once) must give exactly the pixels of the
// layers drawn one by one, whatever the water's animations do between them.
#include <memory>
#include <vector>

#include "DrawFixture.h"
#include "game/board/BoardDrawLayers.h"
#include "graphics/DDImage.h"
#include "graphics/Graphics.h"

namespace Vela {
namespace {

using namespace BoardLayers;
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
