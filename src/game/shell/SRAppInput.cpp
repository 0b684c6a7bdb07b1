// The game's keys and pads: action keys through the player's bindings (sailing and firing
// queued on the board, help here), the Controls page's waiting row, and the pad playing
// the board or driving the menus.
#include "framework/app/PadMapping.h"
#include "framework/port/InputEvent.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"
#include "game/shell/ControlsDialog.h"
#include "game/shell/IntroScreen.h"
#include "game/shell/ReplayDirector.h"
#include "game/shell/SRApp.h"

namespace Vela {

namespace {

// The D-pad's buttons in the order of SRApp::dpadHeld.
int DpadIndex(int padButton) {
    switch (padButton) {
        case PAD_BUTTON_DPAD_UP:
            return 0;
        case PAD_BUTTON_DPAD_DOWN:
            return 1;
        case PAD_BUTTON_DPAD_LEFT:
            return 2;
        case PAD_BUTTON_DPAD_RIGHT:
            return 3;
        default:
            return -1;
    }
}

}  // namespace

bool SRApp::KeyDown(int keyCode) {
    // The replay's keys, unless a dialog of the player's own (options, quit) is open.
    if (replay && !PlayersDialogOpen() && replay->KeyDown(keyCode))
        return true;
    if (introScreen && introScreen->SkipAnswer())
        return true;
    if (auto* controls = static_cast<ControlsDialog*>(GetDialog(DIALOG_CONTROLS));
        controls && controls->Waiting()) {
        controls->KeyChosen(keyCode);
        return true;
    }
    if (PauseKey(keyCode))
        return true;
    const int action = keyBindings.ActionOf(keyCode);
    if (action >= 0 && AnswerActionKey(action))
        return true;
    // The board also reads the key as held, through the key table. While the focus ring
    // is shown the arrows and Space are the ring's, not the ship's.
    const bool ringShown = widgetManager && widgetManager->FocusRingWidget();
    if (action >= 0 && board && !ringShown)
        board->ActionPressed(action);
    return VelaApp::KeyDown(keyCode);
}

bool SRApp::AnswerActionKey(int action) {
    if (action != ACTION_HELP || GetDialogCount() != 0)
        return false;
    ToggleHelp();
    return true;
}

// Start pauses a game and resumes it. While it is paused (and no dialog has the pad) the
// pad reaches the sidebar, which it cannot while it sails: the D-pad moves the ring over
// its buttons and A presses the one under the ring; A with no ring, B and the other
// buttons resume, as any key does.
bool SRApp::PadPauseButton(int padButton, bool down) {
    if (!board || !board->CanPause())
        return false;
    // Let-gos pass on, so that what the pad holds stays known.
    if (!down)
        return padButton == PAD_BUTTON_START;
    if (padButton != PAD_BUTTON_START && (!IsPaused() || GetDialogCount() != 0))
        return false;
    const int key = PadMenuKey(padButton);
    const bool ringShown = widgetManager && widgetManager->FocusRingWidget();
    const bool toMenus = key == KEYCODE_UP || key == KEYCODE_DOWN || key == KEYCODE_LEFT ||
                         key == KEYCODE_RIGHT || (key == KEYCODE_RETURN && ringShown);
    if (toMenus) {
        NavigationInput(NavigationActionForKey(static_cast<KeyCode>(key), false));
        return true;
    }
    if (padButton == PAD_BUTTON_START)
        TogglePause();
    else
        SetPaused(false);
    // Back at sea the pad sails: the ring it showed over the sidebar goes.
    if (!IsPaused() && widgetManager)
        widgetManager->HideFocusRing();
    return true;
}

bool SRApp::PadDrivesMenus() {
    return !BoardTakesPad();
}

bool SRApp::BoardTakesPad() {
    return board && !highScoreWidget && !helpWidget && GetDialogCount() == 0 &&
           (!tutorialMode || board->TutorialTakesActions());
}

void SRApp::FeedPadDirection() {
    if (!board)
        return;
    int dx = (dpadHeld[3] ? 1 : 0) - (dpadHeld[2] ? 1 : 0);
    int dy = (dpadHeld[1] ? 1 : 0) - (dpadHeld[0] ? 1 : 0);
    if (dx == 0 && dy == 0) {
        dx = stickDx;
        dy = stickDy;
    }
    board->SetPadDirection(dx, dy);
}

bool SRApp::PadInput(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::PAD_ADDED:
            return true;
        case InputEvent::PAD_REMOVED:
            // What the pad held is let go, so the ship does not sail on by itself.
            for (bool& held : dpadHeld) held = false;
            stickDx = stickDy = 0;
            if (board)
                board->ReleasePad();
            return true;
        case InputEvent::PAD_STICK: {
            const StickDirection direction = StickToDirection(event.stickX, event.stickY);
            stickDx = direction.dx;
            stickDy = direction.dy;
            FeedPadDirection();
            VelaApp::PadInput(event);  // the menus' steps, where the board has not the pad
            return true;
        }
        default:
            break;
    }
    const bool down = event.kind == InputEvent::PAD_BUTTON_DOWN;
    if (PadPauseButton(event.padButton, down))
        return true;
    const bool onBoard = BoardTakesPad();
    if (const int index = DpadIndex(event.padButton); index >= 0) {
        dpadHeld[index] = down;
        FeedPadDirection();
        return onBoard || VelaApp::PadInput(event);
    }
    switch (event.padButton) {
        case PAD_BUTTON_A:
            if (board)
                board->SetPadFire(down && onBoard);
            return onBoard || VelaApp::PadInput(event);
        case PAD_BUTTON_START:
            // Out of a game Start opens the options.
            if (down && GetDialogCount() == 0 && !GetDialog(DIALOG_OPTIONS))
                DoOptions();
            return true;
        case PAD_BUTTON_BACK:
            if (down)
                AnswerActionKey(ACTION_HELP);
            return true;
        default:
            return onBoard || VelaApp::PadInput(event);
    }
}

}  // namespace Vela
