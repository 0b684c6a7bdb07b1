// The screen is repainted only where something changed: what the window shows after many
// such frames must be, pixel for pixel, what a redraw of everything gives. Checked through
// a real game: the title while loading, the intro with the talking pirate, a board played
// by random clicks with its animations, a confirmation over it, and a game lost to the
// high-score screen.
#include <random>

#include "app/AppTestSupport.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"
#include "game/shell/IntroScreen.h"
#include "platform/Screenshot.h"

namespace Vela {
namespace {

const Rect kNewGameButton(23, 151, 131, 36);

class ChangedPartsDraw : public AppTest {
protected:
    std::vector<uint32_t> Shown() {
        std::vector<uint32_t> pixels;
        EXPECT_TRUE(LinuxReadPresentedPixels(app->window, &pixels));
        return pixels;
    }

    // What the window shows against a redraw of every widget, with no update between. The
    // present is forced first: while loading, presents are spaced out.
    void ExpectSameAsWholeRedraw(const char* where) {
        app->Redraw();
        const std::vector<uint32_t> shown = Shown();
        app->widgetManager->MarkAllDirty();
        app->widgetManager->DrawScreen();
        app->Redraw();
        const std::vector<uint32_t> whole = Shown();
        ASSERT_EQ(shown.size(), whole.size());
        int differing = 0;
        size_t first = 0;
        for (size_t i = 0; i < shown.size(); ++i)
            if ((shown[i] & 0xFFFFFF) != (whole[i] & 0xFFFFFF) && differing++ == 0)
                first = i;
        EXPECT_EQ(differing, 0) << where << ": first stale pixel at " << first % 640 << ","
                                << first / 640;
    }

    // Steps one update at a time, comparing every `every` updates.
    void StepAndCompare(int updates, int every, const char* where) {
        for (int i = 1; i <= updates && !HasFailure(); ++i) {
            Step(1);
            if (i % every == 0)
                ExpectSameAsWholeRedraw(where);
        }
    }
};

TEST_F(ChangedPartsDraw, EveryScreenEqualsAWholeRedraw) {
    StartApp();
    StepAndCompare(40, 7, "title while loading");
    FinishLoading();
    StepAndCompare(60, 11, "title");
    ClickPlayLink();
    StepAndCompare(300, 13, "intro with the pirate talking");
    WaitForIntroReady();
    ClickWidget(app->introScreen->playButton);
    ASSERT_TRUE(StepUntil([&] { return app->board != nullptr; }));
    StepAndCompare(200, 9, "board at its start");

    std::mt19937 random(5);
    Board* board = app->board;
    for (int move = 0; move < 40 && !HasFailure() && board->phase != PHASE_GAME_OVER; ++move) {
        const int col = static_cast<int>(random() % 11);
        const int row = static_cast<int>(random() % 11);
        Click(board->x + Board::GetXAt(col) + 20, board->y + 12 + row * 40 + 20);
        StepAndCompare(30, 7, "board in play");
    }

    ClickCentre(kNewGameButton);
    StepAndCompare(30, 5, "confirmation over the board");
    Dialog* confirm = app->GetDialog(DIALOG_NEW_GAME);
    ASSERT_NE(confirm, nullptr);
    ClickWidget(confirm->noButton);
    StepAndCompare(30, 5, "board after the confirmation");

    app->board->lives = 1;
    app->board->DoKillGood();
    StepAndCompare(400, 17, "the game lost");
    ASSERT_TRUE(StepUntil([&] { return app->highScoreWidget != nullptr; }, 6000));
    StepAndCompare(100, 9, "high scores");
}

}  // namespace
}  // namespace Vela
