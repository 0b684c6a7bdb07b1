// The high-score screen after a game: it opens from the top, shows its buttons as the
// opening passes them, and asks for a name only once it is fully open and only when the
// score earns a place.
#include <gtest/gtest.h>

#include <cstdio>

#include "framework/widgets/Dialog.h"
#include "framework/widgets/DialogButton.h"
#include "game/board/Board.h"
#include "game/shell/HighScoreWidget.h"
#include "graphics/MemoryImage.h"
#include "shell/ShellTestSupport.h"

namespace Vela {
namespace {

class HighScoreScreenTest : public ShellTest {
protected:
    // Every case here drives the real screens, so a failed resource load stops the test at once
    // instead of letting each check fail on its own.
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_FALSE(StartApp().loadingFailed);
    }

    // The file is stamped with today's day number, so its today fields count as current; a file
    // from another day would keep only the all-time table. The screen reads the file when EndGame
    // creates it, so this must run before EndGame.
    void WriteTables(const HighScoreTables& tables) {
        std::string bytes = SerializeHighScores(tables, HighScoreWidget::GetDayNum());
        FILE* file = std::fopen(PathOf("hiscores.dat").c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }

    // A game that ended with `score` points, on the high-score screen.
    HighScoreWidget* EndGame(int score) {
        // The score is set after NewGame and before DoGameOver, so the screen is built from these
        // values.
        app->NewGame();
        app->board->score = score;
        app->board->totalSunk = 37;
        app->board->treasuresFound = 2;
        app->DoGameOver();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only return from functions
        // that return void; the callers assert on the returned pointer instead.
        EXPECT_NE(app->highScoreWidget, nullptr);
        return app->highScoreWidget;
    }
};

TEST_F(HighScoreScreenTest, OpensFromTheTopAndAsksForTheNameWhenFullyOpen) {
    HighScoreWidget* screen = EndGame(1001);
    ASSERT_NE(screen, nullptr);
    // Each Step is one update, and the screen opens six pixels per update: 40 updates give 240, 79
    // give 474 and 80 give 480. At 240 the replay button has not been passed yet, so its height is
    // still 0.
    Step(40);
    EXPECT_EQ(screen->revealHeight, 240);
    EXPECT_EQ(screen->saveReplayButton->height, 0);
    EXPECT_EQ(app->GetDialog(DIALOG_RECORD_SCORE), nullptr) << "not before it is open";
    std::unique_ptr<MemoryImage> half = Screenshot("high-score-screen-half-open");

    Step(39);
    EXPECT_EQ(screen->revealHeight, 474);
    EXPECT_EQ(screen->saveReplayButton->height, 30);
    EXPECT_EQ(screen->newGameButton->height, 30);
    EXPECT_EQ(app->GetDialog(DIALOG_RECORD_SCORE), nullptr);
    Step();
    EXPECT_EQ(screen->revealHeight, 480);
    // The name entry appears on the update that reaches the full 480, because 1001 beats every
    // default all-time score.
    EXPECT_NE(app->GetDialog(DIALOG_RECORD_SCORE), nullptr);
    std::unique_ptr<MemoryImage> full = Screenshot("high-score-screen-open-with-name-entry");
    // The dialog is closed and one more update is run, so the last screenshot shows the open
    // screen without the name entry.
    app->KillDialog(DIALOG_RECORD_SCORE);
    Step();
    Screenshot("high-score-screen-open");

    // Below the opening edge the half-open screen still shows the sea backdrop.
    int differing = 0;
    // The check samples column 300 over rows 300 to 439, all below the half-open edge at 240, and
    // expects more than 50 of these 140 pixels to differ from the fully open screen.
    for (int y = 300; y < 440; ++y) differing += PixelAt(*half, 300, y) != PixelAt(*full, 300, y);
    EXPECT_GT(differing, 50);
}

// A score equal to today's best is not the highest of the day: with 700 against 700, only the
// all-time place is reported, and it is 5th, below the equal 700. A score of 600 ties the last
// all-time score and does not place, so no name is asked for.
TEST_F(HighScoreScreenTest, TheFourOutcomesOfPlacingAScore) {
    // The all-time table keeps its defaults: 1000, 900, 800, 700, 600.
    struct Case {
        int todayBest;
        int score;
        const char* message;  // empty: no name entry
    } cases[] = {
        {0, 550, "You got the highest score\nof the day!"},
        {0, 1000, "You got the highest score\nof the day and 2nd\nplace of all time!"},
        {0, 1001, "You got the highest score\nof the day and 1st\nplace of all time!"},
        {400, 750, "You got the highest score\nof the day and 4th\nplace of all time!"},
        {2000, 850, "You got 3rd place of all time!"},
        {2000, 1000, "You got 2nd place of all time!"},
        {700, 700, "You got 5th place of all time!"},
        {700, 600, ""},
        {500, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        HighScoreTables tables;
        tables.todayName = "Bess";
        tables.todayScore = c.todayBest;
        WriteTables(tables);
        HighScoreWidget* screen = EndGame(c.score);
        ASSERT_NE(screen, nullptr);
        // Eighty updates at six pixels each bring the screen to its full 480.
        Step(80);
        Dialog* record = app->GetDialog(DIALOG_RECORD_SCORE);
        if (*c.message) {
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->dialogLines, c.message);
            app->KillDialog(DIALOG_RECORD_SCORE);
        } else {
            EXPECT_EQ(record, nullptr);
        }
        // Returning to the intro between cases means each EndGame starts a new game from the same
        // point.
        app->DoIntro();
        Step();
    }
}

// With no file written, today's best starts at 0, so even 50 is the day's highest and the name
// entry is shown, although 50 places nowhere all-time.
TEST_F(HighScoreScreenTest, TheNewGameButtonLeadsToTheIntroScreen) {
    EndGame(50);
    Step(80);
    // Today's best so far: the name entry comes first.
    Dialog* record = app->GetDialog(DIALOG_RECORD_SCORE);
    ASSERT_NE(record, nullptr);
    // The click lands five pixels inside the No button's corner, which dismisses the name entry.
    Click(record->noButton->x + 5, record->noButton->y + 5);
    EXPECT_EQ(app->GetDialog(DIALOG_RECORD_SCORE), nullptr);
    DialogButton* button = app->highScoreWidget->newGameButton;
    // The sound list is cleared so that the check below sees only the sounds from this click.
    app->sounds.clear();
    Click(button->x + 10, button->y + 10);
    EXPECT_EQ(app->highScoreWidget, nullptr);
    EXPECT_NE(app->introScreen, nullptr);
    EXPECT_EQ(app->sounds, std::vector<int>{SOUND_CLICK});
    Step();
}

}  // namespace
}  // namespace Vela
