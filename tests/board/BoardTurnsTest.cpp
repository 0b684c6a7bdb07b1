// Turn sequencing: cannonball flight and hits, points and extra lives, score
// texts, sinking and respawn, game over and the game record.
#include <algorithm>

#include "BoardTestSupport.h"
#include "game/board/Pirate.h"

using namespace Vela;

namespace {

// Every test starts on skill 2, seed 23, at level 3, with the test animations added. The update
// counter is made odd, so the first update a test runs is an even one.
struct BoardTurns : BoardFixture {
    void SetUp() override {
        MakeBoard(2, 23);
        app.AddTestAnims();
        board->level = 3;
        AlignToOdd();
    }

    // Counts the board's animation instances that use the app's named animation. Instances are
    // matched by pointer identity.
    int CountAnims(const std::string& name) {
        Anim* anim = app.FindAnim(name);
        return static_cast<int>(
            std::count_if(board->anims.begin(), board->anims.end(),
                          [anim](const AnimInstance& a) { return a.anim == anim; }));
    }

    // Runs until the ship is sunk and the explosion is over.
    void SinkTheShipByRamming() {
        // An r pirate sits diagonally beside the ship, at (4,4) next to (5,5). A second pirate far
        // away keeps the level from ending on the first one's account. The enemy turn begins
        // straight away.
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
        board->PrepareEnemyTurn();
        // The ASSERT only leaves this helper. A failure still shows in the test, which then
        // carries on.
        ASSERT_GT(StepUntil([&] { return board->shipSunk; }), 0);
    }
};

}  // namespace

TEST_F(BoardTurns, BallHitsAPirateLeavesAWreckAndEndsWithoutSplash) {
    SetSea(*board,
           {
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . S . r . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . r .",
           },
           0);
    // A single frame of 1000 keeps each splash alive long enough to be counted once the balls
    // land.
    app.anims["SPLASH"].frames.assign(1, AnimFrame{0, 0, 8, 8, 1000});
    board->PrepareCannons();
    // The record's bit position before the broadside, so the entry written by the sinking can be
    // read back.
    int bits = board->record.bitPos;
    // 22 updates across the first square, then the ball enters the pirate's.
    Step(22);
    EXPECT_EQ(board->enemies.size(), 2u);
    // The 23rd update carries the east ball into the pirate's square at (7,5).
    Step(1);
    EXPECT_EQ(board->enemies.size(), 1u);
    // Wrecks are indexed [column][row].
    EXPECT_EQ(board->wrecks[7][5], 1);
    EXPECT_EQ(board->score, 30);
    EXPECT_EQ(board->levelSunk, 1);
    EXPECT_EQ(app.CountSound(SOUND_EXPLODE2), 1);
    Buffer r = board->record;
    r.bitPos = bits;
    // The sinking writes one byte to the record, 4 for this r pirate.
    EXPECT_EQ(r.ReadByte(), 4);
    // The east ball flies on to the middle of the wreck and ends there, unsplashed;
    // the west ball flies its three squares and splashes in (2, 5).
    StepUntil([&] { return board->projectiles.empty(); });
    EXPECT_EQ(CountAnims("SPLASH"), 1);
    // The west ball flies three squares from column 5 and ends in column 2.
    EXPECT_EQ(board->anims.back().x, Board::GetXAt(2) + 18);
    // Once both balls are gone, the broadside hands over to the enemies.
    EXPECT_EQ(board->phase, PHASE_ENEMY_TURN);
}

// The ship sits on the west edge, so only the east ball is launched. It flies its full range over
// open sea.
TEST_F(BoardTurns, BallFlightTimingAndHeight) {
    SetSea(*board,
           {
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               "S . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . r .",
           },
           0);
    board->PrepareCannons();
    ASSERT_EQ(board->projectiles.size(), 1u);
    Projectile* ball = board->projectiles[0];
    std::vector<int> heights;
    int updates = 0;
    // The 200-update cap keeps a ball that never lands from hanging the test.
    while (!board->projectiles.empty() && updates < 200) {
        Step(1);
        ++updates;
        // The height is read only while a ball is still listed.
        if (!board->projectiles.empty())
            heights.push_back(ball->height);
    }
    // Two full squares of 22 updates, then half of the last, and the removal.
    EXPECT_EQ(updates, 22 + 22 + 11);
    // Each ball starts at height -6 and peaks at 5.
    EXPECT_EQ(*std::max_element(heights.begin(), heights.end()), 5);
    EXPECT_EQ(heights.front(), -6);
}

// The monster m sits right beside the ship on the east. The hit sounds on the first update, but
// the monster is not sunk, leaves no wreck and earns no points. The ball still ends in a splash.
TEST_F(BoardTurns, BallHittingTheSeaMonsterEndsWithASplashOverIt) {
    SetSea(*board,
           {
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . # S m . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . r .",
           },
           0);
    // As in the first test, a lasting splash lets the count be checked after landing.
    app.anims["SPLASH"].frames.assign(1, AnimFrame{0, 0, 8, 8, 1000});
    board->PrepareCannons();
    Step(1);
    EXPECT_EQ(app.CountSound(SOUND_MONSTER), 1);
    StepUntil([&] { return board->projectiles.empty(); });
    EXPECT_EQ(board->enemies.size(), 2u);
    EXPECT_EQ(board->wrecks[6][5], 0);
    EXPECT_EQ(CountAnims("SPLASH"), 1);
    EXPECT_EQ(board->score, 0);
}

// Only one ball flies, as the ASSERT below checks. It ends over the old wreck x at (6,5), and no
// splash is drawn there.
TEST_F(BoardTurns, BallEndingOverAnOldWreckDoesNotSplash) {
    SetSea(*board,
           {
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . # S x # . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . r .",
           },
           0);
    board->PrepareCannons();
    ASSERT_EQ(board->projectiles.size(), 1u);
    StepUntil([&] { return board->projectiles.empty(); });
    EXPECT_EQ(CountAnims("SPLASH"), 0);
}

// An r pirate sits at (3,5) and a b pirate at (7,5), each two squares from the ship. Their
// floating scores are held back until the enemy turn begins. They then appear within 3 updates: 30
// and 50 points, above the columns of the ships they came from, each starting at an alpha of 310.
// The record holds 4 and then 6.
TEST_F(BoardTurns, BroadsideSinkingTwoShowsTwoTextsWhenTheEnemyTurnBegins) {
    SetSea(*board,
           {
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . r . S . b . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . . .",
               ". . . . . . . . . r .",
           },
           0);
    board->PrepareCannons();
    int bits = board->record.bitPos;
    StepUntil([&] { return board->phase == PHASE_ENEMY_TURN; });
    EXPECT_TRUE(board->scoreTexts.empty());
    StepUntil([&] { return !board->scoreTexts.empty(); }, 3);
    ASSERT_EQ(board->scoreTexts.size(), 2u);
    EXPECT_EQ(board->scoreTexts[0]->points, 30);
    EXPECT_EQ(board->scoreTexts[0]->x, Board::GetXAt(3));
    // A score text starts one pixel above the top of its row.
    EXPECT_EQ(board->scoreTexts[0]->y, Board::GetYAt(5) - 1);
    EXPECT_EQ(board->scoreTexts[0]->alpha, 310);
    EXPECT_EQ(board->scoreTexts[1]->points, 50);
    EXPECT_EQ(board->scoreTexts[1]->x, Board::GetXAt(7));
    Buffer r = board->record;
    r.bitPos = bits;
    EXPECT_EQ(r.ReadByte(), 4);
    EXPECT_EQ(r.ReadByte(), 6);
}

TEST_F(BoardTurns, ExtraLifeForEveryThousandPoints) {
    board->score = 990;
    int lives = board->lives;
    // 990 + 30 = 1020 crosses 1000, so one life is given, the 130-update flash starts, and the
    // points are stored for square (2,3).
    board->DoAwardPoints(30, 2, 3);
    EXPECT_EQ(board->lives, lives + 1);
    EXPECT_EQ(board->extraLifeTimer, 130);
    EXPECT_EQ(app.CountSound(SOUND_BONUSSHIP), 1);
    EXPECT_EQ(board->score, 1020);
    EXPECT_EQ(board->cellPoints[2][3], 30);

    board->score = 1000;
    // 1000 + 990 = 1990 crosses no further thousand, so no life is given.
    board->DoAwardPoints(990, 2, 3);
    EXPECT_EQ(board->lives, lives + 1);
    EXPECT_EQ(app.CountSound(SOUND_BONUSSHIP), 1);

    board->score = 1990;
    // 1990 + 2100 = 4090 passes 2000, 3000 and 4000.
    board->DoAwardPoints(2100, 2, 3);  // across two thousands: still one life
    EXPECT_EQ(board->lives, lives + 2);
}

TEST_F(BoardTurns, ExtraLifeFlashCountsDownEveryUpdate) {
    board->score = 990;
    board->DoAwardPoints(30, 2, 3);
    // The flash starts at 130 and drops by one each update: 130 - 30 = 100.
    Step(30);
    EXPECT_EQ(board->extraLifeTimer, 100);
}

// The counter is even when the blink starts, so two-update steps stay in phase. The SUNK phase
// lasts 19 pairs, or 38 updates. Respawning then toggles the blink every 15 pairs, at pairs 15,
// 30, 45 and 60, before play returns to the player. The reappear sound plays once when the respawn
// starts and twice more during it.
TEST_F(BoardTurns, SinkingAndRespawnTiming) {
    SinkTheShipByRamming();
    EXPECT_FALSE(board->shipBlink);
    int toBlink = StepUntil([&] { return board->shipBlink; });
    ASSERT_GT(toBlink, 0);
    EXPECT_TRUE(board->AnimsEmpty());
    EXPECT_EQ(board->phase, PHASE_SUNK);
    EXPECT_EQ(board->updateCnt % 2, 0);
    int reappear = app.CountSound(SOUND_REAPPEAR);
    int evens = 0;
    while (board->phase == PHASE_SUNK && evens < 100) {
        Step(2);
        ++evens;
    }
    EXPECT_EQ(evens, 19);
    EXPECT_EQ(board->phase, PHASE_RESPAWN);
    EXPECT_FALSE(board->shipBlink);
    EXPECT_EQ(app.CountSound(SOUND_REAPPEAR), reappear + 1);
    EXPECT_TRUE(Board::OnBoard(board->shipCol, board->shipRow));

    std::vector<std::pair<int, bool>> toggles;
    bool blink = board->shipBlink;
    for (int i = 1; i <= 70 && board->phase == PHASE_RESPAWN; ++i) {
        Step(2);
        if (board->shipBlink != blink) {
            blink = board->shipBlink;
            toggles.emplace_back(i, blink);
        }
    }
    EXPECT_EQ(toggles, (std::vector<std::pair<int, bool>>{
                           {15, true}, {30, false}, {45, true}, {60, false}}));
    EXPECT_EQ(board->phase, PHASE_PLAYER);
    EXPECT_EQ(app.CountSound(SOUND_REAPPEAR), reappear + 3);
}

TEST_F(BoardTurns, SinkingWaitsForTheExplosion) {
    SinkTheShipByRamming();
    // Right after the sinking the explosion is still playing. The SUNK phase begins only once it
    // is done.
    EXPECT_FALSE(board->AnimsEmpty());
    StepUntil([&] { return board->phase == PHASE_SUNK; });
    EXPECT_TRUE(board->AnimsEmpty());
}

TEST_F(BoardTurns, LosingTheLastLifeEndsTheGameOnceAfter301Updates) {
    Pirate pirate(&app);
    // The app is given a real pirate, so the game-over path can show it and make it talk.
    app.pirate = &pirate;
    board->lives = 1;
    SinkTheShipByRamming();
    EXPECT_EQ(board->lives, 0);
    ASSERT_GT(StepUntil([&] { return board->phase == PHASE_GAME_OVER; }), 0);
    EXPECT_TRUE(board->AnimsEmpty());
    // The game-over tick is set on the update that enters the phase.
    EXPECT_EQ(board->gameOverTick, board->updateCnt);
    // The game-over music is requested twice, with the flag false.
    EXPECT_EQ(std::count(app.music.begin(), app.music.end(), std::make_pair(14, false)), 2);
    EXPECT_TRUE(app.pirateShown);
    EXPECT_EQ(pirate.talkState, 1);

    // Fading the pirate fully in lets the next update start its speech and clear talkState.
    pirate.fade = 1;  // fully faded in: the pirate speaks its game-over line
    Step(1);
    EXPECT_TRUE(pirate.talking);
    EXPECT_EQ(pirate.talkState, 0);
    int bits = board->record.bitPos;
    Step(299);
    EXPECT_EQ(app.gameOverCalls, 0);
    Step(1);
    // The app's game over is called on exactly the 301st update after the tick, and never again
    // after that.
    EXPECT_EQ(board->updateCnt - board->gameOverTick, 301);
    EXPECT_EQ(app.gameOverCalls, 1);
    Step(500);
    EXPECT_EQ(app.gameOverCalls, 1);
    // The game record gets one byte of 0 followed by three 32-bit values: level, score and total
    // sunk. That is 8 + 96 bits.
    EXPECT_EQ(board->record.bitPos, bits + 8 + 3 * 32);
    EXPECT_EQ(board->record.bitPos % 8, 2);

    Buffer r = board->record;
    r.bitPos = bits;
    EXPECT_EQ(r.ReadByte(), 0);
    EXPECT_EQ(r.ReadLong(), board->level);
    EXPECT_EQ(r.ReadLong(), board->score);
    EXPECT_EQ(r.ReadLong(), board->totalSunk);

    Buffer back;
    // A round trip through the web string must give back the same bytes.
    back.FromWebString(board->record.ToWebString());
    ASSERT_EQ(back.GetDataLen(), board->record.GetDataLen());
    EXPECT_TRUE(std::equal(back.data.begin(), back.data.end(), board->record.data.begin()));
    // Cleared before the local pirate goes out of scope, so the app keeps no pointer to it.
    app.pirate = nullptr;
}

// Pointing the b pirate at heading 0 puts the ship in its east broadside, two squares away. The
// hit leaves a wreck on the ship's square, scores nothing, and brings lives to 2.
TEST_F(BoardTurns, EnemyBallSinksTheShip) {
    SetSea(*board, {
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . b . S . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . r .",
                   });
    board->enemies[0]->heading = 0;  // its sides are west and east
    board->PrepareEnemyCannons();
    ASSERT_EQ(board->phase, PHASE_ENEMY_FIRE);
    StepUntil([&] { return board->shipSunk; }, 200);
    EXPECT_TRUE(board->shipSunk);
    EXPECT_EQ(board->wrecks[5][5], 1);
    EXPECT_EQ(board->score, 0);
    EXPECT_EQ(board->lives, 2);
}

TEST_F(BoardTurns, ScoreTextsRiseFadeAndGo) {
    // Twenty points are awarded at (4,4), the text is flagged as due, and the next update is
    // update 3.
    board->DoAwardPoints(20, 4, 4);
    board->scoresDue = true;
    board->updateCnt = 2;
    Step(1);  // update 3 makes the text and moves it once
    ASSERT_EQ(board->scoreTexts.size(), 1u);
    EXPECT_EQ(board->scoreTexts[0]->alpha, 310);
    // Alpha falls by 10 every 3 updates. After 90 updates that is 30 steps, so 310 drops to 10.
    Step(3 * 30);
    ASSERT_EQ(board->scoreTexts.size(), 1u);
    EXPECT_EQ(board->scoreTexts[0]->alpha, 10);
    // Three more updates take the alpha down to 0, and the text is removed.
    Step(3);
    EXPECT_TRUE(board->scoreTexts.empty());
}

// One blue pirate's ball sinks the ship at once while another's is still on its way
// across the sea. The sunk ship waits for the last ball: a ball left in flight when the
// respawn hands the turn back would keep the player's own broadside from ever ending.
TEST_F(BoardTurns, ShipSunkWhileOtherBallsFlyWaitsForThemAndPlayGoesOn) {
    app.anims.clear();  // the sinking does not wait for an explosion
    SetSea(*board, {
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . b S . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". b . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . r .",
                   });
    // The near pirate's east ball sinks the ship on arrival. The far one, two rows down, fires
    // along a row that doesn't meet the ship, so its balls are still in the air.
    for (Enemy* e : board->enemies) e->heading = 0;  // broadsides to the west and east
    board->PrepareEnemyCannons();
    ASSERT_EQ(board->phase, PHASE_ENEMY_FIRE);
    ASSERT_GT(StepUntil([&] { return board->shipSunk; }, 100), 0);
    ASSERT_FALSE(board->projectiles.empty()) << "the far pirate's balls still fly";

    // The ship comes back only after every ball has landed, and none is left over.
    ASSERT_GT(StepUntil([&] { return board->phase == PHASE_RESPAWN; }, 500), 0);
    // The respawn begins only after the far balls have landed.
    EXPECT_TRUE(board->projectiles.empty());
    ASSERT_GT(StepUntil([&] { return board->phase == PHASE_PLAYER; }, 500), 0);

    // The player's broadside ends and the enemies take their turn.
    Click(board->shipCol, board->shipRow);
    ASSERT_EQ(board->phase, PHASE_SHIP_FIRE);
    EXPECT_GT(StepUntil([&] { return board->phase != PHASE_SHIP_FIRE; }, 500), 0)
        << "the broadside never ended";
}
