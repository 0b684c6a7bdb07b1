// The rules of the game flow: the level bonus and its extra ship, the music chosen for each
// moment, the notices switched off for good, and Help over the help screen.
#include "app/AppTestSupport.h"

#include "framework/app/SettingsStore.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"
#include "game/shell/HelpWidget.h"
#include "game/shell/OptionsDialog.h"
#include "game/shell/WarningDialog.h"

namespace Vela {
namespace {

using FlowRules = AppTest;

TEST_F(FlowRules, LevelBonusAndTheExtraShipItCanEarn) {
    PlayFromStart(2);
    Board* board = app->board;
    struct Case {
        int skill, level, sunk, score;
        int scoreAfter;
        bool extraShip;
    };
    const Case cases[] = {
        {2, 5, 2, 1990, 2010, true},   // into the next thousand: exactly one ship
        {2, 5, 5, 1000, 1050, false},  // within the thousand
        {1, 9, 3, 100, 115, false},    // skill 1 halves the bonus up to level 9
        {1, 10, 3, 100, 130, false},   // and no longer from level 10
        {3, 4, 3, 100, 130, false},   {1, 4, 21, 990, 1095, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "skill " << c.skill << " level " << c.level);
        app->KillDialog(DIALOG_NEXT_LEVEL);
        Step(1);
        board->DeleteAnims();
        app->skillLevel = c.skill;
        board->level = c.level;
        board->levelSunk = c.sunk;
        board->score = c.score;
        board->lives = 3;
        board->extraLifeTimer = 0;
        app->sounds.clear();
        app->music.clear();
        int slot = app->musicSlot;

        app->DoNextLevel();
        EXPECT_EQ(board->score, c.scoreAfter);
        EXPECT_EQ(board->lives, c.extraShip ? 4 : 3);
        EXPECT_EQ(board->extraLifeTimer, c.extraShip ? 70 : 0);
        EXPECT_EQ(app->Played(SOUND_BONUSSHIP), c.extraShip);
        EXPECT_EQ(board->phase, PHASE_LEVEL_DONE);
        EXPECT_NE(app->GetDialog(DIALOG_NEXT_LEVEL), nullptr);
        std::vector<std::pair<int, bool>> twiceAtOnce = {{12, false}, {12, false}};
        EXPECT_EQ(app->music, twiceAtOnce);
        EXPECT_EQ(app->musicSlot, slot) << "two immediate switches end in the same slot";
    }
    Screenshot("level-complete");
}

TEST_F(FlowRules, MusicForEachMomentOfAGame) {
    PlayFromStart(2);
    EXPECT_EQ(app->music.back(), std::make_pair(0, true)) << "level 1";
    Board* board = app->board;
    ASSERT_FALSE(HasFailure());

    // The level-complete button goes on to the next level with its own music.
    app->KillDialog(DIALOG_WARNING);
    board->DeleteAnims();
    board->levelSunk = 0;
    app->DoNextLevel();
    Dialog* done = app->GetDialog(DIALOG_NEXT_LEVEL);
    ASSERT_NE(done, nullptr);
    ClickWidget(done->yesButton);
    Step(1);
    EXPECT_EQ(app->GetDialog(DIALOG_NEXT_LEVEL), nullptr);
    EXPECT_EQ(board->level, 2);
    EXPECT_EQ(app->music.back(), std::make_pair(1, true)) << "(level - 1) mod 11";

    // Every tenth level is the bonus level, with its notice.
    app->KillDialog(DIALOG_WARNING);
    board->level = 9;
    board->DoNextLevel();
    EXPECT_EQ(board->level, 10);
    EXPECT_EQ(app->music.back(), std::make_pair(32, true)) << "31 + (level / 10) mod 4";
    EXPECT_NE(app->GetDialog(DIALOG_BONUS_LEVEL), nullptr);
    Screenshot("bonus-notice");
}

TEST_F(FlowRules, AWarningSwitchedOffStaysOffAfterARestart) {
    StartApp();
    FinishLoading();
    app->DoWarning(WARN_GHOST_SHIP);
    auto* warning = static_cast<WarningDialog*>(app->GetDialog(DIALOG_WARNING));
    ASSERT_NE(warning, nullptr);
    EXPECT_FALSE(warning->dontShowBox->checked);
    Screenshot("warning");
    ClickWidget(warning->dontShowBox);
    EXPECT_TRUE(warning->dontShowBox->checked);
    ClickWidget(warning->yesButton);
    Step(1);
    EXPECT_EQ(app->GetDialog(DIALOG_WARNING), nullptr);
    EXPECT_FALSE(app->warnGhostNag);

    // Another type is unaffected; an unknown type shows nothing.
    app->DoWarning(WARN_BLUE_PIRATE);
    ASSERT_NE(app->GetDialog(DIALOG_WARNING), nullptr);
    ClickWidget(app->GetDialog(DIALOG_WARNING)->yesButton);
    Step(1);
    EXPECT_TRUE(app->warnBlueNag);
    app->DoWarning(7);
    EXPECT_EQ(app->GetDialog(DIALOG_WARNING), nullptr);

    // The next run reads the settings file back.
    StopApp();
    SettingsStore::Shared().SetPath(SettingsStore::Shared().GetPath());
    StartApp();
    EXPECT_FALSE(app->warnGhostNag);
    EXPECT_TRUE(app->warnBlueNag);
    app->DoWarning(WARN_GHOST_SHIP);
    EXPECT_EQ(app->GetDialog(DIALOG_WARNING), nullptr);
    app->DoWarning(WARN_SEA_MONSTER);
    EXPECT_NE(app->GetDialog(DIALOG_WARNING), nullptr);
}

// On the hard skill the first level warns of the timed whirlpools while the board is being
// built: the warning must show above the board, and the sidebar's buttons work once it
// has been dismissed.
TEST_F(FlowRules, TheFirstLevelsWarningShowsAboveTheNewBoard) {
    PlayFromStart(3);
    auto* warning = static_cast<WarningDialog*>(app->GetDialog(DIALOG_WARNING));
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(app->widgetManager->GetWidgetAt(warning->x + warning->width / 2, warning->y + 12),
              warning);
    EXPECT_EQ(app->widgetManager->baseModalWidget, warning);
    Screenshot("first-level-warning");
    ClickWidget(warning->yesButton);
    Step(1);
    EXPECT_EQ(app->GetDialog(DIALOG_WARNING), nullptr);
    ClickCentre(Rect(23, 244, 131, 36));  // the sidebar's Options button
    Step(1);
    EXPECT_NE(app->GetDialog(DIALOG_OPTIONS), nullptr);
}

TEST_F(FlowRules, ANewGameConfirmedOverTheHelpPageTakesThePageAway) {
    PlayFromStart(1);
    app->DoHelp();
    ASSERT_NE(app->helpWidget, nullptr);
    app->ConfirmNewGame();
    ASSERT_NE(app->GetDialog(DIALOG_NEW_GAME), nullptr);
    ClickWidget(app->GetDialog(DIALOG_NEW_GAME)->yesButton);
    Step(1);
    EXPECT_NE(app->introScreen, nullptr);
    EXPECT_EQ(app->helpWidget, nullptr);
}

TEST_F(FlowRules, TheLastScoreNameIsOfferedAgainInTheNextRun) {
    StartApp();
    app->lastScoreName = "Ishmael";
    StopApp();
    SettingsStore::Shared().SetPath(SettingsStore::Shared().GetPath());
    StartApp();
    EXPECT_EQ(app->lastScoreName, "Ishmael");
    EXPECT_EQ(app->lastInternetScoreName, "");
    EXPECT_TRUE(app->bonusNag);
}

TEST_F(FlowRules, HelpWhileTheHelpScreenIsShownOnlyClosesTheOptions) {
    StartApp();
    FinishLoading();
    ClickPlayLink();
    app->DoOptions();
    auto* options = static_cast<OptionsDialog*>(app->GetDialog(DIALOG_OPTIONS));
    ASSERT_NE(options, nullptr);
    Screenshot("options");
    ClickWidget(options->helpButton);
    Step(1);
    EXPECT_EQ(app->GetDialog(DIALOG_OPTIONS), nullptr);
    HelpWidget* help = app->helpWidget;
    ASSERT_NE(help, nullptr);
    EXPECT_NE(app->introScreen, nullptr) << "the screen beneath stays";

    app->DoOptions();
    options = static_cast<OptionsDialog*>(app->GetDialog(DIALOG_OPTIONS));
    ASSERT_NE(options, nullptr);
    ClickWidget(options->helpButton);
    Step(1);
    EXPECT_EQ(app->GetDialog(DIALOG_OPTIONS), nullptr);
    EXPECT_EQ(app->helpWidget, help);
    EXPECT_TRUE(app->widgetManager->HasWidget(help));

    app->KillHelp();
    Step(1);
    EXPECT_EQ(app->helpWidget, nullptr);
}

}  // namespace
}  // namespace Vela
