// Today's sea through the intro screen: the button starts a game at the selected skill on
// the sea of the date.
#include "app/AppTestSupport.h"

#include <vector>

#include "framework/widgets/Dialog.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/EditWidget.h"
#include "game/board/Board.h"
#include "game/board/DailySea.h"
#include "game/shell/HighScoreWidget.h"
#include "game/shell/IntroScreen.h"
#include "game/shell/RecordScoreDialog.h"

namespace Vela {
namespace {

// Fixture whose helpers go from the intro to a board and back, so one test can start several games
// in a row within one application run and compare their journals and layouts.
class DailySea : public AppTest {
protected:
    // From the intro screen to a game by one of its buttons at the given skill.
    void StartFromIntro(bool daily, int skill) {
        // The intro's buttons only answer once the pirate is quiet, so the helper waits for that
        // before its first click.
        WaitForIntroReady();
        IntroScreen* intro = app->introScreen;
        // Skills count from 1 and skillButtons from 0: skill 2 clicks skillButtons[1].
        ClickWidget(intro->skillButtons[skill - 1]);
        // The cast gives both arms of the conditional one pointer type.
        ClickWidget(daily ? static_cast<Widget*>(intro->dailyButton) : intro->playButton);
        // An ASSERT in a helper ends only the helper, not the test, so a board that never comes
        // leaves the caller running on a null board.
        ASSERT_TRUE(StepUntil([&] { return app->board != nullptr; }));
        Step(1);
    }
    // Back to the intro from a game, through the New Game button and its question.
    void BackToIntro() {
        app->ConfirmNewGame();
        // The question is answered only when it was opened; either way the helper then waits for
        // the intro screen.
        if (Dialog* question = app->GetDialog(DIALOG_NEW_GAME))
            ClickWidget(question->yesButton);
        ASSERT_TRUE(StepUntil([&] { return app->introScreen != nullptr; }));
    }
    // Where the first level put its islands and enemies.
    std::vector<int> Layout() {
        // Flattened so that two layouts compare with a single equality: each column's 11 island
        // cells first, then kind, column and row of every enemy in list order.
        std::vector<int> layout;
        for (auto& column : app->board->islands) layout.insert(layout.end(), column, column + 11);
        for (const Enemy* enemy : app->board->enemies) {
            layout.push_back(enemy->kind);
            layout.push_back(enemy->col);
            layout.push_back(enemy->row);
        }
        return layout;
    }
};

TEST_F(DailySea, TheIntroOffersTodaysSeaBesideTheOtherButtons) {
    StartApp();
    FinishLoading();
    ClickPlayLink();
    WaitForIntroReady();
    IntroScreen* intro = app->introScreen;
    EXPECT_EQ(intro->dailyButton->label, "Today's sea");
    EXPECT_FALSE(intro->dailyButton->disabled);
    Screenshot("intro-todays-sea");

    // skillButtons[2] is skill 3, which the next lines check.
    ClickWidget(intro->skillButtons[2]);
    ClickWidget(intro->dailyButton);
    ASSERT_TRUE(StepUntil([&] { return app->board != nullptr; }));
    EXPECT_EQ(app->skillLevel, 3) << "today's sea is played at the selected skill";
    EXPECT_FALSE(app->tutorialMode);
}

TEST_F(DailySea, TheSameSeaAllDayAtAnySkillMarkedInTheJournalAndTheTables) {
    StartApp();
    FinishLoading();
    ClickPlayLink();
    StartFromIntro(true, 2);
    // Copied, not referenced, because each later game replaces the board and its journal.
    const GameJournal first = app->board->journal;
    const std::vector<int> firstLayout = Layout();
    EXPECT_TRUE(first.dailySea);
    // The seed is the date's seed for the local calendar day of the game's start time, so it
    // follows from the day alone.
    EXPECT_EQ(first.seed,
              DailySeaSeed(LocalCalendarDate(static_cast<std::time_t>(first.startTime))));
    EXPECT_EQ(app->SidebarNotice(), "TODAY'S SEA");

    struct Case {
        const char* what;
        bool daily;
        int skill;
    };
    const Case cases[] = {
        {"again, same skill", true, 2},
        {"another skill", true, 3},
        {"an ordinary game", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BackToIntro();
        StartFromIntro(c.daily, c.skill);
        const GameJournal& journal = app->board->journal;
        EXPECT_EQ(journal.dailySea, c.daily);
        // Both of today's seas share the first game's seed; the ordinary game must not.
        EXPECT_EQ(journal.seed == first.seed, c.daily);
        EXPECT_EQ(journal.skill, c.skill);
        // Layouts are compared only for the case at the first game's skill.
        if (c.daily && c.skill == 2) {
            EXPECT_EQ(Layout(), firstLayout) << "the same sea";
        }
        EXPECT_EQ(app->SidebarNotice(), c.daily ? "TODAY'S SEA" : "");
    }

    // Today's best made on today's sea says so in the today's-best box.
    BackToIntro();
    StartFromIntro(true, 3);
    Board* board = app->board;
    // Two moves: any warning open over the board is dismissed first, then the test waits for the
    // board to ask for a move and fires.
    for (int i = 0; i < 2; ++i) {
        if (Dialog* warning = app->GetDialog(DIALOG_WARNING))
            ClickWidget(warning->yesButton);
        ASSERT_TRUE(StepUntil([&] { return board->AwaitingCommand() == Board::Awaiting::Move; }));
        ASSERT_TRUE(board->ExecuteCommand(JournalCommand{JOURNAL_FIRE}));
    }
    // Waits until the board asks for any command again before ending the game.
    ASSERT_TRUE(StepUntil([&] { return board->AwaitingCommand() != Board::Awaiting::Nothing; }));
    // The score is set before DoGameOver so the game ends with a value for today's best.
    board->score = 250;
    board->DoGameOver();
    // Up to 6000 updates, since the game-over sequence plays before the name entry.
    ASSERT_TRUE(StepUntil([&] { return app->GetDialog(DIALOG_RECORD_SCORE) != nullptr; }, 6000));
    auto* entry = static_cast<RecordScoreDialog*>(app->GetDialog(DIALOG_RECORD_SCORE));
    // The name is set directly rather than typed.
    entry->nameEdit->SetText("Ann");
    ClickWidget(entry->yesButton);
    Step(1);
    HighScoreWidget* scores = app->highScoreWidget;
    ASSERT_NE(scores, nullptr);
    EXPECT_TRUE(scores->watchable[HighScoreWidget::TODAY_SLOT]);
    EXPECT_TRUE(scores->todaysSea);
    Screenshot("high-scores-todays-sea");
}

}  // namespace
}  // namespace Vela
