// Replaying a journal with no window and no sound: a board on a silent host that answers
// with the journal's seed, skill, version and start time, fed each command as soon as
// it waits for one. Effects have no animations here, so nothing holds the game up;
// only the rules run.
#include <memory>

#include "game/board/Board.h"
#include "game/board/GameJournal.h"
#include "game/board/SilentBoardHost.h"

namespace Vela {

namespace {

// Far more updates than any turn, sinking, level end or game-over pause takes.
constexpr int kMaxUpdatesPerCommand = 20000;

}  // namespace

ReplayOutcome ReplayJournal(const GameJournal& journal, int idleUpdates) {
    SilentBoardHost host(journal);
    auto board = std::make_unique<Board>(&host);
    ReplayOutcome outcome;
    for (size_t i = 0; i < journal.commands.size() && outcome.error.empty(); ++i) {
        for (int idle = 0; idle < idleUpdates; ++idle) board->Update();
        std::string why;
        if (!board->RunUntilAwaiting(kMaxUpdatesPerCommand))
            outcome.error = "the game stopped answering before command " + std::to_string(i + 1);
        else if (!board->ExecuteCommand(journal.commands[i], &why))
            outcome.error = "command " + std::to_string(i + 1) + " does not fit the game: " + why;
    }
    if (outcome.error.empty() && !board->RunUntilAwaiting(kMaxUpdatesPerCommand))
        outcome.error = "the game did not come to rest after the last command";
    const GameJournal played = board->JournalWithResult();
    outcome.result = played.result;
    outcome.record = board->record.data;
    return outcome;
}

}  // namespace Vela
