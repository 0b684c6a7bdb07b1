// The player's turn: turning, sailing and wakes, whirlpools, broadsides and the
// line-of-fire queries.
#include "BoardTestSupport.h"

using namespace Vela;

namespace {

// Open sea for most tests, 11 rows of 11 squares: the ship S stands on the middle square, column 5
// row 5, and an r sits far off at column 10 row 9.
const std::vector<std::string> kOpenSea = {
    ". . . . . . . . . . .", ". . . . . . . . . . .", ". . . . . . . . . . .",
    ". . . . . . . . . . .", ". . . . . . . . . . .", ". . . . . S . . . . .",
    ". . . . . . . . . . .", ". . . . . . . . . . .", ". . . . . . . . . . .",
    ". . . . . . . . . . r", ". . . . . . . . . . .",
};

struct BoardPlayer : BoardFixture {
    // Every test starts from this open sea with the next update an even one; the tests that
    // Step(1) or Step(2) after a move rely on that parity.
    void SetUp() override {
        MakeBoard(2, 3);
        SetSea(*board, kOpenSea);
        AlignToOdd();
    }

    // Runs even updates only (two updates each) and returns the headings seen.
    std::vector<int> HeadingsWhileTurning() {
        // The cap of 40 headings ends the loop even if a turn never finishes. The heading is
        // recorded after each step, so the last entry is taken on the update that leaves
        // PHASE_TURNING and repeats the target heading.
        std::vector<int> seen;
        while (board->phase == PHASE_TURNING && seen.size() < 40) {
            Step(2);
            seen.push_back(board->shipHeading);
        }
        return seen;
    }
};

}  // namespace

// Headings are sixteenths with 0 north, 4 east, 8 south and 12 west. From east to west both ways
// are eight sixteenths long, and the tie goes counter-clockwise: 4 to 3, 2, 1, 0, 15, 14, 13, 12.
TEST_F(BoardPlayer, HalfTurnGoesCounterClockwiseInEightUpdates) {
    board->StartMove(-1, 0, 5);
    EXPECT_EQ(board->phase, PHASE_TURNING);
    EXPECT_EQ(board->shipTargetHeading, 12);
    // The move's sound is panned at the target column, 5 here.
    EXPECT_EQ(app.sounds.back(), std::make_pair(int(SOUND_MOVEGOOD), Board::GetPanAt(5)));
    std::vector<int> seen = HeadingsWhileTurning();
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 1, 0, 15, 14, 13, 12, 12}));
    EXPECT_EQ(board->phase, PHASE_SAILING);
}

TEST_F(BoardPlayer, MoveStraightAheadSailsOnTheFirstEvenUpdate) {
    board->StartMove(1, 0, 5);
    // East is heading 4, the start heading, so no turning is needed and the phase changes at once.
    Step(1);  // even: the heading is already right
    EXPECT_EQ(board->phase, PHASE_SAILING);
    Step(1);  // odd: the ship waits
    EXPECT_EQ(board->shipStep, 0);
    Step(1);
    // The ship advances 3 pixels on each even update.
    EXPECT_EQ(board->shipStep, 3);
}

// Each case is a start heading, a move direction and the headings seen. 4 to 6 is two clockwise;
// 14 to 2 is four clockwise rather than twelve back; 2 to 14 is four counter-clockwise; 0 to 8 is
// a half turn and goes counter-clockwise as from east to west.
TEST_F(BoardPlayer, TurnsTheShorterWay) {
    struct Case {
        int from, dx, dy;
        std::vector<int> headings;
    };
    const Case cases[] = {
        {4, 1, 1, {5, 6, 6}},
        {14, 1, -1, {15, 0, 1, 2, 2}},
        {2, -1, -1, {1, 0, 15, 14, 14}},
        {0, 0, 1, {15, 14, 13, 12, 11, 10, 9, 8, 8}},
    };
    for (const Case& c : cases) {
        // The third argument of SetSea sets the start heading.
        SetSea(*board, kOpenSea, c.from);
        board->StartMove(c.dx, c.dy, 5);
        EXPECT_EQ(HeadingsWhileTurning(), c.headings) << "from " << c.from;
    }
}

TEST_F(BoardPlayer, SailingTakesFourteenStepsWithWakesEverySixPixels) {
    app.AddTestAnims();
    // One frame of 1000 ticks keeps every wake alive for the whole sail, so all of them are still
    // in board->anims when they are counted.
    app.anims["WAKE"].frames.assign(1, AnimFrame{0, 0, 8, 8, 1000});
    board->StartMove(1, 0, 5);
    Step(2);
    ASSERT_EQ(board->phase, PHASE_SAILING);
    std::vector<int> steps;
    // A square is 42 pixels wide, as the 210 of column 5 shows, so 3 pixels an even update take 14
    // steps; the column only changes on the following update.
    while (board->shipStep < 42) {
        Step(2);
        steps.push_back(board->shipStep);
    }
    EXPECT_EQ(steps.size(), 14u);
    int wakes = 0;
    std::vector<int> wakeX;
    for (const AnimInstance& a : board->anims)
        if (a.anim == &app.anims["WAKE"]) {
            ++wakes;
            wakeX.push_back(a.x);
        }
    // One pair of wakes every six pixels, at steps 0, 6, ..., 36, is seven pairs, 14 wakes;
    // wakeX[12] is the first of the seventh pair, at step 36.
    EXPECT_EQ(wakes, 14);
    // Each pair at step s is at x = 210 + (s - 8) and (s - 9), plus the anchor's 20.
    EXPECT_EQ(wakeX[0], 210 - 8 + 20);
    EXPECT_EQ(wakeX[1], 210 - 9 + 20);
    EXPECT_EQ(wakeX[12], 210 + 36 - 8 + 20);
    EXPECT_EQ(board->shipCol, 5);
    Step(2);  // the arrival update
    EXPECT_EQ(board->shipCol, 6);
    EXPECT_EQ(board->shipStep, 0);
    EXPECT_EQ(board->phase, PHASE_ENEMY_TURN);
}

TEST_F(BoardPlayer, RefusedMovesChangeNothing) {
    // The three squares above the ship, columns 4 to 6 of row 4, hold #, x and r; all three refuse
    // a move, while the open square below to the right is allowed.
    SetSea(*board, {
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . # x r . . . .",
                       ". . . . . S . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       "S . . . . . . . . . .",
                   });
    EXPECT_FALSE(board->CanMoveTo(4, 4));
    EXPECT_FALSE(board->CanMoveTo(5, 4));
    EXPECT_FALSE(board->CanMoveTo(6, 4));
    EXPECT_TRUE(board->CanMoveTo(6, 6));
    // Both the position and the destination are set, so the ship stands at the middle square
    // whichever S the sea placed it on.
    board->shipCol = board->shipDestCol = 5;
    board->shipRow = board->shipDestRow = 5;
    // The click point is 20 pixels into square (4, 4) after a 12-pixel vertical offset; adding 42
    // each time clicks the next two squares along the row.
    int x = Board::GetXAt(4) + 20, y = Board::GetYAt(4) + 12 + 20;
    board->MouseDown(x, y, 1);
    board->MouseDown(x + 42, y, 1);
    board->MouseDown(x + 84, y, 1);
    EXPECT_EQ(board->phase, PHASE_PLAYER);
    // A refused click plays no sound at all and leaves the turn with the player.
    EXPECT_TRUE(app.sounds.empty());
}

TEST_F(BoardPlayer, ActiveWhirlpoolCarriesTheShipToASafeSquare) {
    // The ship at (1, 9) moves down-left onto the active whirlpool @ at (0, 10), heading 10.
    SetSea(*board, {
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . r . .",
                       ". . . . . . . . . . .",
                       ". S . . . . . . . . .",
                       "@ . . . . . . . . . .",
                   });
    board->StartMove(-1, 1, 1);
    // StepUntil returns how many updates passed, so a positive count means the phase was reached
    // by updating.
    ASSERT_GT(StepUntil([&] { return board->phase == PHASE_WHIRL_IN; }), 0);
    EXPECT_EQ(board->shipCol, 0);
    EXPECT_EQ(board->shipRow, 10);
    EXPECT_EQ(app.sounds.back(), std::make_pair(int(SOUND_WHIRLOUT), 200));
    // The heading turns clockwise 10 to 11, 12, 13, 14, 15, 0, and every step and frame takes two
    // updates: 2 * (6 + 30) = 72.
    int updates = StepUntil([&] { return board->phase == PHASE_WHIRL_OUT; });
    // heading 10 -> 0 in six even updates, then 30 frames.
    EXPECT_EQ(updates, 2 * (6 + 30));
    EXPECT_EQ(board->shipFrame, 30);
    EXPECT_EQ(board->shipHeading, 0);
    EXPECT_EQ(app.sounds.back().first, SOUND_WHIRLIN);
    // By the end of the spin the ship has been moved off the whirlpool square.
    EXPECT_FALSE(board->shipCol == 0 && board->shipRow == 10);
    updates = StepUntil([&] { return board->phase == PHASE_ENEMY_TURN; });
    // 30 frames down, twelve sixteenths counter-clockwise to east, then the hand-over.
    EXPECT_EQ(updates, 2 * (30 + 12 + 1));
    EXPECT_EQ(board->shipHeading, 4);
}

TEST_F(BoardPlayer, InactiveWhirlpoolLetsTheEnemiesMove) {
    // The o at (0, 0) is a whirlpool that does not carry the ship: it stays on that square and the
    // enemies' turn follows.
    SetSea(*board, {
                       "o . . . . . . . . . .",
                       ". S . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . r .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                   });
    board->StartMove(-1, -1, 1);
    ASSERT_GT(StepUntil([&] { return board->phase == PHASE_ENEMY_TURN; }), 0);
    EXPECT_EQ(board->shipCol, 0);
    EXPECT_EQ(board->shipRow, 0);
}

TEST_F(BoardPlayer, BroadsideSidesFollowTheHeading) {
    struct Case {
        int heading;
        int a[2];
        int b[2];
    };
    // The sides are the two squares at right angles to the heading: north or south fire west and
    // east, east fires north and south, and the diagonals 2 and 6 fire along the other diagonal.
    const Case cases[] = {
        {0, {4, 5}, {6, 5}}, {8, {4, 5}, {6, 5}}, {4, {5, 4}, {5, 6}},
        {2, {4, 4}, {6, 6}}, {6, {4, 6}, {6, 4}},
    };
    for (const Case& c : cases) {
        SetSea(*board, kOpenSea, c.heading);
        board->PrepareCannons();
        ASSERT_EQ(board->projectiles.size(), 2u) << c.heading;
        EXPECT_EQ(board->projectiles[0]->col, c.a[0]);
        EXPECT_EQ(board->projectiles[0]->row, c.a[1]);
        EXPECT_EQ(board->projectiles[1]->col, c.b[0]);
        EXPECT_EQ(board->projectiles[1]->row, c.b[1]);
        EXPECT_EQ(board->projectiles[0]->range, 3);
        EXPECT_EQ(board->projectiles[0]->height, -7);
        EXPECT_EQ(board->phase, PHASE_SHIP_FIRE);
        int da = board->projectiles[0]->dCol, db = board->projectiles[0]->dRow;
        // shipGuns is indexed by the first ball's column and row direction plus one, and that gun
        // starts at 14.
        EXPECT_EQ(board->shipGuns[da + 1][db + 1], 14);
    }
}

TEST_F(BoardPlayer, BroadsideLengthsStopAtIslandsAndTheEdge) {
    // With the ship at column 0 heading north, the west side is off the board, so one ball flies
    // east and is stopped by the island at column 2 after one square.
    SetSea(*board,
           {
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               "S . # . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
           },
           0);
    board->PrepareCannons();
    ASSERT_EQ(board->projectiles.size(), 1u);
    EXPECT_EQ(board->projectiles[0]->range, 1);
    EXPECT_EQ(board->projectiles[0]->height, 0);
    EXPECT_EQ(app.sounds.back(), std::make_pair(int(SOUND_BOOM), 200));
}

TEST_F(BoardPlayer, BlockedBroadsideStillPassesTheTurn) {
    // Heading east, both side squares (5, 4) and (5, 6) are islands: nothing is launched and no
    // boom plays, yet one update still hands the turn to the enemies.
    SetSea(*board,
           {
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . # . . . . .",
               ". . . . . S . . . . .",
               ". . . . . # . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . r",
               ". . . . . . . . . . .",
           },
           4);
    board->PrepareCannons();
    EXPECT_TRUE(board->projectiles.empty());
    EXPECT_EQ(board->phase, PHASE_SHIP_FIRE);
    EXPECT_EQ(app.CountSound(SOUND_BOOM), 0);
    Step(1);
    EXPECT_EQ(board->phase, PHASE_ENEMY_TURN);
}

TEST_F(BoardPlayer, LineOfFireQueries) {
    // Row 5 holds an island at column 3, the ship at 5, r at 7 and x at 8; CanShootAt takes the
    // shooter's square, its heading, the target square and a range.
    SetSea(*board,
           {
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . # . S . r x . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
           },
           0);
    EXPECT_TRUE(board->CanShootAt(5, 5, 0, 4, 5, 3));
    EXPECT_FALSE(board->CanShootAt(5, 5, 0, 2, 5, 3));  // beyond the island
    EXPECT_TRUE(board->CanShootAt(5, 5, 0, 8, 5, 3));   // ships and wrecks do not stop it
    // Column 8 is three squares away, beyond a range of 2.
    EXPECT_FALSE(board->CanShootAt(5, 5, 0, 8, 5, 2));
    EXPECT_FALSE(board->CanShootAt(5, 5, 0, 5, 4, 3));
    EXPECT_TRUE(board->CanShootAt(5, 5, 4, 5, 2, 3));
    EXPECT_FALSE(board->CanShootAt(5, 5, 3, 4, 5, 3));  // odd heading: no sides

    // CannonLife counts the squares a ball crosses on that side before it stops, 0 when the square
    // is not on a side.
    EXPECT_EQ(board->CannonLife(5, 5, 0, 4, 5), 1);  // island behind the first square
    EXPECT_EQ(board->CannonLife(5, 5, 0, 6, 5), 2);  // the ball stops at the pirate
    EXPECT_EQ(board->CannonLife(5, 5, 0, 5, 4), 0);  // not a side
    EXPECT_EQ(board->CannonLife(5, 5, 4, 5, 4), 3);
    EXPECT_EQ(board->CannonLife(5, 5, 2, 6, 6), 3);
    EXPECT_EQ(board->CannonLife(5, 5, 6, 6, 4), 3);
    EXPECT_EQ(board->CannonLife(5, 5, 6, 6, 6), 0);
    // From (1, 1) the diagonal reaches (0, 0) and then the board's edge, so one square.
    EXPECT_EQ(board->CannonLife(1, 1, 2, 0, 0), 1);
}
