// The rules' state as one value: a copy of a board's sea equals it and is a game of its
// own, and the same seed played the same way gives equal seas.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "BoardTestSupport.h"

namespace Vela {
namespace {

using SeaValue = BoardFixture;

// A board of that seed after a few turns of broadsides, as a plain value.
Sea PlayedSea(unsigned seed, int turns) {
    FakeGameApp app;
    app.skillLevel = 2;
    srandom(seed);
    Board board(&app);
    app.board = &board;
    for (int i = 0; i < 2000 && turns > 0; ++i) {
        if (board.phase == PHASE_PLAYER && !board.shipSunk) {
            board.PrepareCannons();
            --turns;
        }
        board.Update();
    }
    app.board = nullptr;
    return board;
}

TEST_F(SeaValue, ACopyEqualsTheBoardAndIsAGameOfItsOwn) {
    MakeBoard(2, 11);
    Step(40);
    ASSERT_FALSE(board->enemies.empty());
    Sea copy = *board;
    EXPECT_TRUE(copy == *board);
    EXPECT_NE(copy.enemies[0], board->enemies[0]) << "the ships are copied, not shared";

    const int col = board->enemies[0]->col;
    copy.enemies[0]->col = col + 1;
    EXPECT_FALSE(copy == *board);
    EXPECT_EQ(board->enemies[0]->col, col);

    copy = *board;
    EXPECT_TRUE(copy == *board);
}

TEST(SeaValues, TheSameSeedPlayedTheSameWayGivesEqualSeas) {
    const Sea first = PlayedSea(5, 3);
    EXPECT_TRUE(PlayedSea(5, 3) == first);
    EXPECT_FALSE(PlayedSea(6, 3) == first);
    EXPECT_FALSE(PlayedSea(5, 2) == first);
}

// Each kind of difference the rules can make shows in ==.
TEST(SeaValues, EveryPartOfTheStateCounts) {
    const Sea base = PlayedSea(9, 1);
    struct Case {
        const char* what;
        void (*change)(Sea&);
    };
    const Case cases[] = {
        {"score", [](Sea& s) { s.score += 10; }},
        {"phase", [](Sea& s) { s.phase = PHASE_GAME_OVER; }},
        {"island", [](Sea& s) { s.islands[3][3] ^= 1; }},
        {"wreck", [](Sea& s) { s.wrecks[2][7] ^= 1; }},
        {"enemy gone",
         [](Sea& s) {
             delete s.enemies.back();
             s.enemies.pop_back();
         }},
        {"whirlpool", [](Sea& s) { s.whirlpools[0]->active = !s.whirlpools[0]->active; }},
        {"cannonball", [](Sea& s) { s.projectiles.push_back(new Projectile); }},
        {"bonus grid", [](Sea& s) { s.bonusGrid[4][4] = 7; }},
        {"chance", [](Sea& s) { s.randomState = 1; }},
    };
    for (const Case& c : cases) {
        Sea changed = base;
        ASSERT_TRUE(changed == base);
        c.change(changed);
        EXPECT_FALSE(changed == base) << c.what;
    }
}

}  // namespace
}  // namespace Vela
