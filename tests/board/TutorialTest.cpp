// The tutorial on the board: its fixed starting board, the click filter of every
// step, the guide arrow, the scripted whirlpool trip and the closing button.
#include <cstring>

#include "BoardTestSupport.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/WidgetManager.h"

using namespace Vela;

namespace {

// The point right of column 8 on row 2 where a click counts as the tutorial's NEXT.
const int kNextX = Board::GetXAt(8) + 50;
const int kNextY = Board::GetYAt(2) + 10;

struct Tutorial : BoardFixture {
    WidgetManager manager{nullptr};

    // Can be called again within one test: the old board is taken out of the manager before
    // MakeBoard replaces it, so the manager never holds a destroyed board. The size set here is
    // the one the start button's rectangle is checked against: 173 + 55 across, 480 - 83 down, 467
    // - 122 wide.
    void StartTutorial(unsigned seed = 5) {
        if (board)
            manager.RemoveWidget(board.get());
        MakeBoard(2, seed, true);
        board->Resize(173, 0, 467, 480);
        manager.AddWidget(board.get());
    }
    // Guarded because a test may end before StartTutorial was called.
    void TearDown() override {
        if (board)
            manager.RemoveWidget(board.get());
    }

    void ClickNext() { board->MouseDown(kNextX, kNextY, 1); }
    int WaitForPlayer() {
        return StepUntil([&] { return board->phase == PHASE_PLAYER; }, 3000);
    }
};

// What a click may change, to show that an ignored click changed nothing.
struct Snapshot {
    // The step, phase, ship, cannonball count, sea picture, crosshair levels and start button are
    // all captured, so an ignored click that touches any of them fails the comparison.
    int step, phase, shipCol, shipRow, shipHeading, shipTarget, projectiles;
    std::vector<std::string> sea;
    int hover[11][11];
    bool button;

    explicit Snapshot(const Board& b)
        : step(b.tutorialStep),
          phase(b.phase),
          shipCol(b.shipCol),
          shipRow(b.shipRow),
          shipHeading(b.shipHeading),
          shipTarget(b.shipTargetHeading),
          projectiles(static_cast<int>(b.projectiles.size())),
          sea(SeaPicture(b)),
          button(b.startButton != nullptr) {
        // hover is a plain int array, so it is copied and compared by bytes.
        std::memcpy(hover, b.hover, sizeof hover);
    }
    bool operator==(const Snapshot& o) const {
        return step == o.step && phase == o.phase && shipCol == o.shipCol && shipRow == o.shipRow &&
               shipHeading == o.shipHeading && shipTarget == o.shipTarget &&
               projectiles == o.projectiles && sea == o.sea &&
               std::memcmp(hover, o.hover, sizeof hover) == 0 && button == o.button;
    }
};

}  // namespace

TEST_F(Tutorial, StartsOnItsFixedBoard) {
    const unsigned seed = 9;
    StartTutorial(seed);
    EXPECT_EQ(board->tutorialStep, 0);
    EXPECT_EQ(board->phase, PHASE_PLAYER);
    EXPECT_EQ(board->level, 1);
    EXPECT_FALSE(board->bonusLevel);
    EXPECT_FALSE(board->startHint);
    // islands is indexed [col][row]: the '#' at column 6 of row 5 in this picture is
    // islands[6][5].
    std::vector<std::string> expected = {
        "...........", "...........", "...c...r...", "....#......", "...........", "..r..S#.r..",
        "...........", "...........", ".......#...", "...........", "...........",
    };
    EXPECT_EQ(SeaPicture(*board), expected);
    EXPECT_EQ(board->islands[6][5], 2);
    EXPECT_EQ(board->islands[7][8], 1);
    EXPECT_EQ(board->islands[4][3], 1);
    ASSERT_EQ(board->enemies.size(), 4u);
    const int kinds[] = {ENEMY_RED_PIRATE, ENEMY_RED_PIRATE, ENEMY_RED_PIRATE,
                         ENEMY_CRIMSON_PIRATE};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(board->enemies[i]->kind, kinds[i]);
        EXPECT_EQ(board->enemies[i]->heading, 4);
    }
    ASSERT_EQ(board->whirlpools.size(), 2u);
    EXPECT_EQ(board->whirlpools[0]->col, 0);
    EXPECT_EQ(board->whirlpools[1]->col, 10);
    for (Whirlpool* w : board->whirlpools) {
        EXPECT_EQ(w->row, 10);
        EXPECT_TRUE(w->active);
        EXPECT_EQ(w->timer, 0);
    }
    EXPECT_EQ(board->shipHeading, 4);
    ASSERT_FALSE(app.music.empty());
    EXPECT_EQ(app.music.back(), std::make_pair(20, true));

    // The random draws, in order: the ship's frame, the two whirlpools', the four ships'.
    srandom(seed);
    EXPECT_EQ(board->shipFrame, random() % 8);
    EXPECT_EQ(board->whirlpools[0]->frame, random() % 16);
    EXPECT_EQ(board->whirlpools[1]->frame, random() % 16);
    for (Enemy* e : board->enemies) EXPECT_EQ(e->frame, random() % 8);
}

// Every step against every kind of click: only the step's own action counts, and
// anything else leaves the board exactly as it was.
TEST_F(Tutorial, EachStepTakesOnlyItsAction) {
    // SHIP and FAR both have offset (0, 0): SHIP clicks the ship's square, and FAR clicks square
    // (0, 0). TARGETS is both the count and the entry for the last step, so no target matches it.
    enum Target { NEXT, N, NE, E, SE, S, SW, W, NW, SHIP, FAR, TARGETS };
    // North is (0, -1), so rows grow southward.
    const int offsets[TARGETS][2] = {{0, 0},  {0, -1}, {1, -1},  {1, 0}, {1, 1}, {0, 1},
                                     {-1, 1}, {-1, 0}, {-1, -1}, {0, 0}, {0, 0}};
    // The one click each step takes; the last step takes none.
    const Target accepted[15] = {NEXT, S, SHIP, NEXT, E,    SE,   SE,     SE,
                                 SE,   S, SHIP, NEXT, NEXT, NEXT, TARGETS};
    for (int step = 0; step <= 14; ++step) {
        for (int target = 0; target < TARGETS; ++target) {
            StartTutorial();
            board->shipCol = board->shipDestCol = 5;  // every neighbour of (5, 7) is open sea
            board->shipRow = board->shipDestRow = 7;
            // Step 14 is reached from 13 by a NEXT click, which also puts up the start button, as
            // the real script does.
            board->tutorialStep = step == 14 ? 13 : step;
            if (step == 14)
                ClickNext();  // puts the start button up
            Snapshot before(*board);
            if (target == NEXT)
                ClickNext();
            else if (target == FAR)
                Click(0, 0);
            else
                Click(5 + offsets[target][0], 7 + offsets[target][1]);
            Snapshot after(*board);
            if (target != accepted[step]) {
                EXPECT_TRUE(before == after) << "step " << step << ", click " << target;
                continue;
            }
            EXPECT_EQ(board->tutorialStep, step + 1) << "step " << step;
            // The expected phase follows from the kind of accepted click: the ship fires, NEXT
            // just waits for the player again, and a move starts the ship turning.
            int phase = target == SHIP   ? PHASE_SHIP_FIRE
                        : target == NEXT ? PHASE_PLAYER
                                         : PHASE_TURNING;
            EXPECT_EQ(board->phase, phase) << "step " << step;
            EXPECT_EQ(board->startButton != nullptr, step == 13) << "step " << step;
        }
    }
}

TEST_F(Tutorial, ClicksOutsideThePlayersTurnCountForNothing) {
    StartTutorial();
    board->tutorialStep = 1;
    board->phase = PHASE_ENEMY_MOVE;
    // (5, 6) is south of the ship, which starts at (5, 5), so it is step 1's own move. It is still
    // ignored during the enemies' move.
    Click(5, 6);
    EXPECT_EQ(board->tutorialStep, 1);
    EXPECT_EQ(board->phase, PHASE_ENEMY_MOVE);
}

TEST_F(Tutorial, TheNextCursorShowsOnlyAtNextSteps) {
    StartTutorial();
    for (int step = 0; step <= 14; ++step) {
        board->tutorialStep = step;
        board->MouseMove(kNextX, kNextY + 10);
        // Steps 0, 3 and 11 to 13 are NEXT steps. Step 14 shows the plain pointer, although it is
        // past 11.
        bool next = step == 0 || step == 3 || step >= 11;
        EXPECT_EQ(app.GetCursor(), next && step != 14 ? 1 : 0) << "step " << step;
        board->MouseMove(10, 300);
        EXPECT_EQ(app.GetCursor(), 0);
    }
}

// Plays the script by clicking where the guide arrow points, over several seeds.
TEST_F(Tutorial, TheArrowLeadsThroughTheScriptToTheWhirlpoolAndBack) {
    // Several seeds show the guided path and the whirlpool landing do not depend on chance.
    for (unsigned seed : {1u, 22u, 333u}) {
        StartTutorial(seed);
        int col, row;
        EXPECT_FALSE(board->GetTutorialArrow(col, row)) << "NEXT has no arrow";
        ClickNext();
        bool whirled = false;
        // The guard bounds the loop at 20 clicks. It ends after step 10's broadside, or at a NEXT
        // step that the arrow does not cover.
        for (int guard = 0; guard < 20 && board->tutorialStep <= 10 &&
                            !Board::IsTutorialNextStep(board->tutorialStep);
             ++guard) {
            int step = board->tutorialStep;
            ASSERT_TRUE(board->GetTutorialArrow(col, row)) << "step " << step;
            // Steps 2 and 10 take a click on the ship itself, so its square's crosshairs must
            // already be lit.
            if (step == 2 || step == 10) {
                EXPECT_GT(board->hover[board->shipCol][board->shipRow], 0)
                    << "crosshairs lit at step " << step;
            }
            Click(col, row);
            ASSERT_EQ(board->tutorialStep, step + 1) << "seed " << seed;
            // Step 10's broadside is not waited out here: the cannonballs are waited out after the
            // loop.
            if (step == 10)
                break;
            for (int n = 0; n < 3000 && board->phase != PHASE_PLAYER; ++n) {
                Step();
                whirled = whirled || board->phase == PHASE_WHIRL_OUT;
            }
            ASSERT_EQ(board->phase, PHASE_PLAYER) << "seed " << seed << ", step " << step;
            // Step 8's move takes the ship through a whirlpool, and for every seed it lands on (4,
            // 8).
            if (step == 8) {
                EXPECT_TRUE(whirled);
                EXPECT_EQ(board->shipCol, 4) << "seed " << seed;
                EXPECT_EQ(board->shipRow, 8) << "seed " << seed;
            }
            // Step 3 would stop the loop as a NEXT step, so it is clicked through here.
            if (board->tutorialStep == 3)
                ClickNext();  // step 3 explains the cannons
        }
        ASSERT_EQ(board->tutorialStep, 11) << "seed " << seed;
        // Waits for the broadside's cannonballs to land, then 100 more updates. By then every
        // enemy is gone, all three lives remain and no new level has been asked for.
        ASSERT_GT(StepUntil([&] { return board->projectiles.empty(); }), 0);
        Step(100);
        EXPECT_TRUE(board->enemies.empty()) << "seed " << seed;
        EXPECT_EQ(board->lives, 3);
        EXPECT_EQ(app.nextLevelCalls, 0) << "the tutorial never ends its own level";
    }
}

TEST_F(Tutorial, TheLastNextPutsUpTheStartButton) {
    StartTutorial();
    board->tutorialStep = 13;
    ClickNext();
    ASSERT_EQ(board->tutorialStep, 14);
    auto* button = static_cast<ButtonWidget*>(board->startButton);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->label, "Click here to start playing!");
    // The button sits 55 in from the board's left, 83 up from its bottom, and is 122 narrower than
    // the board.
    EXPECT_EQ(button->GetRect(), TRect<int>(173 + 55, 480 - 83, 467 - 122, 34));
    EXPECT_EQ(button->GetColor(0), Color(255, 228, 55));
    EXPECT_TRUE(manager.IsBelow(board.get(), button));
    // A further NEXT at step 14 does not advance the tutorial.
    ClickNext();
    EXPECT_EQ(board->tutorialStep, 14);

    board->ButtonDepress(0);  // not the start button's id
    EXPECT_EQ(app.newGameCalls, 0);
    // Id 1 leaves the tutorial and asks for exactly one new game at skill 1.
    board->ButtonDepress(1);
    EXPECT_FALSE(app.tutorialMode);
    EXPECT_EQ(app.skillLevel, 1);
    EXPECT_EQ(app.newGameCalls, 1);
}
