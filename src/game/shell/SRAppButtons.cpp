// The answers to every button whose listener is the application: the sidebar's control
// buttons and, through the dialogs, every dialog button (id + 2000 first, id + 3000
// second).
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/EditWidget.h"
#include "game/board/Board.h"
#include "game/shell/BonusLevelDialog.h"
#include "game/shell/HighScoreWidget.h"
#include "game/shell/OptionsDialog.h"
#include "game/shell/RecordScoreDialog.h"
#include "game/shell/SRApp.h"
#include "game/shell/WarningDialog.h"

namespace Vela {

namespace {

// A dialog's first button has the id 2000 + its dialog id and its second button 3000 + its dialog
// id, so the range checks in ButtonDepress can map a dialog id below 1000 back to its dialog.
constexpr int kFirstButton = 2000;
constexpr int kSecondButton = 3000;

}  // namespace

void SRApp::ButtonPress(int id) {
    (void)id;
    // The press only clicks; every action waits for the release in ButtonDepress.
    PlaySample(SOUND_CLICK);
}

void SRApp::ButtonDepress(int id) {
    switch (id) {
        case kFirstButton + DIALOG_NEW_GAME:
            KillDialog(DIALOG_NEW_GAME);
            tutorialMode = false;
            DoIntro();
            return;
        case kFirstButton + DIALOG_QUIT:
            KillDialog(DIALOG_QUIT);
            Shutdown();
            return;
        case kFirstButton + DIALOG_ABANDON_SAVE:
            AbandonSavedGame();
            return;
        // ApplyOptions finds the dialog through GetDialog and reads its boxes, so it runs before
        // KillDialog.
        case kFirstButton + DIALOG_OPTIONS:
            ApplyOptions();
            KillDialog(DIALOG_OPTIONS);
            return;
        case kFirstButton + DIALOG_NEXT_LEVEL:
            KillDialog(DIALOG_NEXT_LEVEL);
            // The next-level dialog can outlive the board, so the board pointer is checked before
            // continuing.
            if (board)
                board->ContinueAfterLevel();
            return;
        case kFirstButton + DIALOG_RECORD_SCORE:
            RecordEnteredName();
            KillDialog(DIALOG_RECORD_SCORE);
            return;
        case kFirstButton + DIALOG_BONUS_LEVEL:
            // A ticked "don't show" box sets bonusNag to false, so DoBonusLevel opens no further
            // notice.
            if (auto* dialog = static_cast<BonusLevelDialog*>(GetDialog(DIALOG_BONUS_LEVEL)))
                bonusNag = !dialog->dontShowBox->checked;
            KillDialog(DIALOG_BONUS_LEVEL);
            return;
        case kFirstButton + DIALOG_WARNING:
            // WarningFlag gives null for an unknown type; then the dialog just closes and no flag
            // changes.
            if (auto* dialog = static_cast<WarningDialog*>(GetDialog(DIALOG_WARNING))) {
                if (bool* flag = WarningFlag(dialog->type))
                    *flag = !dialog->dontShowBox->checked;
            }
            KillDialog(DIALOG_WARNING);
            return;
        case BUTTON_NEW_GAME:
            ConfirmNewGame();
            return;
        case BUTTON_OPTIONS:
            DoOptions();
            return;
        case BUTTON_QUIT:
            ConfirmQuit();
            return;
        default:
            break;
    }
    // Any other dialog button only closes its dialog; for example 3000 + DIALOG_QUIT kills
    // DIALOG_QUIT. Ids below 2000 or from 4000 up do nothing here.
    if (id >= kFirstButton && id < kSecondButton)
        KillDialog(id - kFirstButton);
    else if (id >= kSecondButton && id < kSecondButton + 1000)
        KillDialog(id - kSecondButton);
}

// The screen mode and the cursors change only when the options dialog is closed.
void SRApp::ApplyOptions() {
    auto* dialog = static_cast<OptionsDialog*>(GetDialog(DIALOG_OPTIONS));
    if (!dialog)
        return;
    bool fullscreen = dialog->fullscreenBox->checked;
    // The mode switches only when the box disagrees with the current mode: ticked while windowed,
    // or unticked while not windowed.
    if (fullscreen == isWindowed)
        SwitchScreenMode(!fullscreen);
    EnableCustomCursors(dialog->cursorsBox->checked);
}

void SRApp::RecordEnteredName() {
    auto* dialog = static_cast<RecordScoreDialog*>(GetDialog(DIALOG_RECORD_SCORE));
    if (!dialog)
        return;
    // The name is taken while the dialog is still open, and it is kept in lastScoreName even when
    // no high-score screen exists.
    std::string name = dialog->nameEdit->text;
    if (highScoreWidget)
        highScoreWidget->NameEntered(name);
    lastScoreName = name;
}

}  // namespace Vela
