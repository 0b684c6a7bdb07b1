// Animation speed: fast and instant play the same game as normal speed, only in fewer
// steps: the same seed and the same commands give the same game record and the same sea.
#include <climits>

#include "BoardTestSupport.h"

using namespace Vela;

namespace {

// What one run leaves for comparison across speeds: the game record bytes, a copy of the sea, the
// commands given, the Update calls made, and the next random() draw. The draw shows that both runs
// used up the same number of draws of chance.
struct Played {
    std::vector<unsigned char> record;
    Sea sea;
    int commands = 0;
    int steps = 0;
    long nextDraw = 0;
};

// The command for a waiting board: fire when a pirate is in the line of fire, else sail to
// the open neighbour farthest from the nearest enemy (the first such in a fixed order).
void Command(Board& board) {
    for (Enemy* e : board.enemies)
        if (board.CanShootAt(board.shipCol, board.shipRow, board.shipHeading,
                             static_cast<int>(e->x), static_cast<int>(e->y), 3)) {
            ClickOnSquare(board, board.shipCol, board.shipRow);
            return;
        }
    // best starts at -1, so the first open neighbour is always taken. If no neighbour is open, the
    // click falls on the ship's own square, which is the same click as firing.
    int best = -1, bestCol = board.shipCol, bestRow = board.shipRow;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const int c = board.shipCol + dx, r = board.shipRow + dy;
            // The scan runs dx, then dy, each from -1, and only a strictly larger distance
            // replaces the choice, so ties go to the first square found.
            if ((dx == 0 && dy == 0) || !Board::OnBoard(c, r) || !board.CanMoveTo(c, r))
                continue;
            // With no enemies, nearest stays INT_MAX for every square, and the first open square
            // wins.
            int nearest = INT_MAX;
            for (Enemy* e : board.enemies)
                nearest = std::min(nearest, std::max(std::abs(static_cast<int>(e->x) - c),
                                                     std::abs(static_cast<int>(e->y) - r)));
            if (nearest > best) {
                best = nearest;
                bestCol = c;
                bestRow = r;
            }
        }
    ClickOnSquare(board, bestCol, bestRow);
}

struct AnimationSpeeds : BoardFixture {
    // The speed is set before MakeBoard with the fixed seed 321, so every run starts from the same
    // sea and the same random state. Commands are given only while the board waits for the player
    // with the ship afloat and no level end pending. The loop ends at game over, after 80
    // commands, or after 20000 updates.
    Played Play(int speed) {
        app.autoAdvance = true;
        app.animationSpeed = speed;
        app.AddTestAnims();
        MakeBoard(2, 321);
        Played played;
        for (int step = 0; step < 20000 && played.commands < 80; ++step) {
            board->Update();
            ++played.steps;
            if (board->phase == PHASE_GAME_OVER)
                break;
            if (board->phase == PHASE_PLAYER && !board->shipSunk && !board->levelEndPending) {
                Command(*board);
                ++played.commands;
            }
        }
        played.record = board->record.data;
        played.sea = *board;
        // random() is drawn after play, so equal values mean the runs left the generator at the
        // same point.
        played.nextDraw = random();
        return played;
    }
};

}  // namespace

TEST_F(AnimationSpeeds, FastAndInstantPlayTheSameGameInFewerSteps) {
    // The normal-speed run is the baseline. The two asserts make sure it was a real game of more
    // than 20 commands and 20 record bytes before the faster speeds are compared with it.
    const Played normal = Play(ANIMATION_NORMAL);
    ASSERT_GT(normal.commands, 20);
    ASSERT_GT(normal.record.size(), 20u) << "the game sank pirates and went on";
    for (int speed : {ANIMATION_FAST, ANIMATION_INSTANT}) {
        SCOPED_TRACE(speed);
        const Played faster = Play(speed);
        EXPECT_EQ(faster.commands, normal.commands);
        EXPECT_EQ(faster.record, normal.record);
        EXPECT_TRUE(faster.sea == normal.sea);
        EXPECT_EQ(faster.nextDraw, normal.nextDraw) << "the same draws of chance";
        // The faster speeds must match the normal run in every result and still take fewer Update
        // calls.
        EXPECT_LT(faster.steps, normal.steps);
    }
}

TEST_F(AnimationSpeeds, InstantSpeedHandsTheTurnBackInOneStep) {
    app.animationSpeed = ANIMATION_INSTANT;
    MakeBoard(2, 9);
    SetSea(*board, {
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . r . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . S . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                   });
    // The ship is at (5, 5) and the click is on (6, 6), one square away. A single Step must then
    // run the ship's move and the enemies' whole turn: updateCnt rises by more than 40 inside that
    // one step, and the phase is back to the player.
    Click(6, 6);
    const int before = board->updateCnt;
    Step(1);
    EXPECT_EQ(board->phase, PHASE_PLAYER);
    EXPECT_EQ(board->shipCol, 6);
    EXPECT_GT(board->updateCnt - before, 40) << "the whole turn ran, update by update";
}
