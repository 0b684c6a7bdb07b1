// The whole tutorial played the way a player plays it: from the intro screen's
// tutorial button, through every step by clicks at screen positions, to the button
// that starts a real game. Every step is also offered every other click first, and
// must ignore them.
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/HyperlinkWidget.h"
#include "game/board/Board.h"
#include "game/shell/IntroScreen.h"
#include "game/shell/TitleScreen.h"
#include "graphics/MemoryImage.h"
#include "shell/BoardStateSupport.h"
#include "shell/ShellTestSupport.h"

namespace Vela {
namespace {

constexpr int kBoardX = 173;

// The middle of a square as the board shows it.
int SquareX(int col) {
    return kBoardX + Board::GetXAt(col) + 20;
}
int SquareY(int row) {
    return 12 + Board::GetYAt(row) + 20;
}

struct TutorialPlay : GameShellTest {
    // Loads what the loading thread loads, then follows the title screen's link.
    void ToIntroScreen() {
        StartApp();
        RunLoadingNow(*app);
        for (int i = 0; i < 200 && !(app->titleScreen && app->titleScreen->playLink->visible); ++i)
            Step();
        ASSERT_NE(app->titleScreen, nullptr);
        HyperlinkWidget* link = app->titleScreen->playLink;
        ASSERT_TRUE(link->visible);
        Click(link->x + link->width / 2, link->y + link->height / 2);
        Step();
        ASSERT_NE(app->introScreen, nullptr);
    }

    // Steps until the condition holds; false after limit updates.
    template <typename Pred>
    bool StepUntil(Pred pred, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (pred())
                return true;
            Step();
        }
        return pred();
    }
};

TEST_F(TutorialPlay, FromTheIntroButtonToARealGame) {
    ToIntroScreen();
    ButtonWidget* tutorialButton = app->introScreen->tutorialButton;
    ASSERT_TRUE(StepUntil([&] { return !tutorialButton->disabled; }));
    ClickWidget(tutorialButton);
    ASSERT_TRUE(StepUntil([&] { return app->board != nullptr; }));
    Board* board = app->board;
    ASSERT_TRUE(app->tutorialMode);
    ASSERT_EQ(board->tutorialStep, 0);
    Step(60);  // the sea fades in

    const int nextX = kBoardX + Board::GetXAt(8) + 50, nextY = Board::GetYAt(2) + 10;
    enum Action { NEXT, MOVE_S, FIRE, MOVE_E, MOVE_SE };
    const Action script[] = {NEXT,    MOVE_S,  FIRE,   NEXT, MOVE_E, MOVE_SE, MOVE_SE,
                             MOVE_SE, MOVE_SE, MOVE_S, FIRE, NEXT,   NEXT,    NEXT};
    for (int step = 0; step < 14; ++step) {
        ASSERT_EQ(board->tutorialStep, step);
        const Action action = script[step];
        const int col = board->shipCol, row = board->shipRow;
        // Where each action clicks, and where the step's arrow must stand.
        auto target = [&](Action a, int& x, int& y, int& c, int& r) {
            c = col, r = row;
            if (a == MOVE_S)
                r += 1;
            if (a == MOVE_E)
                c += 1;
            if (a == MOVE_SE)
                c += 1, r += 1;
            x = a == NEXT ? nextX : SquareX(c);
            y = a == NEXT ? nextY : SquareY(r);
        };
        int x, y, c, r;
        target(action, x, y, c, r);
        int arrowCol, arrowRow;
        if (action == NEXT) {
            EXPECT_FALSE(board->GetTutorialArrow(arrowCol, arrowRow)) << "step " << step;
        } else {
            ASSERT_TRUE(board->GetTutorialArrow(arrowCol, arrowRow)) << "step " << step;
            EXPECT_EQ(arrowCol, c) << "step " << step;
            EXPECT_EQ(arrowRow, r) << "step " << step;
        }
        if (step == 2 || step == 10) {
            EXPECT_GT(board->hover[col][row], 0) << "the crosshairs are lit at step " << step;
        }
        if (step == 0 || step == 5)
            Screenshot("tutorial_play_" + std::to_string(step));

        // Every other click first: the NEXT box, the eight neighbours, the ship, far away.
        const BoardGameState before(*board);
        std::vector<std::pair<int, int>> others = {
            {nextX, nextY}, {SquareX(col), SquareY(row)}, {SquareX(0), SquareY(0)}};
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j)
                if ((i || j) && Board::OnBoard(col + i, row + j))
                    others.emplace_back(SquareX(col + i), SquareY(row + j));
        for (auto [ox, oy] : others) {
            if (ox == x && oy == y)
                continue;
            Click(ox, oy);
            ASSERT_TRUE(BoardGameState(*board) == before)
                << "step " << step << ": a click at " << ox << "," << oy;
        }

        Click(x, y);
        EXPECT_EQ(board->tutorialStep, step + 1);
        if (action == NEXT)
            continue;
        if (step == 10) {
            // The last pirate sinks; the tutorial does not end its own level.
            ASSERT_TRUE(
                StepUntil([&] { return board->projectiles.empty() && board->AnimsEmpty(); }));
            Step(50);
            EXPECT_TRUE(board->enemies.empty());
            EXPECT_EQ(app->GetDialog(DIALOG_NEXT_LEVEL), nullptr);
            continue;
        }
        ASSERT_TRUE(StepUntil([&] { return board->phase == PHASE_PLAYER; })) << "step " << step;
        if (step == 8) {
            EXPECT_EQ(board->shipCol, 4) << "the whirlpool always lands the ship here";
            EXPECT_EQ(board->shipRow, 8);
        }
    }

    ASSERT_EQ(board->tutorialStep, 14);
    ASSERT_NE(board->startButton, nullptr);
    const Rect shipSquare(board->x + Board::GetXAt(board->shipCol),
                          board->y + 12 + Board::GetYAt(board->shipRow), SQUARE_SIZE, SQUARE_SIZE);
    EXPECT_FALSE(board->startButton->GetRect().Intersects(shipSquare))
        << "the start button leaves the player's ship in sight";
    EXPECT_GE(board->startButton->y, board->y + 96) << "below the text panel";
    Step(5);
    Screenshot("tutorial_play_14");
    const BoardGameState before(*board);
    Click(SquareX(board->shipCol + 1), SquareY(board->shipRow - 1));  // no more board clicks
    Click(nextX, nextY);
    EXPECT_TRUE(BoardGameState(*board) == before);
    EXPECT_EQ(app->board, board);

    ClickWidget(board->startButton);
    Step(2);
    ASSERT_NE(app->board, nullptr);
    EXPECT_NE(app->board, board) << "a fresh game replaces the tutorial";
    EXPECT_FALSE(app->tutorialMode);
    EXPECT_EQ(app->skillLevel, 1);
    EXPECT_EQ(app->board->level, 1);
    EXPECT_EQ(app->board->score, 0);
    EXPECT_EQ(app->board->lives, 3);
    EXPECT_TRUE(app->board->startHint) << "a first game at skill 1 shows the hint";
    EXPECT_EQ(app->board->startButton, nullptr);
    EXPECT_GT(app->board->enemies.size(), 2u);
}

}  // namespace
}  // namespace Vela
