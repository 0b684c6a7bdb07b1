// A player's way through the game by clicks: title, intro, a board, the confirmations,
// a game lost to the end and the high-score screen, and quitting.
#include "app/AppTestSupport.h"

#include "framework/widgets/Dialog.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/HyperlinkWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"
#include "game/board/Pirate.h"
#include "game/board/Sidebar.h"
#include "game/shell/HighScoreWidget.h"
#include "game/shell/IntroScreen.h"
#include "game/shell/TitleScreen.h"

namespace Vela {
namespace {

using AppJourney = AppTest;

// Screen rectangles of the New Game and Quit control buttons, clicked through ClickCentre rather
// than through a widget pointer.
const Rect kNewGameButton(23, 151, 131, 36);
const Rect kQuitButton(21, 422, 131, 36);

TEST_F(AppJourney, StartLoadingIntroAndPlayAtSkillTwo) {
    // The title screen and its music come up straight from Init, before any loading has finished.
    StartApp();
    ASSERT_FALSE(app->shutdown);
    EXPECT_EQ(app->musicPosition, 22) << "the title music";
    EXPECT_EQ(app->musicSlot, 0);
    ASSERT_NE(app->titleScreen, nullptr);

    FinishLoading();
    EXPECT_TRUE(app->titleScreen->playLink->visible);
    // Reads the presented window back and requires more than 50 yellow pixels inside the link's
    // rectangle.
    EXPECT_GT(YellowPixels(app->titleScreen->playLink->GetRect()), 50) << "the link is drawn";
    Screenshot("title");

    ClickPlayLink();
    EXPECT_EQ(app->titleScreen, nullptr);
    ASSERT_NE(app->introScreen, nullptr);
    EXPECT_NE(app->sidebar, nullptr);
    EXPECT_EQ(app->controlButtons.size(), 3u);
    ASSERT_NE(app->pirate, nullptr);
    EXPECT_TRUE(app->pirateShown);
    ASSERT_FALSE(app->music.empty());
    EXPECT_EQ(app->music.back(), std::make_pair(25, true)) << "the intro music fades in";

    WaitForIntroReady();
    EXPECT_TRUE(app->Played(SOUND_TALKWELCOMETOSALTREACH));
    Screenshot("intro");

    // The wheels are indexed from zero, so index 1 selects skill 2.
    ClickWidget(app->introScreen->skillButtons[1]);
    EXPECT_EQ(app->introScreen->selectedSkill, 2);
    EXPECT_EQ(app->skillLevel, 1) << "a wheel alone changes only the intro's selection";
    // Clearing the list first makes the checks below see only the sounds caused by the play click.
    app->sounds.clear();
    ClickWidget(app->introScreen->playButton);
    EXPECT_TRUE(app->Played(SOUND_CLICK));
    EXPECT_TRUE(app->Played(SOUND_TALKHOISTSAIL) || app->Played(SOUND_TALKALLHANDS) ||
                app->Played(SOUND_TALKAYEAYE));
    EXPECT_EQ(app->board, nullptr) << "the game waits for the pirate's answer";

    // Steps the stepped clock until the board exists. The game starts only after the pirate's
    // spoken answer.
    ASSERT_TRUE(StepUntil([&] { return app->board != nullptr; }));
    EXPECT_EQ(app->introScreen, nullptr);
    EXPECT_EQ(app->skillLevel, 2);
    EXPECT_FALSE(app->tutorialMode);
    EXPECT_FALSE(app->firstIntro);
    EXPECT_TRUE(app->widgetManager->HasWidget(app->board));
    // 300 updates at 10 ms each let three seconds of game time pass before the screenshot.
    StepFast(300);
    Screenshot("board");
}

TEST_F(AppJourney, TutorialFromTheIntroKeepsTheSkillLevel) {
    StartApp();
    FinishLoading();
    ClickPlayLink();
    WaitForIntroReady();
    // Index 2 selects skill 3. The tutorial is then expected to leave skillLevel at 1.
    ClickWidget(app->introScreen->skillButtons[2]);
    ClickWidget(app->introScreen->tutorialButton);
    ASSERT_TRUE(StepUntil([&] { return app->board != nullptr; }));
    EXPECT_TRUE(app->tutorialMode);
    EXPECT_EQ(app->skillLevel, 1);
    EXPECT_EQ(app->music.back(), std::make_pair(20, true)) << "the tutorial's music";
}

TEST_F(AppJourney, NewGameAsksDuringAGameAndNotAfterIt) {
    PlayFromStart(2);
    // PlayFromStart has left a game running, so this click should ask for confirmation.
    ClickCentre(kNewGameButton);
    Step(1);
    Dialog* confirm = app->GetDialog(DIALOG_NEW_GAME);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->dialogHeader, "New Game");
    Screenshot("new-game-confirmation");
    ClickWidget(confirm->yesButton);
    Step(1);
    EXPECT_EQ(app->GetDialog(DIALOG_NEW_GAME), nullptr);
    ASSERT_NE(app->introScreen, nullptr);
    EXPECT_EQ(app->board, nullptr);
    EXPECT_FALSE(app->tutorialMode);

    // A finished game is ended without a question.
    WaitForIntroReady();
    ClickWidget(app->introScreen->playButton);
    ASSERT_TRUE(StepUntil([&] { return app->board != nullptr; }));
    // Setting the phase directly stands for a finished game without playing one out.
    app->board->phase = PHASE_GAME_OVER;
    ClickCentre(kNewGameButton);
    Step(1);
    EXPECT_EQ(app->GetDialog(DIALOG_NEW_GAME), nullptr);
    EXPECT_NE(app->introScreen, nullptr);
}

TEST_F(AppJourney, AGameLostToTheEndShowsTheHighScores) {
    // With one life left, DoKillGood takes the last life, so the game ends without any play.
    PlayFromStart(1);
    app->board->lives = 1;
    app->board->DoKillGood();
    ASSERT_TRUE(StepUntil([&] { return app->highScoreWidget != nullptr; }, 6000));
    Board* board = app->board;
    // The board object is kept even though it is hidden and removed from the widget manager.
    ASSERT_NE(board, nullptr) << "the finished game stays for its statistics";
    EXPECT_FALSE(board->visible);
    EXPECT_FALSE(app->widgetManager->HasWidget(board));
    EXPECT_EQ(app->music.back(), std::make_pair(28, true)) << "the high-score music";
    StepFast(200);
    Screenshot("high-scores");

    // Its new-game link leads back to the intro, which now says "NEW GAME" and is quiet.
    app->sounds.clear();
    // Sounds were cleared first, so the welcome line can be checked as not repeated on the second
    // visit to the intro.
    ClickWidget(app->highScoreWidget->newGameButton);
    Step(1);
    ASSERT_NE(app->introScreen, nullptr);
    EXPECT_EQ(app->highScoreWidget, nullptr);
    EXPECT_EQ(app->board, nullptr);
    StepFast(200);
    EXPECT_FALSE(app->firstIntro);
    EXPECT_FALSE(app->Played(SOUND_TALKWELCOMETOSALTREACH));
    Screenshot("intro-again");
}

TEST_F(AppJourney, AGoodScoreIsRecordedUnderTheNameTyped) {
    PlayFromStart(1);
    // SetUp removes the saved high-score file, so this score is checked against fresh tables and
    // the dialog must call it 1st.
    app->board->score = 1001;
    app->board->lives = 1;
    app->board->DoKillGood();
    ASSERT_TRUE(StepUntil([&] { return app->GetDialog(DIALOG_RECORD_SCORE) != nullptr; }, 8000));
    Dialog* entry = app->GetDialog(DIALOG_RECORD_SCORE);
    EXPECT_NE(entry->dialogLines.find("1st"), std::string::npos) << entry->dialogLines;
    Step(1);
    Type("Ahab");
    Step(1);
    Screenshot("name-entry");
    // Confirming stores the typed name in the all-time table, as today's best and as the last name
    // used.
    ClickWidget(entry->yesButton);
    Step(1);
    EXPECT_EQ(app->GetDialog(DIALOG_RECORD_SCORE), nullptr);
    EXPECT_EQ(app->lastScoreName, "Ahab");
    EXPECT_EQ(app->highScoreWidget->tables.allTimeNames[0], "Ahab");
    EXPECT_EQ(app->highScoreWidget->tables.allTimeScores[0], 1001);
    EXPECT_EQ(app->highScoreWidget->tables.todayName, "Ahab");
}

TEST_F(AppJourney, QuitAsksAndYesShutsDown) {
    StartApp();
    FinishLoading();
    ClickPlayLink();
    // The quit button works from the intro as well, before any board exists.
    ClickCentre(kQuitButton);
    Step(1);
    Dialog* confirm = app->GetDialog(DIALOG_QUIT);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->dialogLines, "Are you sure you want to\nquit the game?");
    EXPECT_TRUE(app->Played(SOUND_CLICK));
    // No must close the dialog and leave the app running.
    ClickWidget(confirm->noButton);
    Step(1);
    EXPECT_EQ(app->GetDialog(DIALOG_QUIT), nullptr);
    EXPECT_FALSE(app->shutdown);

    // The window's close button (the platform's quit request) asks the same.
    RequestQuit();
    Step(1);
    ASSERT_NE(app->GetDialog(DIALOG_QUIT), nullptr);
    EXPECT_FALSE(app->shutdown);
    ClickWidget(app->GetDialog(DIALOG_QUIT)->yesButton);
    // Shutdown is set by the click itself, with no Step needed.
    EXPECT_TRUE(app->shutdown);
    // The main loop ends at once.
    app->Start();
}

}  // namespace
}  // namespace Vela
