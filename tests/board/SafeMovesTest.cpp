// Safe moves: which moves certainly lose the ship, worked out by rehearsing them with the
// board's own rules over every outcome of chance, and the refusal that follows.
#include <algorithm>
#include <set>

#include "BoardTestSupport.h"
#include "framework/widgets/WidgetManager.h"

using namespace Vela;

namespace {

using Move = std::pair<int, int>;  // (dx, dy)

struct SafeMoves : BoardFixture {
    void SetUp() override {
        MakeBoard(2, 5);
        board->level = 3;
        app.AddTestAnims();
    }

    // The moves of the ship's eight that it may make and that certainly lose it.
    std::set<Move> CertainLosses() {
        std::set<Move> losses;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const int c = board->shipCol + dx, r = board->shipRow + dy;
                if ((dx == 0 && dy == 0) || !Board::OnBoard(c, r) || !board->CanMoveTo(c, r))
                    continue;
                if (board->CertainlyLoses(dx, dy, false, nullptr))
                    losses.insert({dx, dy});
            }
        return losses;
    }
};

struct Position {
    const char* name;
    std::vector<std::string> sea;
    std::set<Move> losses;
};

const Position kPositions[] = {
    // A red pirate steps straight at the ship: every square beside it is lost.
    {"a pirate beside the ship",
     {". . . . . . . . . . .", ". . . . . . . . . . .", ". . . . . . . . . . .",
      ". . . . . . . . . . .", ". . . . . . . . . . .", ". . . . . S r . . . .",
      ". . . . . . . . . . .", ". . . . . . . . . . .", ". . . . . . . . . . .",
      ". . . . . . . . . . .", ". . . . . . . . . . ."},
     {{0, -1}, {1, -1}, {0, 1}, {1, 1}}},
    // Two pirates close in from either side: the square both step onto is lost too.
    {"two pirates converging",
     {". . . . . . . . . . .", ". . . . . . . . . . .", ". . . . . . . . . . .",
      ". . . . r . r . . . .", ". . . . . . . . . . .", ". . . . . S . . . . .",
      ". . . . . . . . . . .", ". . . . . . . . . . .", ". . . . . . . . . . .",
      ". . . . . . . . . . .", ". . . . . . . . . . ."},
     {{-1, -1}, {0, -1}, {1, -1}}},
    // A blue pirate that can only come out of its pocket south-east fires south-west along
    // (4,3), (3,4), (2,5): the island at (3,4) stops the ball, so (2,5) is in its shadow.
    {"an island shadow",
     {". . . # # # . . . . .", ". . . # b # . . . . .", ". . . # # . . . . . .",
      ". . . . . . . . . . .", ". . S # . . . . . . .", ". . . . . . . . . . .",
      ". . . . . . . . . . .", ". . . . . . . . . . .", ". . . . . . . . . . .",
      ". . . . . . . . . . .", ". . . . . . . . . . ."},
     {}},
    {"the same pirate with no island",
     {". . . # # # . . . . .", ". . . # b # . . . . .", ". . . # # . . . . . .",
      ". . . . . . . . . . .", ". . S . . . . . . . .", ". . . . . . . . . . .",
      ". . . . . . . . . . .", ". . . . . . . . . . .", ". . . . . . . . . . .",
      ". . . . . . . . . . .", ". . . . . . . . . . ."},
     {{1, 0}, {0, 1}}},
    {"the same pirate, the ship in its line",
     {". . . # # # . . . . .", ". . . # b # . . . . .", ". . . # # . . . . . .",
      ". . . S . . . . . . .", ". . . # . . . . . . .", ". . . . . . . . . . .",
      ". . . . . . . . . . .", ". . . . . . . . . . .", ". . . . . . . . . . .",
      ". . . . . . . . . . .", ". . . . . . . . . . ."},
     {{1, 0}}},
    // The sea monster may wander anywhere it can enter, staying put among them: a square
    // in its reach is lost only by chance, and nothing is refused.
    {"a sea monster's reach",
     {". . . . . . . . . . .", ". . . . . . . . . . .", ". . . . . . . . . . .",
      ". . . . . . . . . . .", ". . . . . . . . . . .", ". . . . . S . m . . .",
      ". . . . . . . . . . .", ". . . . . . . . . . .", ". . . . . . . . . . .",
      ". . . . . . . . . . .", ". . . . . . . . . . ."},
     {}},
    // Boxed in by islands, its one way out is still only one of its two choices.
    {"a sea monster boxed in, a pirate below",
     {". . . . . . . . . . .", ". . . . . . . . . . .", ". . . . . . . . . . .",
      ". . . . . . # # # . .", ". . . . . . # m # . .", ". . . . . S . # # . .",
      ". . . . r . . . . . .", ". . . . . . . . . . .", ". . . . . . . . . . .",
      ". . . . . . . . . . .", ". . . . . . . . . . ."},
     {{-1, 0}, {0, 1}}},
};

}  // namespace

TEST_F(SafeMoves, TheRefusedMovesAreExactlyTheCertainLosses) {
    for (const Position& position : kPositions) {
        SCOPED_TRACE(position.name);
        SetSea(*board, position.sea);
        const long before = random();
        srandom(11);
        const long expectedNext = random();
        srandom(11);
        EXPECT_EQ(CertainLosses(), position.losses);
        EXPECT_EQ(random(), expectedNext) << "a rehearsal draws nothing from the game's chance";
        srandom(static_cast<unsigned>(before));
    }
}

TEST_F(SafeMoves, EachLossIsReallyLostAndEachAllowedMoveCanBeSurvived) {
    // The rehearsal's verdicts, checked against the real game: a certain loss sinks the
    // ship on every seed tried; an allowed move survives on at least one.
    for (const Position& position : kPositions) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                SetSea(*board, position.sea);
                const int c = board->shipCol + dx, r = board->shipRow + dy;
                if ((dx == 0 && dy == 0) || !Board::OnBoard(c, r) || !board->CanMoveTo(c, r))
                    continue;
                SCOPED_TRACE(std::string(position.name) + " move " + std::to_string(dx) + "," +
                             std::to_string(dy));
                int sunk = 0;
                const int seeds = 24;
                for (unsigned seed = 1; seed <= seeds; ++seed) {
                    SetSea(*board, position.sea);
                    srandom(seed);
                    board->StartMove(dx, dy, c);
                    StepUntil([&] { return board->shipSunk || board->phase == PHASE_PLAYER; });
                    sunk += board->shipSunk ? 1 : 0;
                }
                if (position.losses.count({dx, dy}))
                    EXPECT_EQ(sunk, seeds);
                else
                    EXPECT_LT(sunk, seeds);
            }
    }
}

TEST_F(SafeMoves, ARefusedClickSoundsFlashesTheThreatsAndLeavesTheShip) {
    SetSea(*board, kPositions[1].sea);
    const int col = board->shipCol, row = board->shipRow;
    Click(col, row - 1);
    EXPECT_EQ(board->phase, PHASE_TURNING) << "safe moves are off by default";

    SetSea(*board, kPositions[1].sea);
    app.safeMoves = true;
    app.sounds.clear();
    Click(col, row - 1);
    EXPECT_EQ(board->phase, PHASE_PLAYER);
    EXPECT_EQ(board->shipCol, col);
    EXPECT_EQ(app.CountSound(SOUND_REFUSED), 1);
    EXPECT_EQ(app.CountSound(SOUND_MOVEGOOD), 0);
    std::vector<Board::Square> threats = board->threatSquares;
    std::sort(threats.begin(), threats.end(),
              [](auto a, auto b) { return a.col < b.col || (a.col == b.col && a.row < b.row); });
    EXPECT_EQ(threats, (std::vector<Board::Square>{{4, 3}, {6, 3}}));
    Step(Board::kThreatFlashUpdates);
    EXPECT_TRUE(board->threatSquares.empty()) << "the flash is short";

    // A move that may be survived goes ahead.
    Click(col, row + 1);
    EXPECT_EQ(board->phase, PHASE_TURNING);
}

TEST_F(SafeMoves, AHeldKeyIsRefusedOnceAndTheSafeKeyStillSails) {
    WidgetManager manager(nullptr);
    manager.AddWidget(board.get());
    SetSea(*board, kPositions[0].sea);
    app.safeMoves = true;
    app.sounds.clear();
    manager.keyDown[KEYCODE_DOWN] = true;  // south: beside the pirate
    Step(40);
    EXPECT_EQ(board->phase, PHASE_PLAYER);
    EXPECT_EQ(app.CountSound(SOUND_REFUSED), 1) << "not again at every poll";
    manager.keyDown[KEYCODE_DOWN] = false;
    manager.keyDown[KEYCODE_LEFT] = true;
    Step(4);
    EXPECT_NE(board->phase, PHASE_PLAYER);
    manager.RemoveWidget(board.get());
}

TEST_F(SafeMoves, NothingIsRefusedWhenEveryWayLeftLoses) {
    // Pirates on every side but one: that move and the broadside both lose.
    SetSea(*board, {
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . r r r . . . .",
                       ". . . . r S r . . . .",
                       ". . . . r . r . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                   });
    app.safeMoves = true;
    ASSERT_EQ(CertainLosses(), (std::set<Move>{{0, 1}}));
    ASSERT_TRUE(board->CertainlyLoses(0, 0, true, nullptr));
    Click(board->shipCol, board->shipRow + 1);
    EXPECT_EQ(board->phase, PHASE_TURNING);
    EXPECT_EQ(app.CountSound(SOUND_REFUSED), 0);
}

TEST_F(SafeMoves, AWhirlpoolTripIsRefusedOnlyWhenEveryLandingLoses) {
    // The whirlpool throws the ship onto any square with no enemy beside it: on an open
    // sea most of them survive the turn, so the trip is allowed.
    SetSea(*board, {
                       "@ . . . . . . . . . .",
                       ". S r . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                   });
    EXPECT_FALSE(board->CertainlyLoses(-1, -1, false, nullptr));
    EXPECT_TRUE(board->CertainlyLoses(0, 1, false, nullptr)) << "beside the pirate";
}
