// The treasure-island bonus level: placing graves and the chest, digging, winning,
// losing, going on, and the hint lines.
#include <algorithm>
#include <cstring>

#include "BoardTestSupport.h"
#include "framework/widgets/WidgetManager.h"

using namespace Vela;

namespace {

// Field cell values. A dug square that is neither chest nor grave holds the count of graves next
// to it, 0 to 8.
constexpr int kUndug = -1, kChest = -2, kGrave = -3, kChestDug = 99, kGraveDug = 100;

struct BonusLevelRules : BoardFixture {
    // A board at the start of the bonus level of the given level (10, 20, ...).
    void StartBonus(int bonusLevel, unsigned seed = 51) {
        // The level is set one below the bonus level, so DoNextLevel enters the bonus level.
        MakeBoard(2, seed);
        app.AddTestAnims();
        board->level = bonusLevel - 1;
        app.bonusLevelCalls = 0;
        board->DoNextLevel();
        ASSERT_TRUE(board->bonusLevel);
        // The sound and music logs are cleared, so the tests see only what the digs cause.
        app.sounds.clear();
        app.music.clear();
    }

    // A click on the middle of a field square as the player sees it.
    void Dig(int c, int r) {
        // Field square c lies on board column c + 1, and row r on board row r + 1.
        board->MouseDown(Board::GetXAt(c + 1) + 20, Board::GetYAt(r + 1) + 12 + 20, 1);
    }

    // A hand-made field: every square undug, then the given graves and the chest.
    void LayField(std::initializer_list<std::pair<int, int>> graves, int chestCol, int chestRow) {
        for (auto& column : board->bonusGrid)
            std::fill(std::begin(column), std::end(column), kUndug);
        for (auto [c, r] : graves) board->bonusGrid[c][r] = kGrave;
        board->bonusGrid[chestCol][chestRow] = kChest;
        board->treasureCol = chestCol;
        board->treasureRow = chestRow;
        // Marking the field as generated keeps the first dig from placing graves again.
        board->bonusGenerated = true;
    }

    int Count(int value) const {
        int n = 0;
        for (auto& column : board->bonusGrid)
            n += static_cast<int>(std::count(std::begin(column), std::end(column), value));
        return n;
    }

    // Digs undug squares (never the chest) until a grave is hit.
    void DigUntilGrave() {
        for (int c = 0; c < 9 && board->bonusState == 0; ++c)
            for (int r = 0; r < 9 && board->bonusState == 0; ++r)
                if (board->bonusGrid[c][r] == kGrave)
                    Dig(c, r);
    }
};

}  // namespace

// These cases fit 13 graves plus one per ten levels: 14 at level 10 and 22 at level 90. Graves are
// placed by the first dig, not when the level starts.
TEST_F(BonusLevelRules, GraveCountGrowsWithTheLevel) {
    struct Case {
        int level;
        int graves;
    } cases[] = {{10, 14}, {20, 15}, {30, 16}, {90, 22}};
    for (const Case& c : cases) {
        StartBonus(c.level);
        EXPECT_EQ(app.bonusLevelCalls, 1);
        EXPECT_EQ(Count(kUndug), 81) << "nothing is placed before the first dig";
        Dig(4, 4);
        EXPECT_EQ(Count(kGrave), c.graves) << "level " << c.level;
        EXPECT_EQ(Count(kChest), 1) << "level " << c.level;
        EXPECT_EQ(board->bonusGrid[board->treasureCol][board->treasureRow], kChest);
    }
}

// Graves first, then the chest, each a column draw then a row draw, drawing again
// over taken squares and the square dug first.
TEST_F(BonusLevelRules, PlacementFollowsTheRandomDrawsInOrder) {
    for (unsigned seed : {3u, 77u, 1234u}) {
        StartBonus(20, seed);
        // The board is reseeded before placement, and the draw after it is saved, so the test can
        // also check how many draws the placement used.
        srandom(seed * 7 + 1);
        // Square (2,6) is passed as the first dig and must stay free.
        board->GenBonusLevel(2, 6);
        long afterwards = random();

        srandom(seed * 7 + 1);
        int expected[9][9];
        for (auto& column : expected) std::fill(std::begin(column), std::end(column), kUndug);
        int c = 0, r = 0;
        // Draws a column and then a row, and draws again over a taken square or over (2,6).
        auto draw = [&] {
            do {
                c = static_cast<int>(random() % 9);
                r = static_cast<int>(random() % 9);
            } while (expected[c][r] != kUndug || (c == 2 && r == 6));
        };
        // 15 graves for level 20, then the chest with one more draw.
        for (int i = 0; i < 15; ++i) {
            draw();
            expected[c][r] = kGrave;
        }
        draw();
        expected[c][r] = kChest;
        // The byte compare relies on bonusGrid having the same [9][9] int layout as expected.
        EXPECT_EQ(std::memcmp(expected, board->bonusGrid, sizeof expected), 0) << "seed " << seed;
        EXPECT_EQ(board->treasureCol, c);
        EXPECT_EQ(board->treasureRow, r);
        EXPECT_EQ(random(), afterwards) << "no draw more or less than the placement needs";
    }
}

TEST_F(BonusLevelRules, TheFirstDigNeverLoses) {
    StartBonus(10);
    for (unsigned seed = 1; seed <= 3000; ++seed) {
        for (auto& column : board->bonusGrid)
            std::fill(std::begin(column), std::end(column), kUndug);
        board->bonusGenerated = false;
        board->bonusState = 0;
        srandom(seed);
        // The first dig moves around the field with the seed; seed 100, for example, gives square
        // (1, 2).
        int c = static_cast<int>(seed % 9), r = static_cast<int>(seed / 9 % 9);
        Dig(c, r);
        ASSERT_EQ(board->bonusState, 0) << "seed " << seed;
        ASSERT_GE(board->bonusGrid[c][r], 0) << "seed " << seed;
        ASSERT_LE(board->bonusGrid[c][r], 8) << "seed " << seed;
    }
}

// Far beyond any level a game reaches the graves would fill the field; the chest
// still gets a square and the first dig stays safe.
TEST_F(BonusLevelRules, AnOverfullFieldStillHidesTheChest) {
    StartBonus(10);
    board->level = 1000;
    // 13 + 1000 / 10 graves would be far more than the field holds. Placement stops at 79: 81
    // squares minus the chest and the first dig.
    Dig(0, 0);
    EXPECT_EQ(board->bonusState, 0);
    EXPECT_EQ(Count(kChest), 1);
    EXPECT_EQ(Count(kGrave), 79);
}

TEST_F(BonusLevelRules, DigCountsGravesAmongTheNeighboursOnTheField) {
    struct Case {
        const char* what;
        std::initializer_list<std::pair<int, int>> graves;
        int c, r;
        int count;
    } cases[] = {
        {"corner with all three neighbours", {{1, 0}, {0, 1}, {1, 1}}, 0, 0, 3},
        {"corner: squares across the field do not wrap",
         {{8, 0}, {0, 8}, {8, 8}, {8, 1}, {1, 8}},
         0,
         0,
         0},
        {"far corner", {{7, 7}, {7, 8}, {8, 7}, {6, 6}, {0, 8}, {8, 0}}, 8, 8, 3},
        {"edge square", {{3, 0}, {5, 0}, {3, 1}, {4, 1}, {5, 1}}, 4, 0, 5},
        {"middle, all eight",
         {{3, 3}, {4, 3}, {5, 3}, {3, 4}, {5, 4}, {3, 5}, {4, 5}, {5, 5}},
         4,
         4,
         8},
        {"two graves", {{2, 3}, {4, 5}}, 3, 4, 2},
    };
    for (const Case& k : cases) {
        StartBonus(10);
        // With the chest at (2,7), no case's dug square is next to it.
        LayField(k.graves, 2, 7);  // the chest is not a grave to its neighbours
        Dig(k.c, k.r);
        EXPECT_EQ(board->bonusGrid[k.c][k.r], k.count) << k.what;
        EXPECT_EQ(board->lastDigCol, k.c) << k.what;
        EXPECT_EQ(board->lastDigRow, k.r) << k.what;
        EXPECT_EQ(board->bonusState, 0) << k.what;
    }
}

TEST_F(BonusLevelRules, DiggingBesideGravesPlaysBothSoundsPanned) {
    StartBonus(10);
    LayField({{2, 3}, {4, 5}}, 8, 8);
    Dig(3, 4);
    ASSERT_EQ(board->bonusGrid[3][4], 2);
    // Both sounds are panned by the dug square's field column.
    std::vector<std::pair<int, int>> expected = {{SOUND_BONUSDIG, Board::GetPanAt(3)},
                                                 {SOUND_BONUSGRAVES, Board::GetPanAt(3)}};
    EXPECT_EQ(app.sounds, expected);

    app.sounds.clear();
    Dig(7, 0);  // nothing around it
    ASSERT_EQ(board->bonusGrid[7][0], 0);
    expected = {{SOUND_BONUSDIG, Board::GetPanAt(7)}};
    EXPECT_EQ(app.sounds, expected);

    app.sounds.clear();
    // Digging a square a second time, or clicking beside the field, plays nothing.
    Dig(3, 4);   // dug already
    Dig(-1, 4);  // beside the field
    Dig(9, 4);
    EXPECT_TRUE(app.sounds.empty());
}

TEST_F(BonusLevelRules, AGraveIsADugUpGraveToItsNeighbours) {
    StartBonus(10);
    LayField({{4, 4}}, 8, 8);
    board->bonusGrid[4][4] = kGraveDug;
    Dig(3, 3);
    EXPECT_EQ(board->bonusGrid[3][3], 1);
}

TEST_F(BonusLevelRules, FindingTheChestWinsTwoHundredPerChestAtUpdateFifty) {
    StartBonus(10);
    LayField({}, 5, 2);
    board->treasuresFound = 1;  // the second chest of the game
    board->score = 900;
    // The win tick is taken from the counter as it stands, 1003 here.
    board->updateCnt = 1003;  // the award must not hang on a round counter
    Dig(5, 2);
    ASSERT_EQ(board->bonusState, 1);
    EXPECT_EQ(board->bonusGrid[5][2], kChestDug);
    EXPECT_EQ(board->bonusWonTick, 1003);
    std::vector<std::pair<int, bool>> music = {{16, false}, {16, false}};
    EXPECT_EQ(app.music, music);

    for (int i = 1; i <= 49; ++i) {
        Step();
        Dig(0, 0);  // too early to go on, and no more digging
        ASSERT_TRUE(board->bonusLevel) << "update " << i;
        ASSERT_EQ(board->bonusGrid[0][0], kUndug);
    }
    EXPECT_EQ(board->score, 900);
    Step();
    EXPECT_EQ(board->treasuresFound, 2);
    // 900 + 2 chests × 200 = 1300, awarded on the 50th update after the win.
    EXPECT_EQ(board->score, 1300);
    Step(3);  // the points rise as a floating score at the next score update
    // The board stores the points at (6,3), the board square of field square (5,2). They are
    // cleared once the floating score is made.
    EXPECT_EQ(board->cellPoints[6][3], 0);
    ASSERT_FALSE(board->scoreTexts.empty());
    EXPECT_EQ(board->scoreTexts.back()->points, 400);
    EXPECT_EQ(board->scoreTexts.back()->x, Board::GetXAt(6));
    // Crossing a thousand brings an extra life, flashed only where a banner can show.
    EXPECT_EQ(board->lives, 4);
    EXPECT_EQ(app.CountSound(SOUND_BONUSSHIP), 1);
    EXPECT_GT(board->extraLifeTimer, 120);

    Step(30);
    EXPECT_EQ(board->score, 1300) << "awarded once";
    Dig(0, 0);
    EXPECT_FALSE(board->bonusLevel);
    EXPECT_EQ(board->level, 11);
    EXPECT_TRUE(board->anims.empty()) << "the sparkles stop with the level";
}

TEST_F(BonusLevelRules, SparklesRiseFromTheChestEveryTenUpdates) {
    StartBonus(10);
    LayField({}, 3, 3);
    board->updateCnt = 5;
    Dig(3, 3);
    Anim* sparkle = app.FindAnim("SPARKLE");
    for (int tens = 1; tens <= 4; ++tens) {
        // Steps to the next multiple of 10, where a new sparkle starts on frame 0 inside the
        // chest's board square (4,4).
        Step(10 - board->updateCnt % 10);
        const AnimInstance& a = board->anims.back();
        ASSERT_EQ(a.anim, sparkle) << "update " << board->updateCnt;
        EXPECT_EQ(a.frameIndex, 0);
        EXPECT_GE(a.x, Board::GetXAt(4));
        EXPECT_LT(a.x, Board::GetXAt(4) + 32);
        EXPECT_GE(a.y, Board::GetYAt(4));
        EXPECT_LT(a.y, Board::GetYAt(4) + 32);
    }
}

TEST_F(BonusLevelRules, AGraveEndsTheDigWithTheGhostAndAClickGoesOn) {
    StartBonus(10);
    LayField({{6, 6}}, 1, 1);
    board->updateCnt = 200;
    Dig(6, 6);
    ASSERT_EQ(board->bonusState, 2);
    EXPECT_EQ(board->bonusGrid[6][6], kGraveDug);
    EXPECT_EQ(board->bonusLostTick, 200);
    EXPECT_EQ(app.CountSound(SOUND_BONUSLOSE), 1);
    ASSERT_EQ(board->anims.size(), 1u);
    EXPECT_EQ(board->anims[0].anim, app.FindAnim("GHOST"));
    // The ghost is placed 15 pixels into board square (7,7), the board square of field square
    // (6,6).
    EXPECT_EQ(board->anims[0].x, Board::GetXAt(7) + 15);
    EXPECT_EQ(board->anims[0].y, Board::GetYAt(7) + 15);
    EXPECT_EQ(board->bonusGrid[1][1], kChest) << "the missed chest stays to fade in";

    Step(149);
    EXPECT_TRUE(app.music.empty());
    // The losing music starts on the 150th update after the loss and is requested once, as two
    // entries.
    Step();
    std::vector<std::pair<int, bool>> music = {{18, false}, {18, false}};
    EXPECT_EQ(app.music, music);
    Step(200);
    EXPECT_EQ(app.music.size(), 2u);

    app.music.clear();
    // Once the dig is lost, a click anywhere, even off the field, moves on to the next level. The
    // score and chests found are left as they were.
    Dig(-1, -1);  // anywhere
    EXPECT_FALSE(board->bonusLevel);
    EXPECT_EQ(board->level, 11);
    EXPECT_EQ(board->score, 0);
    EXPECT_EQ(board->treasuresFound, 0);
    EXPECT_FALSE(app.music.empty());
    // The first music request for the new level is (10, true).
    EXPECT_EQ(app.music.front(), std::make_pair(10 % 11, true));
}

TEST_F(BonusLevelRules, AClickRightAfterLosingGoesOnAtOnce) {
    StartBonus(10);
    LayField({{6, 6}}, 1, 1);
    Dig(6, 6);
    // A click straight after losing moves on at once, and the ghost animation is dropped.
    Dig(0, 0);
    EXPECT_FALSE(board->bonusLevel);
    EXPECT_TRUE(board->anims.empty()) << "the ghost does not hold up the next level";
}

TEST_F(BonusLevelRules, TheShovelShowsAndNoKeyActs) {
    StartBonus(10);
    board->MouseMove(100, 100);
    EXPECT_EQ(app.GetCursor(), CURSOR_SHOVEL);
    int phase = board->phase;
    int col = board->shipCol, row = board->shipRow;
    WidgetManager manager(nullptr);
    manager.AddWidget(board.get());
    // Keys held down in a widget manager that owns the board change nothing on a bonus level.
    manager.keyDown[39] = manager.keyDown[32] = true;
    Step(20);
    EXPECT_EQ(board->phase, phase);
    EXPECT_EQ(board->shipCol, col);
    EXPECT_EQ(board->shipRow, row);
    EXPECT_TRUE(board->projectiles.empty());
    manager.RemoveWidget(board.get());
}

// Rows grow southward. The cases put the line between "very close" and a direction after a
// Manhattan distance of 2, and the "far away" line between 9 and 10. A diagonal is named only when
// both offsets are large enough; (4,4) to (8,3) counts as East, and (4,4) to (3,0) as North. After
// a win or a loss the hint always asks for a click.
TEST_F(BonusLevelRules, HintLines) {
    StartBonus(10);
    struct Case {
        int state, digCol, digRow, chestCol, chestRow;
        const char* top;
        const char* bottom;
    } cases[] = {
        {0, -1, -1, 4, 1, "Try to find the", "hidden Treasure!"},
        {0, 0, 0, 4, 1, "The Treasure is", "to the East"},
        {0, 0, 0, 2, 2, "The Treasure is", "to the Southeast"},
        {0, 0, 0, 1, 1, "You are very close", "to the Treasure!"},
        {0, 0, 0, 1, 0, "You are very close", "to the Treasure!"},
        {0, 0, 0, 3, 0, "The Treasure is", "to the East"},
        {0, 0, 0, 8, 1, "The Treasure is", "to the East"},  // d = 9
        {0, 0, 0, 8, 2, "The Treasure", "is far away..."},  // d = 10
        {0, 8, 8, 0, 0, "The Treasure", "is far away..."},
        {0, 4, 4, 4, 0, "The Treasure is", "to the North"},
        {0, 4, 4, 4, 8, "The Treasure is", "to the South"},
        {0, 4, 4, 0, 4, "The Treasure is", "to the West"},
        {0, 4, 4, 8, 3, "The Treasure is", "to the East"},
        {0, 4, 4, 3, 0, "The Treasure is", "to the North"},
        {0, 4, 4, 2, 2, "The Treasure is", "to the Northwest"},
        {0, 4, 4, 6, 2, "The Treasure is", "to the Northeast"},
        {0, 4, 4, 2, 6, "The Treasure is", "to the Southwest"},
        {0, 4, 4, 6, 6, "The Treasure is", "to the Southeast"},
        {1, 4, 4, 6, 6, "You Win!", "Click to Continue."},
        {2, 4, 4, 6, 6, "You Lose.", "Click to Continue."},
    };
    for (const Case& k : cases) {
        board->bonusState = k.state;
        board->lastDigCol = k.digCol;
        board->lastDigRow = k.digRow;
        board->treasureCol = k.chestCol;
        board->treasureRow = k.chestRow;
        Board::BonusHint hint = board->GetBonusHint();
        EXPECT_STREQ(hint.top, k.top)
            << k.digCol << "," << k.digRow << " to " << k.chestCol << "," << k.chestRow;
        EXPECT_STREQ(hint.bottom, k.bottom)
            << k.digCol << "," << k.digRow << " to " << k.chestCol << "," << k.chestRow;
    }
}

// Keys and the pad move an aim square over the field (never off it) and fire digs there.
TEST_F(BonusLevelRules, TheAimSquareMovesAndFireDigsUnderIt) {
    StartBonus(10);
    LayField({{0, 0}}, 6, 3);
    int col = 0, row = 0;
    board->ActionPressed(ACTION_EAST);
    board->ActionPressed(ACTION_NORTH_EAST);
    ASSERT_TRUE(board->GetAimSquare(col, row));
    EXPECT_EQ(std::make_pair(col, row), std::make_pair(6, 3));
    // Twelve presses to the southwest stop at the field's corner, (0,8), and go no further.
    for (int i = 0; i < 12; ++i) board->ActionPressed(ACTION_SOUTH_WEST);
    ASSERT_TRUE(board->GetAimSquare(col, row));
    EXPECT_EQ(std::make_pair(col, row), std::make_pair(0, 8));
    for (int i = 0; i < 5; ++i) board->ActionPressed(ACTION_NORTH_EAST);
    board->SetPadDirection(1, 0);
    // While a dialog is open, fire does nothing.
    app.dialogCount = 1;  // a dialog over the field has the keys
    board->ActionPressed(ACTION_FIRE);
    EXPECT_EQ(Count(kChestDug), 0);
    app.dialogCount = 0;
    // Pad fire digs under the aim square, which by now is the chest at (6,3).
    board->SetPadFire(true);
    EXPECT_EQ(board->bonusGrid[6][3], kChestDug);
}
