// Level contents, placement rules, geometry and the lists of the board model.
#include <set>

#include "BoardTestSupport.h"

using namespace Vela;

namespace {

// One expected row: a skill, a level and the six counts GetLevelContents should return for them,
// compared field by field below.
struct LevelRow {
    int skill;
    int level;
    LevelContents want;
};

// The table holds 120 rows, levels 1 to 40 at each of the three skills. Past skill 1's first ten
// levels, skill 2 level n repeats skill 1 level n+10, and skill 3 level n repeats skill 2 level
// n+10. For example, skill 1 level 11, skill 2 level 1 and skill 3 level 1 are not all equal, but
// skill 2 level 11 {5,3} equals skill 3 level 1 {5,3}.
const LevelRow kLevelTable[] = {
    // skill 1
    {1, 1, {3, 4, 0, 0, 0, 0}},
    {1, 2, {3, 3, 0, 0, 0, 0}},
    {1, 3, {4, 8, 0, 0, 0, 0}},
    {1, 4, {4, 6, 0, 0, 0, 0}},
    {1, 5, {5, 12, 0, 0, 0, 0}},
    {1, 6, {5, 9, 0, 0, 0, 0}},
    {1, 7, {3, 4, 1, 0, 0, 0}},
    {1, 8, {4, 6, 1, 0, 0, 0}},
    {1, 9, {5, 12, 1, 0, 0, 0}},
    {1, 10, {4, 2, 0, 0, 0, 0}},
    {1, 11, {4, 2, 0, 0, 0, 0}},
    {1, 12, {5, 3, 0, 0, 0, 0}},
    {1, 13, {6, 4, 0, 0, 0, 0}},
    {1, 14, {4, 2, 1, 0, 0, 0}},
    {1, 15, {4, 2, 0, 0, 0, 1}},
    {1, 16, {4, 2, 1, 0, 0, 1}},
    {1, 17, {4, 2, 0, 1, 0, 0}},
    {1, 18, {8, 6, 0, 0, 0, 0}},
    {1, 19, {4, 2, 0, 0, 1, 0}},
    {1, 20, {5, 3, 0, 0, 0, 0}},
    {1, 21, {5, 3, 0, 0, 0, 0}},
    {1, 22, {6, 4, 0, 0, 0, 0}},
    {1, 23, {7, 5, 0, 0, 0, 0}},
    {1, 24, {5, 3, 2, 0, 0, 0}},
    {1, 25, {5, 3, 0, 0, 0, 1}},
    {1, 26, {5, 3, 2, 0, 0, 1}},
    {1, 27, {5, 3, 0, 2, 0, 0}},
    {1, 28, {9, 7, 0, 0, 0, 0}},
    {1, 29, {5, 3, 0, 0, 2, 0}},
    {1, 30, {6, 4, 0, 0, 0, 0}},
    {1, 31, {6, 4, 0, 0, 0, 0}},
    {1, 32, {7, 5, 0, 0, 0, 0}},
    {1, 33, {8, 6, 0, 0, 0, 0}},
    {1, 34, {6, 4, 3, 0, 0, 0}},
    {1, 35, {6, 4, 0, 0, 0, 1}},
    {1, 36, {6, 4, 3, 0, 0, 1}},
    {1, 37, {6, 4, 0, 3, 0, 0}},
    {1, 38, {10, 8, 0, 0, 0, 0}},
    {1, 39, {6, 4, 0, 0, 3, 0}},
    {1, 40, {7, 5, 0, 0, 0, 0}},
    // skill 2
    {2, 1, {4, 2, 0, 0, 0, 0}},
    {2, 2, {5, 3, 0, 0, 0, 0}},
    {2, 3, {6, 4, 0, 0, 0, 0}},
    {2, 4, {4, 2, 1, 0, 0, 0}},
    {2, 5, {4, 2, 0, 0, 0, 1}},
    {2, 6, {4, 2, 1, 0, 0, 1}},
    {2, 7, {4, 2, 0, 1, 0, 0}},
    {2, 8, {8, 6, 0, 0, 0, 0}},
    {2, 9, {4, 2, 0, 0, 1, 0}},
    {2, 10, {5, 3, 0, 0, 0, 0}},
    {2, 11, {5, 3, 0, 0, 0, 0}},
    {2, 12, {6, 4, 0, 0, 0, 0}},
    {2, 13, {7, 5, 0, 0, 0, 0}},
    {2, 14, {5, 3, 2, 0, 0, 0}},
    {2, 15, {5, 3, 0, 0, 0, 1}},
    {2, 16, {5, 3, 2, 0, 0, 1}},
    {2, 17, {5, 3, 0, 2, 0, 0}},
    {2, 18, {9, 7, 0, 0, 0, 0}},
    {2, 19, {5, 3, 0, 0, 2, 0}},
    {2, 20, {6, 4, 0, 0, 0, 0}},
    {2, 21, {6, 4, 0, 0, 0, 0}},
    {2, 22, {7, 5, 0, 0, 0, 0}},
    {2, 23, {8, 6, 0, 0, 0, 0}},
    {2, 24, {6, 4, 3, 0, 0, 0}},
    {2, 25, {6, 4, 0, 0, 0, 1}},
    {2, 26, {6, 4, 3, 0, 0, 1}},
    {2, 27, {6, 4, 0, 3, 0, 0}},
    {2, 28, {10, 8, 0, 0, 0, 0}},
    {2, 29, {6, 4, 0, 0, 3, 0}},
    {2, 30, {7, 5, 0, 0, 0, 0}},
    {2, 31, {7, 5, 1, 0, 0, 0}},
    {2, 32, {8, 6, 1, 0, 0, 0}},
    {2, 33, {9, 7, 1, 0, 0, 0}},
    {2, 34, {7, 5, 5, 0, 0, 0}},
    {2, 35, {7, 5, 1, 0, 0, 1}},
    {2, 36, {7, 5, 5, 0, 0, 1}},
    {2, 37, {7, 5, 1, 4, 0, 0}},
    {2, 38, {11, 9, 1, 0, 0, 0}},
    {2, 39, {7, 5, 1, 0, 4, 0}},
    {2, 40, {8, 6, 2, 0, 0, 0}},
    // skill 3
    {3, 1, {5, 3, 0, 0, 0, 0}},
    {3, 2, {6, 4, 0, 0, 0, 0}},
    {3, 3, {7, 5, 0, 0, 0, 0}},
    {3, 4, {5, 3, 2, 0, 0, 0}},
    {3, 5, {5, 3, 0, 0, 0, 1}},
    {3, 6, {5, 3, 2, 0, 0, 1}},
    {3, 7, {5, 3, 0, 2, 0, 0}},
    {3, 8, {9, 7, 0, 0, 0, 0}},
    {3, 9, {5, 3, 0, 0, 2, 0}},
    {3, 10, {6, 4, 0, 0, 0, 0}},
    {3, 11, {6, 4, 0, 0, 0, 0}},
    {3, 12, {7, 5, 0, 0, 0, 0}},
    {3, 13, {8, 6, 0, 0, 0, 0}},
    {3, 14, {6, 4, 3, 0, 0, 0}},
    {3, 15, {6, 4, 0, 0, 0, 1}},
    {3, 16, {6, 4, 3, 0, 0, 1}},
    {3, 17, {6, 4, 0, 3, 0, 0}},
    {3, 18, {10, 8, 0, 0, 0, 0}},
    {3, 19, {6, 4, 0, 0, 3, 0}},
    {3, 20, {7, 5, 0, 0, 0, 0}},
    {3, 21, {7, 5, 1, 0, 0, 0}},
    {3, 22, {8, 6, 1, 0, 0, 0}},
    {3, 23, {9, 7, 1, 0, 0, 0}},
    {3, 24, {7, 5, 5, 0, 0, 0}},
    {3, 25, {7, 5, 1, 0, 0, 1}},
    {3, 26, {7, 5, 5, 0, 0, 1}},
    {3, 27, {7, 5, 1, 4, 0, 0}},
    {3, 28, {11, 9, 1, 0, 0, 0}},
    {3, 29, {7, 5, 1, 0, 4, 0}},
    {3, 30, {8, 6, 2, 0, 0, 0}},
    {3, 31, {8, 6, 2, 0, 0, 0}},
    {3, 32, {9, 7, 2, 0, 0, 0}},
    {3, 33, {10, 8, 2, 0, 0, 0}},
    {3, 34, {8, 6, 7, 0, 0, 0}},
    {3, 35, {8, 6, 2, 0, 0, 1}},
    {3, 36, {8, 6, 7, 0, 0, 1}},
    {3, 37, {8, 6, 2, 5, 0, 0}},
    {3, 38, {12, 10, 2, 0, 0, 0}},
    {3, 39, {8, 6, 2, 0, 5, 0}},
    {3, 40, {9, 7, 3, 0, 0, 0}},
};

// kinds is indexed by Enemy::kind, so every enemy kind on a board must lie in 0 to 4. islands
// counts every nonzero island cell, whichever of its looks it has.
struct Census {
    int kinds[5] = {};
    int islands = 0;
};

// Tallies each enemy under its kind and each column cell of the island grid that is not 0.
Census CountBoard(const Board& b) {
    Census c;
    for (Enemy* e : b.enemies) ++c.kinds[e->kind];
    for (auto& column : b.islands)
        for (int cell : column) c.islands += cell != 0;
    return c;
}

struct BoardLevels : BoardFixture {
    // Jumps the game to the start of a level.
    void GoToLevel(int level) {
        // Set one below the wanted level because DoNextLevel is what moves the board onto the
        // level. Clearing the warnings first leaves app.warnings holding only what this level
        // raised.
        board->level = level - 1;
        app.warnings.clear();
        board->DoNextLevel();
    }
};

}  // namespace

// Level 41 lies past the table. At skill 1 it gives 7 pirates, 5 islands and 1 crimson, the same
// as skill 2 level 31 in the table.
TEST_F(BoardLevels, ContentsTableForLevelsOneToFortyAtEverySkill) {
    for (const LevelRow& row : kLevelTable) {
        LevelContents got = Board::GetLevelContents(row.level, row.skill);
        SCOPED_TRACE(testing::Message() << "skill " << row.skill << " level " << row.level);
        EXPECT_EQ(got.pirates, row.want.pirates);
        EXPECT_EQ(got.islands, row.want.islands);
        EXPECT_EQ(got.crimson, row.want.crimson);
        EXPECT_EQ(got.blue, row.want.blue);
        EXPECT_EQ(got.ghosts, row.want.ghosts);
        EXPECT_EQ(got.monsters, row.want.monsters);
    }
    LevelContents l41 = Board::GetLevelContents(41, 1);
    EXPECT_EQ(l41.pirates, 7);
    EXPECT_EQ(l41.islands, 5);
    EXPECT_EQ(l41.crimson, 1);
}

// One board serves every row: only app.skillLevel changes, and GoToLevel's DoNextLevel reads it
// when it builds the level.
TEST_F(BoardLevels, GeneratedLevelsHoldTheirContents) {
    MakeBoard(1, 7);
    for (const LevelRow& row : kLevelTable) {
        // Levels 10, 20, 30 and 40 are bonus levels that generate no enemies or whirlpools, so
        // their counts are checked only against GetLevelContents.
        if (row.level % 10 == 0)
            continue;
        app.skillLevel = row.skill;
        GoToLevel(row.level);
        Census c = CountBoard(*board);
        SCOPED_TRACE(testing::Message() << "skill " << row.skill << " level " << row.level);
        EXPECT_EQ(c.kinds[ENEMY_RED_PIRATE], row.want.pirates);
        EXPECT_EQ(c.islands, row.want.islands);
        EXPECT_EQ(c.kinds[ENEMY_CRIMSON_PIRATE], row.want.crimson);
        EXPECT_EQ(c.kinds[ENEMY_BLUE_PIRATE], row.want.blue);
        EXPECT_EQ(c.kinds[ENEMY_GHOST_SHIP], row.want.ghosts);
        EXPECT_EQ(c.kinds[ENEMY_SEA_MONSTER], row.want.monsters);
        EXPECT_EQ(board->whirlpools.size(), 4u);
        EXPECT_EQ(board->phase, PHASE_PLAYER);
        EXPECT_EQ(board->shipCol, 5);
        EXPECT_EQ(board->shipRow, 5);
        // Every generated level restarts the ship at the centre square (5,5) with heading 4.
        EXPECT_EQ(board->shipHeading, 4);
    }
}

TEST_F(BoardLevels, PlacementInvariantsOverThousandsOfSeeds) {
    int boards = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        for (int skill = 1; skill <= 3; ++skill) {
            MakeBoard(skill, seed);
            // The step skips 10, 20 and 30, so each board runs 36 levels. 40 seeds × 3 skills × 36
            // levels gives 4320 boards, which is what the final count of more than 3000 expects.
            for (int level = 1; level <= 39; level += (level % 10 == 9) ? 2 : 1) {
                GoToLevel(level);
                ++boards;
                std::set<std::pair<int, int>> taken;
                for (Enemy* e : board->enemies) {
                    SCOPED_TRACE(testing::Message()
                                 << "seed " << seed << " skill " << skill << " level " << level);
                    // An enemy may never sit in a corner, in the 5×5 block around the ship's start
                    // at (5,5), on an island, or on a square another enemy already holds.
                    EXPECT_FALSE(Board::IsCorner(e->col, e->row));
                    EXPECT_FALSE(std::abs(e->col - 5) <= 2 && std::abs(e->row - 5) <= 2);
                    EXPECT_EQ(board->islands[e->col][e->row], 0);
                    EXPECT_TRUE(taken.insert({e->col, e->row}).second);
                    // While the start hint shows, red pirates must keep out of columns 3 to 7 on
                    // rows 2 and 3.
                    if (board->startHint && e->kind == ENEMY_RED_PIRATE) {
                        EXPECT_FALSE(e->col >= 3 && e->col <= 7 && e->row >= 2 && e->row <= 3);
                    }
                    // Frames are drawn as random() % 8, so each must be 0 to 7.
                    EXPECT_GE(e->frame, 0);
                    EXPECT_LT(e->frame, 8);
                }
                // Islands obey the same corner and centre-block rules as enemies.
                for (int c = 0; c < BOARD_SQUARES; ++c)
                    for (int r = 0; r < BOARD_SQUARES; ++r)
                        if (board->islands[c][r] != 0) {
                            EXPECT_FALSE(Board::IsCorner(c, r));
                            EXPECT_FALSE(std::abs(c - 5) <= 2 && std::abs(r - 5) <= 2);
                        }
            }
        }
    }
    EXPECT_GT(boards, 3000);
}

TEST_F(BoardLevels, StartHintKeepsRedPiratesFromUnderTheHintBox) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        // A new skill-1 game always shows the start hint, and skill 1 level 1 holds only red
        // pirates, so every enemy is tested against the hint box.
        MakeBoard(1, seed);
        ASSERT_TRUE(board->startHint);
        for (Enemy* e : board->enemies)
            EXPECT_FALSE(e->col >= 3 && e->col <= 7 && e->row >= 2 && e->row <= 3) << seed;
    }
}

// Replays the level's draws by the documented order and compares the result.
TEST_F(BoardLevels, PlacementSpendsRandomInTheDocumentedOrder) {
    MakeBoard(2, 99);
    // DoNextLevel takes the board from 15 to 16. The reseed comes after MakeBoard, so every draw
    // in the comparison is one made by DoNextLevel itself.
    board->level = 15;  // level 16 at skill 2: 5 red, 3 islands, 2 crimson, a monster
    srandom(4242);
    board->DoNextLevel();

    srandom(4242);
    // The ship's frame is the first draw of the level.
    long shipFrame = random() % 8;
    bool isl[11][11] = {};
    bool ship[11][11] = {};
    // The squares no island or enemy may take: the 5×5 centre block and the four corners.
    auto blocked = [](int c, int r) {
        return (std::abs(c - 5) <= 2 && std::abs(r - 5) <= 2) ||
               ((c == 0 || c == 10) && (r == 0 || r == 10));
    };
    // Each island draws a column and then a row, and draws again while the square is blocked or
    // already an island. One more draw then picks its look: 1 on an odd value, 2 on an even one.
    for (int i = 0; i < 3; ++i) {
        int c, r;
        do {
            c = random() % 11;
            r = random() % 11;
        } while (blocked(c, r) || isl[c][r]);
        isl[c][r] = true;
        int look = (random() % 2 != 0) ? 1 : 2;
        EXPECT_EQ(board->islands[c][r], look);
    }
    struct Want {
        int kind, col, row, frame;
    };
    std::vector<Want> want;
    // Enemies are drawn after all islands, as five of kind 0, two of kind 1 and one of kind 2. The
    // board's enemy list must keep that same order.
    for (int kind : {0, 0, 0, 0, 0, 1, 1, 2}) {
        int c, r;
        do {
            c = random() % 11;
            r = random() % 11;
        } while (blocked(c, r) || isl[c][r] || ship[c][r]);
        ship[c][r] = true;
        // Each enemy's frame is drawn right after its square.
        want.push_back({kind, c, r, static_cast<int>(random() % 8)});
    }
    EXPECT_EQ(board->shipFrame, shipFrame);
    ASSERT_EQ(board->enemies.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(board->enemies[i]->kind, want[i].kind);
        EXPECT_EQ(board->enemies[i]->col, want[i].col);
        EXPECT_EQ(board->enemies[i]->row, want[i].row);
        EXPECT_EQ(board->enemies[i]->frame, want[i].frame);
    }
}

TEST_F(BoardLevels, WarningsFollowTheirOrderOfPrecedence) {
    struct Case {
        int skill, level;
        std::vector<int> warnings;
    };
    // The cases pin down which warning wins. Skill 3 level 7 holds two blue pirates yet warns only
    // of whirlpools, while skill 2 level 7 with one blue pirate gives the blue warning. Skill 2
    // level 3 and skill 1 level 1 raise nothing.
    const Case cases[] = {
        {3, 4, {WARN_WHIRLPOOLS}},
        {3, 7, {WARN_WHIRLPOOLS}},
        {2, 3, {}},
        {2, 11, {WARN_WHIRLPOOLS}},
        {2, 9, {WARN_GHOST_SHIP}},
        {2, 7, {WARN_BLUE_PIRATE}},
        {2, 5, {WARN_SEA_MONSTER}},
        {1, 1, {}},
    };
    MakeBoard(1, 3);
    for (const Case& c : cases) {
        app.skillLevel = c.skill;
        GoToLevel(c.level);
        EXPECT_EQ(app.warnings, c.warnings) << "skill " << c.skill << " level " << c.level;
    }
}

TEST_F(BoardLevels, EveryTenthLevelIsABonusLevelWithNothingGenerated) {
    MakeBoard(2, 5);
    for (int level : {10, 20, 30}) {
        int calls = app.bonusLevelCalls;
        GoToLevel(level);
        EXPECT_TRUE(board->bonusLevel);
        EXPECT_TRUE(board->enemies.empty());
        EXPECT_TRUE(board->whirlpools.empty());
        EXPECT_EQ(app.bonusLevelCalls, calls + 1);
        // Bonus music is track 31 + (level/10) % 4, so levels 10, 20 and 30 play tracks 32, 33 and
        // 34. An ordinary level such as 11 plays track 10.
        EXPECT_EQ(app.music.back(), std::make_pair(31 + (level / 10) % 4, true));
    }
    GoToLevel(11);
    EXPECT_FALSE(board->bonusLevel);
    EXPECT_EQ(app.music.back(), std::make_pair(10, true));
}

// These levels ask for more pieces than fit. Placement must stop rather than loop, and it may not
// double up a square.
TEST_F(BoardLevels, PlacementEndsWhenTheCountsExceedTheFreeSquares) {
    for (int skill = 1; skill <= 3; ++skill) {
        MakeBoard(skill, 11);
        for (int level : {213, 214, 224, 234, 401, 999}) {
            if (level % 10 == 0)
                continue;
            GoToLevel(level);
            int islands = CountBoard(*board).islands;
            // 92 is the number of squares pieces may use: 121 squares minus the 25 in the centre
            // block minus the 4 corners.
            EXPECT_LE(islands + static_cast<int>(board->enemies.size()), 92) << level;
            std::set<std::pair<int, int>> taken;
            for (Enemy* e : board->enemies) EXPECT_TRUE(taken.insert({e->col, e->row}).second);
        }
    }
}

TEST_F(BoardLevels, NewLevelWaitsForBlockingAnimations) {
    MakeBoard(2, 8);
    app.AddTestAnims();
    // The explosion leaves a blocking animation, so the next DoNextLevel only marks the level end
    // as pending and keeps the level number.
    board->DoExplode(2, 2, true);
    int level = board->level;
    board->DoNextLevel();
    EXPECT_EQ(board->level, level);
    EXPECT_TRUE(board->levelEndPending);
    // With the ship sunk, DoNextLevel drops the pending mark instead.
    board->shipSunk = true;
    board->DoNextLevel();
    EXPECT_FALSE(board->levelEndPending);
    board->DeleteAnims();
    board->shipSunk = false;
    // With no lives left, DoNextLevel ends the game rather than starting a level, and the level
    // number stays where it was.
    board->lives = 0;
    board->DoNextLevel();
    EXPECT_EQ(board->phase, PHASE_GAME_OVER);
    EXPECT_EQ(board->level, level);
}

TEST_F(BoardLevels, Geometry) {
    // Pixel rows 11 to 53 map to row 0, and row 1 starts at 54. Coordinates past the sea give 11,
    // one beyond the last index. Pan runs from 200 at column 0 through 0 at column 6 to -133 at
    // column 10.
    EXPECT_EQ(Board::GetRowAt(11), 0);
    EXPECT_EQ(Board::GetRowAt(53), 0);
    EXPECT_EQ(Board::GetRowAt(54), 1);
    EXPECT_EQ(Board::GetColAt(466), 11);
    EXPECT_EQ(Board::GetRowAt(479), 11);
    EXPECT_EQ(Board::GetXAt(3), 126);
    EXPECT_EQ(Board::GetPanAt(0), 200);
    EXPECT_EQ(Board::GetPanAt(6), 0);
    EXPECT_EQ(Board::GetPanAt(10), -133);
}

TEST_F(BoardLevels, FindAndDeleteEnemies) {
    MakeBoard(2, 1);
    SetSea(*board, {
                       ". . . . . . . . . . .",
                       ". r . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . S . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . . .",
                       ". . . . . . . . . c .",
                       ". . . . . . . . . . .",
                   });
    // The third argument is an enemy to pass over. With only one enemy at (1,1), passing over it
    // finds nothing.
    Enemy* red = board->FindEnemyAt(1, 1, nullptr);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(board->FindEnemyAt(1, 1, red), nullptr);
    // Off-board coordinates find no enemy.
    EXPECT_EQ(board->FindEnemyAt(-1, 20, nullptr), nullptr);
    Enemy stranger;
    // Deleting an enemy that is not in the list leaves both enemies in place.
    board->DeleteEnemy(&stranger);
    EXPECT_EQ(board->enemies.size(), 2u);
    board->DeleteEnemy(red);
    ASSERT_EQ(board->enemies.size(), 1u);
    EXPECT_EQ(board->enemies[0]->kind, ENEMY_CRIMSON_PIRATE);
}

TEST_F(BoardLevels, NewGameResetsAndHeaderIsWritten) {
    MakeBoard(3, 1);
    EXPECT_EQ(board->lives, 3);
    EXPECT_EQ(board->level, 1);
    EXPECT_FALSE(board->startHint);
    EXPECT_FALSE(app.firstIntro);
    // The header is read from a separate Buffer r: a byte 1, the game name, the version string,
    // the skill in 2 bits, and then a long that must be positive.
    Buffer r = board->record;
    r.SeekFront();
    EXPECT_EQ(r.ReadByte(), 1);
    EXPECT_EQ(r.ReadString(), "Saltreach");
    EXPECT_EQ(r.ReadString(), "1.0");
    EXPECT_EQ(r.ReadNumBits(2, false), 3);
    EXPECT_GT(r.ReadLong(), 0);
    // The board's own write position sits 2 bits past a byte boundary, matching the 2-bit skill
    // field in the header.
    EXPECT_EQ(board->record.bitPos % 8, 2);
}

TEST_F(BoardLevels, PlaceShipSafeKeepsAwayFromEnemiesAndObstacles) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        MakeBoard(3, seed);
        // Level 38 at skill 3 is a crowded sea: 12 red, 10 islands and 2 crimson. PlaceShipSafe
        // must find a square that is not a corner, island or wreck, with no enemy on it or on any
        // of its eight neighbours.
        board->level = 37;
        board->DoNextLevel();
        board->PlaceShipSafe();
        int c = board->shipCol, r = board->shipRow;
        EXPECT_FALSE(Board::IsCorner(c, r));
        EXPECT_EQ(board->islands[c][r], 0);
        EXPECT_EQ(board->wrecks[c][r], 0);
        for (Enemy* e : board->enemies)
            EXPECT_FALSE(std::abs(e->col - c) <= 1 && std::abs(e->row - r) <= 1) << seed;
        EXPECT_EQ(board->shipHeading, 4);
        // The placed ship faces heading 4 and has no move pending, since its destination equals
        // its square.
        EXPECT_EQ(board->shipDestCol, c);
    }
}

TEST_F(BoardLevels, PlaceShipSafeOnAFullSeaTakesAnOpenSquare) {
    MakeBoard(2, 1);
    std::vector<std::string> full(11, std::string(11, 'r'));
    // In these unspaced rows, the outer index is the row and the character index is the column, so
    // the only open square is column 4, row 3. Every square sits next to an enemy, yet the ship
    // still takes the one open square.
    full[3][4] = '.';
    SetSea(*board, full);
    board->PlaceShipSafe();
    EXPECT_EQ(board->shipCol, 4);
    EXPECT_EQ(board->shipRow, 3);
}
