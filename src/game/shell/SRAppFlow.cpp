// The screen changes of the game shell (intro, board, high scores, help), the end of a
// level with its bonus, the bonus-level and new-enemy notices, the confirmations and the
// openers of the game's dialogs.
#include "audio/MusicInterface.h"
#include "fonts/ImageFont.h"
#include "framework/port/Platform.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"
#include "game/board/Pirate.h"
#include "game/shell/BonusLevelDialog.h"
#include "game/shell/ControlsDialog.h"
#include "game/shell/HelpWidget.h"
#include "game/shell/HighScoreDialog.h"
#include "game/shell/HighScoreWidget.h"
#include "game/shell/IntroScreen.h"
#include "game/shell/NextLevelDialog.h"
#include "game/shell/OptionsDialog.h"
#include "game/shell/RecordScoreDialog.h"
#include "game/shell/SRApp.h"
#include "game/shell/SRDialog.h"
#include "game/shell/SavedGameFile.h"
#include "game/shell/WarningDialog.h"

namespace Vela {

namespace {

// Every game screen lies right of the sidebar.
const Rect kScreenRect(173, 0, 467, 480);

// The board's first level opens its warning while the board is being built, before it is
// on the screen: put every open dialog back on top (a modal one hidden under the board
// would block the whole screen unseen), the highest modal id as the barrier.
void RaiseDialogsAbove(VelaApp* app) {
    WidgetManager* manager = app->widgetManager;
    for (auto& [id, dialog] : app->dialogMap) {
        manager->RemoveWidget(dialog);
        manager->AddWidget(dialog);
        if (dialog->IsModal())
            manager->SetBaseModal(dialog);
    }
}

// The wooden style of the level-complete, warning, bonus and options dialogs.
void StyleWoodenDialog(SRApp* app, Dialog* dialog) {
    dialog->SetButtonFont(app->font2);
    dialog->SetHeaderFont(app->font1);
    dialog->SetLinesFont(app->font2);
    dialog->SetColor(Dialog::COLOR_HEADER, Color(102, 92, 56));
    dialog->SetColor(Dialog::COLOR_LINES, Color(0, 0, 0));
    dialog->SetColor(Dialog::COLOR_BUTTON_TEXT, Color(224, 183, 40));
    dialog->contentInsets = Insets(38, 38, 38, 38);
}

void Place(Dialog* dialog, int x, int y, int width, int preferredFor) {
    dialog->Resize(x, y, width, dialog->GetPreferredHeight(preferredFor));
}

}  // namespace

void SRApp::TakeOffScreen(Widget* screen) {
    widgetManager->RemoveWidget(screen);
    SafeDeleteWidget(screen);
}

// --- Screens ------------------------------------------------------------------------------

void SRApp::DoIntro() {
    if (introScreen)
        return;
    DropReplay();
    SaveJournal();
    RemoveScreen(highScoreWidget);
    RemoveScreen(board);
    // A help page left open when a new game was confirmed would stay under the intro.
    RemoveScreen(helpWidget);
    tutorialMode = false;
    dailySea = false;
    LookForSavedGame();
    introScreen = new IntroScreen(this);
    introScreen->Resize(kScreenRect);
    widgetManager->AddWidget(introScreen);
    pirateShown = true;
    if (pirate) {
        pirate->talkState = 1;
        pirate->SetVisible(true);
        widgetManager->BringToFront(pirate);
    }
    DoMusic(MUSIC_INTRO, true);
}

void SRApp::NewGame() {
    // The help screen's tutorial starts a game without the intro's question.
    if (savedGame) {
        if (!GetDialog(DIALOG_ABANDON_SAVE))
            ConfirmAbandonSavedGame([this] { NewGame(); });
        return;
    }
    DropReplay();
    ClearScreensForGame();
    ShowBoard(new Board(this));
    // Today's sea was this board's; the next game is an ordinary one unless chosen again.
    dailySea = false;
}

void SRApp::ClearScreensForGame() {
    SaveJournal();
    RemoveScreen(highScoreWidget);
    RemoveScreen(helpWidget);
    RemoveScreen(introScreen);
    RemoveScreen(board);
    KillDialog(DIALOG_QUIT);
    KillDialog(DIALOG_OPTIONS);
    KillDialog(DIALOG_CONTROLS);
    KillDialog(DIALOG_HIGH_SCORES);
    if (pirate) {
        pirate->talkState = 0;
        pirate->SetVisible(false);
    }
    pirateShown = false;
    savedGameSetAside = false;
}

void SRApp::ShowBoard(Board* newBoard) {
    board = newBoard;
    board->Resize(kScreenRect);
    widgetManager->AddWidget(board);
    widgetManager->BringToFront(board);
    widgetManager->SetFocus(board);
    RaiseDialogsAbove(this);
}

void SRApp::DoGameOver() {
    // A replay's end is the director's to report: it never reaches the high scores.
    if (!board || replay)
        return;
    // A finished game leaves no save behind.
    SavedFile().Remove();
    board->gameSeconds = static_cast<int>((GetTickCount() - board->gameStartTime) / 1000u);
    SaveJournal();
    // The board stays alive, off the screen: the high-score screen reads its statistics.
    board->SetVisible(false);
    widgetManager->RemoveWidget(board);
    if (!highScoreWidget) {
        highScoreWidget = new HighScoreWidget(this);
        highScoreWidget->Resize(kScreenRect);
        widgetManager->AddWidget(highScoreWidget);
    }
    if (pirate)
        widgetManager->BringToFront(pirate);
    DoMusic(MUSIC_HIGH_SCORES, true);
}

void SRApp::DoHelp() {
    KillDialog(DIALOG_OPTIONS);
    if (helpWidget)
        return;
    helpWidget = new HelpWidget(this);
    helpWidget->Resize(kScreenRect);
    widgetManager->AddWidget(helpWidget);
}

void SRApp::KillHelp() {
    RemoveScreen(helpWidget);
}

// --- Levels -------------------------------------------------------------------------------

void SRApp::DoNextLevel() {
    if (board)
        board->EndLevel();
}

void SRApp::LevelWon() {
    if (musicInterface) {
        musicInterface->StopMusic(1);
        musicInterface->StopMusic(0);
    }
    // Twice: the second call starts the same position in the slot the music began in.
    DoMusic(MUSIC_LEVEL_COMPLETE, false);
    DoMusic(MUSIC_LEVEL_COMPLETE, false);

    auto* dialog = new NextLevelDialog(this);
    StyleWoodenDialog(this, dialog);
    Place(dialog, 193, 50, 425, 380);
    AddDialog(DIALOG_NEXT_LEVEL, dialog);
}

void SRApp::DoBonusLevel() {
    // A replay shows the game, not the notices the player has read already.
    if (!bonusNag || replay)
        return;
    auto* dialog = new BonusLevelDialog(this);
    StyleWoodenDialog(this, dialog);
    Place(dialog, 190, 20, 431, 380);
    AddDialog(DIALOG_BONUS_LEVEL, dialog);
}

bool* SRApp::WarningFlag(int type) {
    switch (type) {
        case WARN_BLUE_PIRATE:
            return &warnBlueNag;
        case WARN_GHOST_SHIP:
            return &warnGhostNag;
        case WARN_SEA_MONSTER:
            return &warnSerpNag;
        case WARN_WHIRLPOOLS:
            return &warnWhirlNag;
        default:
            return nullptr;
    }
}

void SRApp::DoWarning(int type) {
    bool* flag = WarningFlag(type);
    if (!flag || !*flag || replay)
        return;
    auto* dialog = new WarningDialog(this, type);
    StyleWoodenDialog(this, dialog);
    Place(dialog, 220, 70, 370, 380);
    AddDialog(DIALOG_WARNING, dialog);
}

// --- Dialogs ------------------------------------------------------------------------------

void SRApp::DoOptions() {
    auto* dialog = new OptionsDialog(this);
    StyleWoodenDialog(this, dialog);
    Place(dialog, 215, 50, 380, 380);
    AddDialog(DIALOG_OPTIONS, dialog);
}

void SRApp::DoControls() {
    KillDialog(DIALOG_OPTIONS);
    if (GetDialog(DIALOG_CONTROLS))
        return;
    auto* dialog = new ControlsDialog(this);
    StyleWoodenDialog(this, dialog);
    dialog->contentInsets.bottom = 24;
    Place(dialog, 70, 4, 500, 500);
    AddDialog(DIALOG_CONTROLS, dialog);
}

void SRApp::ToggleHelp() {
    if (helpWidget)
        KillHelp();
    else
        DoHelp();
}

void SRApp::DoRecordScoreDialog(const std::string& message) {
    auto* dialog = new RecordScoreDialog(this, message);
    Place(dialog, 250, 32, 316, 316);
    AddDialog(DIALOG_RECORD_SCORE, dialog);
}

void SRApp::DoHighScoreDialog() {
    auto* dialog = new HighScoreDialog(this);
    Place(dialog, 211, 50, 368, 368);
    AddDialog(DIALOG_HIGH_SCORES, dialog);
}

void SRApp::DoColorDepthExplination() {
    DoDialog(DIALOG_NO_WINDOWED_MODE, true, "No Windowed Mode",
             "Windowed mode is only available if your desktop is running in either 16 bit or 32 "
             "bit color mode, which it is not.",
             "OK", 3);
}

Dialog* SRApp::NewDialog(int id, bool isModal, const std::string& header, const std::string& lines,
                         const std::string& footer, int buttonMode) {
    auto* dialog = new SRDialog(this, images[IMAGE_DIALOG], images[IMAGE_DBUTTONBLACK], id, isModal,
                                header, lines, footer, buttonMode);
    dialog->SetButtonFont(yesNoFont);
    dialog->SetHeaderFont(font1);
    dialog->SetLinesFont(font2);
    dialog->SetColor(Dialog::COLOR_HEADER, Color(102, 92, 56));
    dialog->SetColor(Dialog::COLOR_LINES, Color(243, 180, 77));
    dialog->SetColor(Dialog::COLOR_BUTTON_TEXT, Color(224, 183, 40));
    dialog->contentInsets = Insets(38, 38, 38, 38);
    dialog->headerPlate = images[IMAGE_DBUTTONCLEAR];
    Place(dialog, 237, 50, 316, 316);
    return dialog;
}

// --- Confirmations ------------------------------------------------------------------------

void SRApp::ConfirmNewGame() {
    if (board && !replay && board->phase != PHASE_GAME_OVER) {
        DoDialog(DIALOG_NEW_GAME, true, "New Game",
                 "Are you sure you want to end\nthe current game?", "", 1);
        return;
    }
    tutorialMode = false;
    DoIntro();
}

void SRApp::ConfirmQuit() {
    DoDialog(DIALOG_QUIT, true, "Quit", "Are you sure you want to\nquit the game?", "", 1);
}

void SRApp::ChangeSkillLevel(int level) {
    skillLevel = level;
    tutorialMode = false;
}

}  // namespace Vela
