// The enemies' turn on hand-made seas: each kind's choice of step, collisions,
// timings, the distance table and the timed whirlpools.
#include <cstring>

#include "BoardTestSupport.h"
#include "RecursiveCalcDists.h"

using namespace Vela;

namespace {

struct BoardEnemies : BoardFixture {
    void SetUp() override {
        MakeBoard(2, 17);
        board->level = 3;
    }

    // Chooses the steps and plays the enemies' turn through to its end.
    int RunEnemyTurn() {
        // PrepareEnemyTurn picks each enemy's target square. StepUntil then runs updates until the
        // phase leaves the three enemy phases, and returns how many updates ran.
        board->PrepareEnemyTurn();
        return StepUntil([&] {
            return board->phase != PHASE_ENEMY_TURN && board->phase != PHASE_ENEMY_MOVE &&
                   board->phase != PHASE_ENEMY_FIRE;
        });
    }

    // Where an enemy is heading once the steps are chosen.
    std::pair<int, int> Target(int index) const {
        // After PrepareEnemyTurn, col and row hold the square an enemy is heading for, while x and
        // y give where it is. The tests below change col and row to force a destination.
        return {board->enemies[static_cast<size_t>(index)]->col,
                board->enemies[static_cast<size_t>(index)]->row};
    }
};

}  // namespace

// In these pictures the character index divided by 2 is the column and the line index is the row.
// S is the ship, r a red pirate, c crimson, b blue, g ghost, m sea monster, # island, x wreck and
// @ whirlpool. Arrays are indexed [column][row].
TEST_F(BoardEnemies, RedPirateStepsOntoAnIslandAndIsWrecked) {
    SetSea(*board, {
                       ". . . . . . . . . . .",
                       ". . . . . . . . . r .",
                       ". . . . . . . . . . .",
                       ". . . r . . . . . . .",
                       ". . . . # . . . . . .",
                       ". . . . . S . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                   });
    int bitsBefore = board->record.bitPos;
    // The pirate at (3, 3) steps diagonally onto the island at (4, 4). It sinks for 20 points,
    // leaves no wreck on the island, and writes one 8-bit value, 3, to the game record. The pirate
    // at (9, 1) sails on.
    ASSERT_GT(RunEnemyTurn(), 0);
    EXPECT_EQ(board->score, 20);
    EXPECT_EQ(board->levelSunk, 1);
    EXPECT_EQ(board->totalSunk, 1);
    EXPECT_EQ(board->wrecks[4][4], 0);
    ASSERT_EQ(board->enemies.size(), 1u);
    EXPECT_EQ(board->record.bitPos, bitsBefore + 8);
    Buffer r = board->record;
    r.bitPos = bitsBefore;
    EXPECT_EQ(r.ReadByte(), 3);
    EXPECT_EQ(app.CountSound(SOUND_EXPLODE), 1);
    EXPECT_EQ(board->phase, PHASE_PLAYER);
}

TEST_F(BoardEnemies, TwoPiratesOnOneSquareBothSinkLeavingOneWreck) {
    SetSea(*board, {
                       ". . . . . . . . . . .",
                       ". . . . . . . . . r .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . r . . . . . . .",
                       ". . . . . S . . . . .",
                       ". . . r . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                   });
    int bitsBefore = board->record.bitPos;
    // The pirates at (3, 4) and (3, 6) both step to (4, 5) beside the ship. Both sink for 40
    // points, with one wreck left and one byte of value 1 recorded for each. The far pirate moves
    // from (9, 1) to (8, 2).
    RunEnemyTurn();
    EXPECT_EQ(SeaPicture(*board), (std::vector<std::string>{
                                      "...........",
                                      "...........",
                                      "........r..",
                                      "...........",
                                      "...........",
                                      "....xS.....",
                                      "...........",
                                      "...........",
                                      "...........",
                                      "...........",
                                      "...........",
                                  }));
    EXPECT_EQ(board->score, 40);
    EXPECT_EQ(board->levelSunk, 2);
    Buffer r = board->record;
    r.bitPos = bitsBefore;
    EXPECT_EQ(r.ReadByte(), 1);
    EXPECT_EQ(r.ReadByte(), 1);
    EXPECT_EQ(board->record.bitPos, bitsBefore + 16);
}

TEST_F(BoardEnemies, PirateRammingTheShipSinksWithIt) {
    SetSea(*board, {
                       ". . . . . . . . . . .",
                       ". . . . . . . . . r .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . r . . . . . .",
                       ". . . . . S . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                   });
    // The pirate at (4, 4) steps onto the ship at (5, 5). Both sink: the ship's square gets a
    // wreck, shipCol becomes -1, lives fall to 2, the pirate's 20 points count, and both the sink
    // and the second explosion sound play.
    RunEnemyTurn();
    EXPECT_EQ(board->phase, PHASE_SUNK);  // no explosion to wait for here
    EXPECT_EQ(board->lives, 2);
    EXPECT_EQ(board->score, 20);
    EXPECT_EQ(board->wrecks[5][5], 1);
    EXPECT_EQ(board->shipCol, -1);
    EXPECT_EQ(app.CountSound(SOUND_SINK), 1);
    EXPECT_EQ(app.CountSound(SOUND_EXPLODE2), 1);
}

// The last pirate rams the ship: the level ends once, when the sinking has been dealt
// with, and with no explosion to wait for (a checked replay shows none) however long
// the board then waits for the player's answer.
TEST_F(BoardEnemies, TheLastPirateRammingTheShipEndsTheLevelOnce) {
    // The board is made afresh for each count of lives, with the pirate as the only enemy. With 2
    // lives the level ends once and adds a bonus of 10. With 1 life the game is over, with no next
    // level and no bonus. Step(2000) waits long enough to catch a second level end. nextLevelCalls
    // is reset because app outlives the board.
    for (int lives : {2, 1}) {
        SCOPED_TRACE("lives " + std::to_string(lives));
        MakeBoard(2, 17);
        board->level = 3;
        board->lives = lives;
        SetSea(*board, {
                           ". . . . . . . . . . .",
                           ". . . . . . . . . . .",
                           ". . . . . . . . . . .",
                           ". . . . . . . . . . .",
                           ". . . . r . . . . . .",
                           ". . . . . S . . . . .",
                           ". . . . . . . . . . .",
                           ". . . . . . . . . . .",
                           ". . . . . . . . . . .",
                           ". . . . . . . . . . .",
                           ". . . . . . . . . . .",
                       });
        board->PrepareEnemyTurn();
        Step(2000);
        if (lives == 2) {
            EXPECT_EQ(app.nextLevelCalls, 1);
            EXPECT_EQ(board->phase, PHASE_LEVEL_DONE);
            EXPECT_EQ(board->score, 20 + 10);  // the ramming, then one pirate's bonus once
        } else {
            EXPECT_EQ(app.nextLevelCalls, 0);
            EXPECT_EQ(board->phase, PHASE_GAME_OVER);
            EXPECT_EQ(board->score, 20);
        }
        app.nextLevelCalls = 0;
    }
}

TEST_F(BoardEnemies, CrimsonPirateWalledInStepsStraightTowardTheShip) {
    // Islands close every neighbour of (1, 1) except the wrecks at (0, 2) and (2, 2). With no
    // path, the pirate takes the step straight toward the ship, (2, 2), even onto the wreck.
    // Heading 6 lies midway between 4 (east) and 8 (south).
    SetSea(*board, {
                       ". # # . . . . . . . .",
                       "# c # . . . . . . . .",
                       "x # x . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . S . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . r .",
                   });
    board->PrepareEnemyTurn();
    EXPECT_EQ(Target(0), std::make_pair(2, 2));
    EXPECT_EQ(board->enemies[0]->targetHeading, 6);
}

TEST_F(BoardEnemies, CrimsonPirateFindsTheWayAroundIslands) {
    // The straight step toward the ship, (4, 5), is an island, so the path leads out of the open
    // side to (4, 4).
    SetSea(*board, {
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . # # # . . . . . .",
                       ". . # c . . . . . . .",
                       ". . # # # S . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                   });
    board->PrepareEnemyTurn();
    EXPECT_EQ(Target(0), std::make_pair(4, 4));
}

TEST_F(BoardEnemies, GhostShipTakesTheSafeSquareWhenItIsAsClose) {
    // The ship heading north fires along its row: (7, 5) is in the line of fire.
    SetSea(*board,
           {
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . # . . .",
               ". . . . . . . . g . .",
               ". . . . . S . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
           },
           0);
    // (7, 4) and (7, 5) are the same distance from the ship, so the safe square wins. The same
    // choice under 20 different seeds shows no draw decides it.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        srandom(seed);
        board->PrepareEnemyTurn();
        EXPECT_EQ(Target(0), std::make_pair(7, 4)) << seed;
    }
}

TEST_F(BoardEnemies, GhostShipEntersTheLineOfFireWhenNoSafeSquareIsAsClose) {
    // The islands at (7, 4) and (7, 6) leave (7, 5), in the line of fire, as the only closest
    // square, so the ghost takes it.
    SetSea(*board,
           {
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . # . . .",
               ". . . . . S . . g . .",
               ". . . . . . . # . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
           },
           0);
    board->PrepareEnemyTurn();
    EXPECT_EQ(Target(0), std::make_pair(7, 5));
}

TEST_F(BoardEnemies, SeaMonsterClearsAWreckAndStaysAfloat) {
    SetSea(*board, {
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . m x . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . S . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . r .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                   });
    Enemy* monster = board->enemies[0];
    board->PrepareEnemyTurn();
    monster->col = 3;  // steer it onto the wreck, whatever it chose
    monster->row = 2;
    monster->targetHeading = monster->heading = 4;
    // The red pirate is given its target heading so that it spends no updates turning while the
    // forced monster move plays out.
    board->enemies[1]->heading = board->enemies[1]->targetHeading;
    ASSERT_GT(
        StepUntil([&] { return board->phase == PHASE_ENEMY_FIRE || board->phase == PHASE_PLAYER; }),
        0);
    // The monster at (3, 2) clears the wreck and plays its sound. It is neither sunk nor scored,
    // so both enemies remain.
    EXPECT_EQ(board->wrecks[3][2], 0);
    EXPECT_EQ(app.CountSound(SOUND_MONSTER), 1);
    ASSERT_EQ(board->enemies.size(), 2u);
    EXPECT_EQ(monster->x, 3);
    EXPECT_EQ(board->score, 0);
}

TEST_F(BoardEnemies, PirateSteppingOntoTheSeaMonsterSinksAndTheMonsterStays) {
    SetSea(*board, {
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . r . . . . . . .",
                       ". . . . m . . . . . .",
                       ". . . . . . S . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . r .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                   });
    Enemy* monster = board->enemies[1];
    // The enemies are numbered in sea order, with the monster second. Once the pirate at (3, 3)
    // sinks on the monster's square, the monster becomes enemies[0], and no wreck is left on (4,
    // 4).
    board->PrepareEnemyTurn();
    monster->col = 4;  // the monster stays where it is
    monster->row = 4;
    StepUntil([&] { return board->phase == PHASE_PLAYER; });
    ASSERT_EQ(board->enemies.size(), 2u);
    EXPECT_EQ(board->enemies[0], monster);
    EXPECT_EQ(board->wrecks[4][4], 0);
    EXPECT_EQ(board->score, 20);
    EXPECT_EQ(app.CountSound(SOUND_MONSTER), 1);
}

TEST_F(BoardEnemies, SeaMonsterRammingAPirateIsNotDestroyed) {
    SetSea(*board, {
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . m r . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . S . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . r .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                   });
    Enemy* monster = board->enemies[0];
    board->PrepareEnemyTurn();
    // Both the monster and the pirate are forced onto (4, 3). The pirate sinks for 20 points, the
    // monster keeps going to x 4, and no wreck is left behind.
    monster->col = 4;  // onto the pirate, which moves on to (5, 4)
    monster->row = 3;
    board->enemies[1]->col = 4;
    board->enemies[1]->row = 3;
    StepUntil([&] { return board->phase == PHASE_PLAYER; });
    ASSERT_EQ(board->enemies.size(), 2u);
    EXPECT_EQ(board->enemies[0], monster);
    EXPECT_EQ(monster->x, 4);
    EXPECT_EQ(board->wrecks[4][3], 0);  // the monster cleared the pirate's wreck
    EXPECT_EQ(board->score, 20);
}

TEST_F(BoardEnemies, EnemySailsTwentyOneUpdatesPerSquare) {
    SetSea(*board, {
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . r . . S . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                   });
    board->PrepareEnemyTurn();
    // PrepareEnemyTurn only chooses the moves, and the phase stays PHASE_ENEMY_TURN until the next
    // update.
    EXPECT_EQ(board->phase, PHASE_ENEMY_TURN);
    Step(1);  // the heading is right: the move starts, 2 pixels in this update
    EXPECT_EQ(board->phase, PHASE_ENEMY_MOVE);
    EXPECT_EQ(board->enemies[0]->step, 2);
    EXPECT_EQ(app.CountSound(SOUND_MOVEEVIL), 1);
    int updates = StepUntil([&] { return board->enemies[0]->Arrived(); });
    EXPECT_EQ(updates, 20 + 1);  // 21 updates of sailing, then the arrival update
    EXPECT_EQ(board->enemies[0]->x, 3);
}

TEST_F(BoardEnemies, EnemiesTurnOneSixteenthPerUpdate) {
    SetSea(*board, {
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . S . . r . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                   });
    board->PrepareEnemyTurn();
    // Heading 12 points west, from (8, 5) toward the ship at (5, 5).
    EXPECT_EQ(board->enemies[0]->targetHeading, 12);
    int updates = StepUntil([&] { return board->phase == PHASE_ENEMY_MOVE; });
    // Eight updates of turning, one sixteenth each, then the update that starts the move and
    // leaves PHASE_ENEMY_TURN.
    EXPECT_EQ(updates, 8 + 1);
}

TEST_F(BoardEnemies, EnemyThatStaysTurnsToFaceNorth) {
    app.tutorialMode = true;
    board->tutorialStep = 0;
    SetSea(*board, {
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . c . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . S . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                   });
    board->PrepareEnemyTurn();
    EXPECT_EQ(Target(0), std::make_pair(3, 2));
    // In tutorial step 0 the crimson pirate stays on (3, 2) and turns to heading 0, north.
    EXPECT_EQ(board->enemies[0]->targetHeading, 0);
}

TEST_F(BoardEnemies, ScriptedTutorialPirateFollowsTheSteps) {
    app.tutorialMode = true;
    struct Case {
        int step, dx, dy;
    };
    // Each case is a tutorial step and the offset the pirate must take from (3, 2). For example,
    // step 9 moves it one west and one south to (2, 3), and steps 4 and 11 keep it in place.
    for (Case c : {Case{2, 0, 1}, Case{3, 1, 1}, Case{5, 1, 1}, Case{8, 1, 1}, Case{9, -1, 1},
                   Case{10, -1, 0}, Case{4, 0, 0}, Case{11, 0, 0}}) {
        SetSea(*board, {
                           ". . . . . . . . . . .",
                           ". . . . . . . . . . .",
                           ". . . c . . . . . . .",
                           ". . . . . . . . . . .",
                           ". . . . . . . . . . .",
                           ". . . . . S . . . . .",
                           ". . . . . . . . . . .",
                           ". . . . . . . . . . .",
                           ". . . . . . . . . . .",
                           ". . . . . . . . . . .",
                           ". . . . . . . . . . .",
                       });
        board->tutorialStep = c.step;
        board->PrepareEnemyTurn();
        EXPECT_EQ(Target(0), std::make_pair(3 + c.dx, 2 + c.dy)) << "step " << c.step;
    }
}

TEST_F(BoardEnemies, OnlySeaMonstersLeftWinsAtTheNextEnemyTurn) {
    SetSea(*board, {
                       ". . . . . . . . . . .",
                       ". m . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . S . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                   });
    board->PrepareEnemyTurn();
    // With only a sea monster left, PrepareEnemyTurn sets levelEndPending and hands the turn back
    // without moving anything. The next update then starts the next level once.
    EXPECT_TRUE(board->levelEndPending);
    EXPECT_EQ(board->phase, PHASE_PLAYER);
    Step(1);
    EXPECT_EQ(app.nextLevelCalls, 1);
    EXPECT_EQ(board->phase, PHASE_LEVEL_DONE);
}

TEST_F(BoardEnemies, OnlyTheMonsterLeftAfterTheMoveWinsAtOnce) {
    SetSea(*board, {
                       ". . . . . . . . . . .",
                       ". m . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . # . . . . . .",
                       ". . . r . S . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                   });
    // The pirate at (3, 5) steps east to (4, 5); an island there would sink it:
    board->islands[4][5] = 1;
    // Once the pirate has sunk, only the monster remains, and the level ends within the same enemy
    // turn.
    RunEnemyTurn();
    EXPECT_EQ(board->enemies.size(), 1u);
    EXPECT_EQ(app.nextLevelCalls, 1);
    EXPECT_EQ(board->phase, PHASE_LEVEL_DONE);
}

TEST_F(BoardEnemies, BluePiratesFireAfterTheirMove) {
    SetSea(*board, {
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . S . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". b . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                   });
    board->PrepareEnemyTurn();
    // The blue pirate at (1, 8) steps north-east toward the ship and fires two shots, owner 1,
    // with one boom sound.
    StepUntil([&] { return board->phase == PHASE_ENEMY_FIRE; });
    ASSERT_EQ(board->projectiles.size(), 2u);
    EXPECT_EQ(board->projectiles[0]->owner, 1);
    EXPECT_EQ(app.CountSound(SOUND_BOOM), 1);
    // Heading north-east (2): the sides are north-west and south-east.
    EXPECT_EQ(board->enemies[0]->guns[0][0], 14);
    EXPECT_EQ(board->enemies[0]->guns[2][2], 14);
}

TEST_F(BoardEnemies, DistanceTableMatchesRecursiveRelaxationOnRandomSeas) {
    srandom(77);
    int worstDepth = 0;
    for (int trial = 0; trial < 300; ++trial) {
        Board::Grid start;
        // In each trial a square is blocked (100) with a chance of density percent, from 0 to 59,
        // and otherwise unreached (99). The start square is set to 0.
        int density = static_cast<int>(random() % 60);
        for (int c = 0; c < BOARD_SQUARES; ++c)
            for (int r = 0; r < BOARD_SQUARES; ++r)
                start[c][r] = (static_cast<int>(random() % 100) < density) ? 100 : 99;
        int sc = static_cast<int>(random() % 11), sr = static_cast<int>(random() % 11);
        start[sc][sr] = 0;
        Board::Grid want;
        std::memcpy(want, start, sizeof want);
        RecursionCounters counters;
        RecursiveCalcDists(want, sc, sr, counters);
        worstDepth = std::max(worstDepth, counters.maxDepth);
        std::memcpy(board->dist, start, sizeof start);
        board->DoCalcDists(sc, sr);
        ASSERT_EQ(std::memcmp(board->dist, want, sizeof want), 0) << "trial " << trial;
    }
    // A recursion depth over 20 shows the random seas gave long paths, so the queue-based
    // DoCalcDists was compared on deep cases too.
    EXPECT_GT(worstDepth, 20);  // the recursion the queue replaces goes deep
}

TEST_F(BoardEnemies, DistanceTableOfAWalledSeaKeepsUnreachedSquaresAt99) {
    SetSea(*board, {
                       ". . . # . . . . . . .",
                       ". S . # . . . . . . .",
                       ". . . # . . . . . . .",
                       "# # # # . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . c .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                   });
    board->PrepareEnemyTurn();
    // Measured from the ship at (1, 1), the diagonal (2, 2) is 1. The corner (0, 0) is blocked
    // like the island (3, 0), both 100. Squares past the wall stay at 99.
    EXPECT_EQ(board->dist[1][1], 0);
    EXPECT_EQ(board->dist[2][2], 1);
    EXPECT_EQ(board->dist[0][0], 100);
    EXPECT_EQ(board->dist[3][0], 100);
    EXPECT_EQ(board->dist[9][8], 99);  // its own square is not blocked for itself
    EXPECT_EQ(board->dist[5][5], 99);
    // The ship is unreachable, so the crimson pirate steps diagonally toward it, from (9, 8) to
    // (8, 7).
    EXPECT_EQ(Target(0), std::make_pair(8, 7));  // no way: straight toward the ship
}

TEST_F(BoardEnemies, TimedWhirlpoolsNeverFlipUnderTheShipOrAWreck) {
    SetSea(*board, {
                       "@ . . . . . . . . . @",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       "x . . . . . . . . . S",
                   });
    // The two added whirlpools sit on the wreck's and the ship's squares, and start active and
    // inactive respectively.
    Whirlpool* underWreck = new Whirlpool{0, 10, 0, 0, true};
    Whirlpool* underShip = new Whirlpool{10, 10, 0, 0, false};
    board->whirlpools.push_back(underWreck);
    board->whirlpools.push_back(underShip);
    int flips = 0;
    bool was = board->whirlpools[0]->active;
    for (int i = 0; i < 300; ++i) {
        board->FlipWhirls();
        if (board->whirlpools[0]->active != was) {
            ++flips;
            was = board->whirlpools[0]->active;
            // When a whirlpool turns on, its timer resets to 0, and when it turns off, to -1.
            EXPECT_EQ(board->whirlpools[0]->timer, was ? 0 : -1);
        }
    }
    // Over 300 flips the corner whirlpool changes state between 50 and 150 times, while the two
    // covered ones keep their starting state.
    EXPECT_GT(flips, 50);
    EXPECT_LT(flips, 150);
    EXPECT_TRUE(underWreck->active);
    EXPECT_FALSE(underShip->active);
}

TEST_F(BoardEnemies, SkillThreeFlipsWhirlpoolsAfterEveryEnemyMove) {
    app.skillLevel = 3;
    SetSea(*board, {
                       "@ . . . . . . . . . @",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . S . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . r . .",
                       "@ . . . . . . . . . @",
                   });
    srandom(5);
    long draws[4];
    for (long& d : draws) d = random();
    srandom(5);
    // At skill 3, PrepareEnemyCannons draws once per whirlpool, in list order, and whirlpool i is
    // active when its draw % 3 is not 0.
    board->PrepareEnemyCannons();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(board->whirlpools[static_cast<size_t>(i)]->active, draws[i] % 3 != 0) << i;
}

TEST_F(BoardEnemies, EveryTieCostsOneRandomCallAndGoesLaterOnEven) {
    // From (5, 2) the squares (4, 3), (5, 3) and (6, 3) are all two from the ship.
    const std::vector<std::string> sea = {
        ". . . . . . . . . . .", ". . . . . . . . . . .", ". . . . . c . . . . .",
        ". . . . . . . . . . .", ". . . . . . . . . . .", ". . . . . S . . . . .",
        ". . . . . . . . . . .", ". . . . . . . . . . .", ". . . . . . . . . . .",
        ". . . . . . . . . . .", ". . . . . . . . . . .",
    };
    for (unsigned seed = 1; seed <= 16; ++seed) {
        srandom(seed);
        long first = random(), second = random(), third = random();
        // The first of the tied squares, (4, 3), is the start. Each later tie costs one draw and
        // takes the square when the draw is even, so the third draw must still be unused.
        std::pair<int, int> want = {4, 3};
        if (first % 2 == 0)
            want = {5, 3};
        if (second % 2 == 0)
            want = {6, 3};
        SetSea(*board, sea);
        srandom(seed);
        board->PrepareEnemyTurn();
        EXPECT_EQ(Target(0), want) << seed;
        EXPECT_EQ(random(), third) << "two ties, two draws";
    }
}

TEST_F(BoardEnemies, SeaMonsterWandersOnOddAndHuntsOnEven) {
    const std::vector<std::string> sea = {
        ". x . . . . . . . . .", "# m . . . . . . . . .", ". . . . . . . . . . .",
        ". . . . . . . . . . .", ". . . . . . . . . . .", ". . . . . S . . . . .",
        ". . . . . . . . . . .", ". . . . . . . . . . .", ". . . . . . . . . . .",
        ". . . . . . . . . r .", ". . . . . . . . . . .",
    };
    int wanders = 0, hunts = 0;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        srandom(seed);
        std::pair<int, int> want;
        // An odd first draw makes the monster wander: dx and dy are each random() % 3 - 1, redrawn
        // until the square is not the corner (0, 0), the island (0, 1) or the wreck (1, 0).
        // Staying put is allowed. An even draw makes it hunt toward the ship.
        if (random() % 2 != 0) {
            ++wanders;
            int dx, dy;
            do {
                dx = static_cast<int>(random() % 3) - 1;
                dy = static_cast<int>(random() % 3) - 1;
            } while ((dx == -1 && dy <= 0) || (dx == 0 && dy == -1));  // corner, island, wreck
            want = {1 + dx, 1 + dy};
        } else {
            ++hunts;
            want = {2, 2};  // the one square closest to the ship
        }
        SetSea(*board, sea);
        srandom(seed);
        board->PrepareEnemyTurn();
        EXPECT_EQ(Target(0), want) << seed;
    }
    // Both branches must come up more than 10 times in 60 seeds, so each one is checked.
    EXPECT_GT(wanders, 10);
    EXPECT_GT(hunts, 10);
}

TEST_F(BoardEnemies, BluePirateFindsItsPathLikeTheCrimsonPirate) {
    SetSea(*board, {
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . # # # . . . . . .",
                       ". . # b . . . . . . .",
                       ". . # # # S . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                   });
    board->PrepareEnemyTurn();
    EXPECT_EQ(Target(0), std::make_pair(4, 4));
}

TEST_F(BoardEnemies, RedPirateSailsStraightIntoAnotherShip) {
    SetSea(*board, {
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . r . . . . . . . .",
                       ". . . c . . . . . . .",
                       ". . . . . S . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                   });
    board->PrepareEnemyTurn();
    // The red pirate steps straight toward the ship, onto the square the crimson pirate holds.
    // Unlike the crimson and blue pirates, it does not steer around other ships.
    EXPECT_EQ(Target(0), std::make_pair(3, 4));  // where the crimson pirate was
}
