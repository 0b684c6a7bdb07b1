// The pirate's mouth timing, and the bonus level's digging rules.
#include "BoardTestSupport.h"
#include "game/board/Pirate.h"

using namespace Vela;

// Play(4) starts mouth sequence 4; updates are counted until talking clears, with 1000 as a cap if
// it never does.
TEST(Pirate, MouthSequenceEndsAfterItsDurations) {
    FakeGameApp app;
    Pirate pirate(&app);
    pirate.Play(4);
    int updates = 0;
    while (pirate.talking && updates < 1000) {
        pirate.Update();
        ++updates;
    }
    // The sum of the sequence's durations: 110 updates.
    EXPECT_EQ(updates, 1 + 5 + 41 + 17 + 5 + 13 + 6 + 11 + 11);
    EXPECT_EQ(pirate.CurrentMouth(), 0);
    pirate.Play(99);  // no such sequence: nothing plays
    EXPECT_FALSE(pirate.talking);
}

TEST(Pirate, FadesInOverAHundredUpdatesAndTheEyeWaits) {
    FakeGameApp app;
    Pirate pirate(&app);
    // Fixes the C library's random numbers, so the eye's timing repeats from run to run.
    srandom(1);
    // After 281 updates the eye has still not glowed, and the fade has reached exactly 1.
    for (int i = 0; i < 281; ++i) {
        pirate.Update();
        EXPECT_FALSE(pirate.eyeGlow);
    }
    EXPECT_EQ(pirate.fade, 1.0);
}

namespace {

struct BonusLevel : BoardFixture {
    void SetUp() override {
        MakeBoard(2, 51);
        board->level = 9;
        board->DoNextLevel();
        ASSERT_TRUE(board->bonusLevel);
    }
    // Clicks inside square (c, r), 10 pixels in from its corner: for (4, 4) that is x = 5 + 5 * 42
    // + 10 = 225, y = 18 + 5 * 42 + 10 = 238.
    void Dig(int c, int r) { board->MouseDown(5 + (c + 1) * 42 + 10, 18 + (r + 1) * 42 + 10, 1); }
};

}  // namespace

TEST_F(BonusLevel, FirstDigNeverLosesAndPlacesFourteenGraves) {
    // SetUp is called again for each seed, so every seed starts on a fresh bonus level.
    for (unsigned seed = 1; seed <= 50; ++seed) {
        srandom(seed);
        SetUp();
        Dig(4, 4);
        int graves = 0, chests = 0;
        for (auto& column : board->bonusGrid)
            for (int cell : column) {
                // -3 marks a grave and -2 the chest; the first dug square must hold a count from 0
                // to 8.
                graves += cell == -3;
                chests += cell == -2;
            }
        EXPECT_EQ(graves, 14);
        EXPECT_EQ(chests, 1);
        EXPECT_EQ(board->bonusState, 0);
        EXPECT_GE(board->bonusGrid[4][4], 0);
        EXPECT_LE(board->bonusGrid[4][4], 8);
    }
}

TEST_F(BonusLevel, ChestWinsItsPointsAtUpdateFifty) {
    Dig(0, 0);
    Dig(board->treasureCol, board->treasureRow);
    ASSERT_EQ(board->bonusState, 1);
    // 49 updates after the chest is found, no points yet; the 50th gives the 200.
    Step(49);
    EXPECT_EQ(board->score, 0);
    Dig(1, 1);  // too early to go on
    EXPECT_TRUE(board->bonusLevel);
    Step(1);
    EXPECT_EQ(board->score, 200);
    EXPECT_EQ(board->treasuresFound, 1);
    Dig(1, 1);
    EXPECT_FALSE(board->bonusLevel);
    // The bonus level was level 10, so going on leads to 11.
    EXPECT_EQ(board->level, 11);
}
