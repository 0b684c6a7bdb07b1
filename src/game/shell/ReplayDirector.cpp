// The pace of a replay in the window, and the hand-over of each recorded command.
#include "game/shell/ReplayDirector.h"

#include <utility>

#include "framework/widgets/KeyCode.h"
#include "game/shell/ReplayBoard.h"
#include "game/shell/SRApp.h"

namespace Vela {

namespace {

// Far more updates than any turn, sinking, level end or game-over pause takes.
constexpr int kMaxIdleUpdates = 20000;

// The speed a digit key chooses, 0..3, or -1 for another key.
int SpeedKey(int keyCode) {
    if (keyCode >= '1' && keyCode <= '4')
        return keyCode - '1';
    if (keyCode >= KEYCODE_NUMPAD0 + 1 && keyCode <= KEYCODE_NUMPAD0 + 4)
        return keyCode - KEYCODE_NUMPAD0 - 1;
    return -1;
}

}  // namespace

ReplayDirector::ReplayDirector(SRApp* app, GameJournal journal)
    : app(app), journal(std::move(journal)) {}

bool ReplayDirector::KeyDown(int keyCode) {
    if (keyCode == KEYCODE_ESCAPE) {
        app->EndReplay();
        return true;
    }
    if (finished)
        return false;
    if (keyCode == KEYCODE_SPACE) {
        paused = !paused;
        stepping = false;
        return true;
    }
    if (keyCode == KEYCODE_RIGHT) {
        paused = true;
        stepping = true;
        stepTarget = next + 1;
        return true;
    }
    if (int speed = SpeedKey(keyCode); speed >= 0) {
        speedIndex = speed;
        return true;
    }
    return false;
}

std::string ReplayDirector::Notice() const {
    if (finished)
        return "REPLAY END";
    if (paused && !stepping)
        return "REPLAY PAUSED";
    return "REPLAY " + std::to_string(Speed()) + "x";
}

void ReplayDirector::Advance(ReplayBoard& board) {
    if (finished) {
        // The end plays out (sinking, the game-over line) while the result is shown.
        board.UpdateBoard();
        return;
    }
    // Nothing goes on unseen under the help pages.
    if ((paused && !stepping) || app->HelpShown())
        return;
    const int updates = stepping ? 1 : Speed();
    for (int i = 0; i < updates && !finished; ++i) {
        UpdateOnce(board);
        if (stepping && next >= stepTarget && board.AwaitingCommand() != Board::Awaiting::Nothing) {
            stepping = false;
            break;
        }
    }
}

void ReplayDirector::UpdateOnce(ReplayBoard& board) {
    GiveCommandIfWaiting(board);
    if (finished)
        return;
    board.UpdateBoard();
    if (++idleUpdates > kMaxIdleUpdates)
        Finish("the game stopped answering before command " + std::to_string(next + 1));
}

void ReplayDirector::GiveCommandIfWaiting(Board& board) {
    const Board::Awaiting awaiting = board.AwaitingCommand();
    if (awaiting == Board::Awaiting::Nothing)
        return;
    idleUpdates = 0;
    if (awaiting == Board::Awaiting::GameEnd || next >= journal.commands.size()) {
        Finish(std::string());
        return;
    }
    // The level-complete notice stays up a while, as it did for the player; a step goes
    // on at once.
    if (awaiting == Board::Awaiting::Continue && !board.bonusLevel) {
        if (noticeLeft < 0)
            noticeLeft = kNoticeUpdates;
        if (noticeLeft > 0 && !stepping) {
            --noticeLeft;
            return;
        }
        noticeLeft = -1;
        app->KillDialog(DIALOG_NEXT_LEVEL);
    }
    std::string why;
    if (!board.ExecuteCommand(journal.commands[next], &why)) {
        Finish("command " + std::to_string(next + 1) + " does not fit the game: " + why);
        return;
    }
    ++next;
}

void ReplayDirector::Finish(const std::string& why) {
    finished = true;
    stepping = false;
    error = why;
    app->ReplayFinished();
}

}  // namespace Vela
