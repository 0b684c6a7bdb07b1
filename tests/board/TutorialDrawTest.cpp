// The tutorial's picture: reference frames of the first step, of step 5 as the
// script reaches it, and of the last step with its start button; and the guide
// arrow standing where each step's click is taken.
#include "DrawFixture.h"
#include "framework/widgets/WidgetManager.h"

namespace Vela {
namespace {

struct TutorialDraw : DrawFixture {
    WidgetManager manager{nullptr};

    void SetUp() override {
        DrawFixture::SetUp();
        MakeDrawnBoard(1, 8, true);
        manager.AddWidget(board.get());
    }
    void TearDown() override { manager.RemoveWidget(board.get()); }

    void ClickNext() { board->MouseDown(Board::GetXAt(8) + 50, Board::GetYAt(2) + 10, 1); }
    void WaitForPlayer() {
        StepUntil([&] { return board->phase == PHASE_PLAYER; }, 3000);
    }

    void RenderFrame() {
        screen.Clear();
        screen.DrawWidget(*board);
        if (board->startButton)
            screen.DrawWidget(*board->startButton);
    }
};

TEST_F(TutorialDraw, StepZero) {
    Step(200);  // faded in, the water moving
    RenderFrame();
    EXPECT_TRUE(MatchesReference(screen, "tutorial_play_step_0"));
}

TEST_F(TutorialDraw, StepFiveAsTheScriptReachesIt) {
    ClickNext();
    Click(5, 6);
    WaitForPlayer();
    Click(5, 6);
    WaitForPlayer();
    ClickNext();
    Click(6, 6);
    WaitForPlayer();
    ASSERT_EQ(board->tutorialStep, 5);
    Step(30);
    RenderFrame();
    EXPECT_TRUE(MatchesReference(screen, "tutorial_play_step_5"));
}

TEST_F(TutorialDraw, LastStepWithTheStartButton) {
    board->tutorialStep = 13;
    board->phase = PHASE_SHIP_FIRE;  // as the script leaves it: no arrow
    board->DeleteEnemies();
    ClickNext();
    ASSERT_NE(board->startButton, nullptr);
    Step(200);
    RenderFrame();
    EXPECT_TRUE(MatchesReference(screen, "tutorial_play_step_14"));
}

// The arrow of every step with one is drawn on the very square that step accepts.
TEST_F(TutorialDraw, TheGuideArrowStandsOnTheSquareToClick) {
    board->shipCol = board->shipDestCol = 5;  // every neighbour of (5, 7) is open sea
    board->shipRow = board->shipDestRow = 7;
    board->updateCnt = 500;
    board->tutorialStep = 0;
    Picture noArrow = Render();
    for (int step : {1, 2, 4, 5, 9, 10}) {
        board->tutorialStep = step;
        board->hover[5][7] = 14;  // the crosshairs slide one square out at the broadside steps
        Picture withArrow = Render();
        int col = -1, row = -1;
        ASSERT_TRUE(board->GetTutorialArrow(col, row));
        for (int c = 4; c <= 6; ++c)
            for (int r = 6; r <= 8; ++r) {
                if (c == 5 && r == 7)
                    continue;
                // A move arrow changes its own square only; at the broadside steps the
                // crosshairs slide north and south of the ship, which heads east.
                bool expected = col == 5 && row == 7 ? c == 5 : c == col && r == row;
                EXPECT_EQ(Differing(noArrow, withArrow, SquareOnScreen(c, r)) > 0, expected)
                    << "step " << step << " square " << c << "," << r;
            }
        board->hover[5][7] = 0;
    }
}

}  // namespace
}  // namespace Vela
