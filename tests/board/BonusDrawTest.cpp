// The bonus level's picture: reference frames of a dig in progress, a win and a
// loss, and the pieces that change with time (the chest, the missed chest, the
// hidden extra-life banner).
#include <algorithm>

#include "DrawFixture.h"

namespace Vela {
namespace {

constexpr int kUndug = -1, kChest = -2, kGrave = -3;

struct BonusDraw : DrawFixture {
    void SetUp() override {
        DrawFixture::SetUp();
        MakeDrawnBoard(2, 40);
        board->level = 9;
        board->DoNextLevel();
        ASSERT_TRUE(board->bonusLevel);
        board->DeleteAnims();
    }

    void Dig(int c, int r) {
        board->MouseDown(Board::GetXAt(c + 1) + 20, Board::GetYAt(r + 1) + 12 + 20, 1);
    }

    // Graves along a diagonal band and the chest in the lower right: a field whose
    // digs show a spread of counts.
    void LayField() {
        for (auto& column : board->bonusGrid)
            std::fill(std::begin(column), std::end(column), kUndug);
        const int graves[][2] = {{1, 2}, {2, 2}, {3, 4}, {5, 1}, {6, 5},
                                 {2, 6}, {7, 3}, {0, 8}, {4, 7}};
        for (const auto& g : graves) board->bonusGrid[g[0]][g[1]] = kGrave;
        board->bonusGrid[7][7] = kChest;
        board->treasureCol = board->treasureRow = 7;
        board->bonusGenerated = true;
    }

    static TRect<int> FieldSquare(int c, int r) { return SquareOnScreen(c + 1, r + 1); }
};

TEST_F(BonusDraw, MidDig) {
    LayField();
    for (auto [c, r] : {std::pair{1, 1}, {2, 1}, {0, 0}, {4, 4}, {2, 3}, {3, 3}, {6, 2}, {5, 5}})
        Dig(c, r);
    ASSERT_EQ(board->bonusState, 0);
    ASSERT_EQ(board->bonusGrid[2][3], 3);
    board->updateCnt += 3;
    Render();
    EXPECT_TRUE(MatchesReference(screen, "bonus_mid_dig"));
}

TEST_F(BonusDraw, Won) {
    LayField();
    Dig(5, 5);
    Dig(7, 7);
    ASSERT_EQ(board->bonusState, 1);
    Step(70);  // past the chest opening and the rising 200
    Render();
    EXPECT_TRUE(MatchesReference(screen, "bonus_won"));
}

TEST_F(BonusDraw, Lost) {
    LayField();
    Dig(5, 5);
    Dig(6, 5);
    ASSERT_EQ(board->bonusState, 2);
    Step(60);  // the ghost rises, the missed chest is half faded in
    Render();
    EXPECT_TRUE(MatchesReference(screen, "bonus_lost"));
}

TEST_F(BonusDraw, TheChestOpensAfterFiftyUpdates) {
    LayField();
    Dig(7, 7);
    board->DeleteAnims();
    Picture closed = Render();
    board->updateCnt = board->bonusWonTick + 49;
    EXPECT_EQ(Differing(closed, Render(), FieldSquare(7, 7)), 0);
    board->updateCnt = board->bonusWonTick + 50;
    EXPECT_GT(Differing(closed, Render(), FieldSquare(7, 7)), 50);
}

TEST_F(BonusDraw, TheMissedChestFadesIn) {
    LayField();
    board->bonusGrid[7][7] = kUndug;  // no chest anywhere
    board->bonusState = 2;
    board->bonusLostTick = board->updateCnt;
    Picture without = Render();
    board->bonusGrid[7][7] = kChest;
    EXPECT_EQ(Differing(without, Render(), FieldSquare(7, 7)), 0)
        << "invisible when the grave is dug";
    board->updateCnt = board->bonusLostTick + 100;
    int faint = Differing(without, Render(), FieldSquare(7, 7));
    board->updateCnt = board->bonusLostTick + 300;
    Picture full = Render();
    EXPECT_GT(faint, 0);
    EXPECT_GT(Differing(without, full, FieldSquare(7, 7)), 0);
    board->updateCnt = board->bonusLostTick + 900;
    EXPECT_EQ(Differing(full, Render()), 0) << "fully shown from 300 updates on";
    board->bonusState = 0;
    EXPECT_EQ(Differing(without, Render(), FieldSquare(7, 7)), 0) << "hidden while digging";
}

TEST_F(BonusDraw, AnExtraLifeShowsNoBanner) {
    LayField();
    Dig(7, 7);
    board->DeleteAnims();
    Picture plain = Render();
    board->extraLifeTimer = 100;
    EXPECT_EQ(Differing(plain, Render()), 0);
}

}  // namespace
}  // namespace Vela
