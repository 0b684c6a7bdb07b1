// The pause: a paused board keeps every part of its state, effects included, however long
// it is updated, a click only resumes it, and after resuming it goes on exactly as a board
// that was never paused.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "game/board/SavedGame.h"

namespace Vela {
namespace {

struct BoardPause : BoardFixture {
    // A level-3 board with the player's cannonballs just launched from the middle square.
    Board& BoardWithCannonballsInFlight() {
        Board& b = MakeBoard(2, 7);
        b.islands[4][5] = b.islands[6][5] = 0;
        Click(b.shipCol, b.shipRow);
        StepUntil([&] { return !b.projectiles.empty() && b.projectiles[0]->step > 6; });
        return b;
    }
};

// What a frozen board must keep: the whole game and the effects' frames.
struct Frozen {
    SavedGame game;
    std::vector<int> effectFrames;

    explicit Frozen(const Board& b) : game(b.SaveGame()) {
        for (const AnimInstance& a : b.anims) {
            effectFrames.push_back(a.frameIndex);
            effectFrames.push_back(a.ticksLeft);
        }
        for (const ScoreText* t : b.scoreTexts) effectFrames.push_back(t->alpha);
    }
    bool operator==(const Frozen&) const = default;
};

TEST_F(BoardPause, NothingMovesOverAThousandPausedUpdates) {
    Board& b = BoardWithCannonballsInFlight();
    ASSERT_EQ(b.phase, PHASE_SHIP_FIRE);
    ASSERT_FALSE(b.projectiles.empty());
    b.SetPaused(true);
    ASSERT_TRUE(b.IsPaused());
    const Frozen before(b);
    Step(1000);
    EXPECT_TRUE(Frozen(b) == before) << "phase, steps, cannonballs, effects and timers stand still";
    EXPECT_EQ(b.updateCnt, before.game.updateCnt);
}

TEST_F(BoardPause, AResumedGameGoesOnAsIfNeverPaused) {
    // The same game twice from the same seed: once paused for 1000 updates in flight.
    Board& paused = BoardWithCannonballsInFlight();
    paused.SetPaused(true);
    Step(1000);
    paused.MouseDown(SquareClickX(0), SquareClickY(0), 1);
    EXPECT_FALSE(paused.IsPaused()) << "a click resumes";
    EXPECT_EQ(paused.phase, PHASE_SHIP_FIRE) << "and does nothing else";
    Step(600);
    SavedGame afterPause = paused.SaveGame();

    Board& never = BoardWithCannonballsInFlight();
    Step(600);
    SavedGame neverPaused = never.SaveGame();
    afterPause.playedMillis = neverPaused.playedMillis = 0;
    EXPECT_TRUE(afterPause.sea == neverPaused.sea);
    EXPECT_EQ(afterPause.updateCnt, neverPaused.updateCnt);
    EXPECT_TRUE(afterPause == neverPaused);
}

TEST_F(BoardPause, AFinishedGameCannotBePaused) {
    Board& b = MakeBoard();
    b.phase = PHASE_GAME_OVER;
    b.SetPaused(true);
    EXPECT_FALSE(b.IsPaused());
}

}  // namespace
}  // namespace Vela
