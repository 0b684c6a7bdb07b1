// The player's commands as data: what the board waits for, carrying out a recorded
// command as the player's click or key would, and recording each command the board
// executes into its journal.
#include <cstdlib>

#include "game/board/Board.h"
#include "game/board/BoardHost.h"

namespace Vela {

namespace {

// AwaitingCommand reads the phase and bonus state to name the one kind of command the board can
// take now, and ExecuteCommand checks each command against it and its own bounds before passing it
// to the handlers a click or key uses. Digs and continues are recorded through Journal by
// BonusClick and ContinueAfterLevel themselves. JournalWithResult returns a copy of the journal
// stamped with the current outcome. kBonusField must match the 9 by 9 bonus grid.
constexpr int kBonusField = 9;

// Mirrors the bonus level's click: a won level may be left once its chest has shown.
constexpr int kBonusLeaveDelay = 49;

}  // namespace

// Tutorial play records nothing. The -1 of a bare continue survives the narrowing to signed char.
void Board::Journal(unsigned char kind, int col, int row) {
    if (app->TutorialMode())
        return;
    JournalCommand command;
    command.kind = kind;
    command.col = static_cast<signed char>(col);
    command.row = static_cast<signed char>(row);
    journal.Record(command);
}

// Game over is tested first and the bonus level second, so a bonus board never reports Move.
// Example: a chest won at tick 100 accepts a continue only from tick 150, while a lost bonus level
// accepts one at once.
Board::Awaiting Board::AwaitingCommand() const {
    if (phase == PHASE_GAME_OVER)
        return gameOverReported ? Awaiting::GameEnd : Awaiting::Nothing;
    if (bonusLevel) {
        if (bonusState == 2 || (bonusState == 1 && updateCnt - bonusWonTick > kBonusLeaveDelay))
            return Awaiting::Continue;
        return bonusState == 0 && phase == PHASE_PLAYER ? Awaiting::Dig : Awaiting::Nothing;
    }
    if (phase == PHASE_LEVEL_DONE)
        return levelHandedOver ? Awaiting::Continue : Awaiting::Nothing;
    if ((phase == PHASE_PLAYER || phase == PHASE_RESPAWN) && !shipSunk && !levelEndPending)
        return Awaiting::Move;
    return Awaiting::Nothing;
}

// A refused command returns false, leaves the board as it was, and writes the reason only when why
// is non-null.
bool Board::ExecuteCommand(const JournalCommand& command, std::string* why) {
    auto refuse = [why](const char* reason) {
        if (why)
            *why = reason;
        return false;
    };
    const Awaiting awaiting = AwaitingCommand();
    switch (command.kind) {
        case JOURNAL_SAIL:
        case JOURNAL_WHIRLPOOL: {
            if (awaiting != Awaiting::Move)
                return refuse("the ship cannot sail now");
            // Each offset must be -1, 0 or 1 and not both zero, so the target is one of the ship's
            // eight neighbours.
            const int dx = command.col - shipCol, dy = command.row - shipRow;
            if (std::abs(dx) > 1 || std::abs(dy) > 1 || (dx == 0 && dy == 0) ||
                !OnBoard(command.col, command.row) || !CanMoveTo(command.col, command.row))
                return refuse("the ship cannot sail to that square");
            // The recorded kind must agree with the whirlpool now on the target, so a journal
            // replayed against a different board is refused rather than followed.
            if (ActiveWhirlpoolAt(command.col, command.row) != (command.kind == JOURNAL_WHIRLPOOL))
                return refuse("the whirlpools are not where they were");
            startHint = false;
            StartMove(dx, dy, shipCol);
            return true;
        }
        case JOURNAL_FIRE:
            if (awaiting != Awaiting::Move)
                return refuse("the ship cannot fire now");
            startHint = false;
            shipBlink = false;
            PrepareCannons();
            return true;
        case JOURNAL_DIG:
            if (awaiting != Awaiting::Dig)
                return refuse("there is nothing to dig now");
            // BonusClick would ignore a bad square silently; testing it here gives a reason. Only
            // undug squares, which hold negative values, may be dug.
            if (command.col < 0 || command.col >= kBonusField || command.row < 0 ||
                command.row >= kBonusField || bonusGrid[command.col][command.row] >= 0)
                return refuse("that square cannot be dug");
            BonusClick(command.col, command.row);
            return true;
        case JOURNAL_CONTINUE:
            if (awaiting != Awaiting::Continue)
                return refuse("the level is not over");
            // With (-1, -1) BonusClick reaches only its won and lost branches, which journal the
            // continue and end the level.
            if (bonusLevel)
                BonusClick(-1, -1);
            else
                ContinueAfterLevel();
            return true;
        default:
            return refuse("unknown command");
    }
}

void Board::ContinueAfterLevel() {
    Journal(JOURNAL_CONTINUE);
    DoNextLevel();
}

GameJournal Board::JournalWithResult() const {
    GameJournal copy = journal;
    copy.result.over = phase == PHASE_GAME_OVER;
    copy.result.level = level;
    copy.result.score = score;
    copy.result.sunk = totalSunk;
    return copy;
}

}  // namespace Vela
