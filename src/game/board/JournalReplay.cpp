// Replaying a journal with no window and no sound: a board on a silent host that answers
// with the journal's seed, skill, version and start time, fed each command as soon as
// it waits for one. Effects have no animations here, so nothing holds the game up;
// only the rules run.
#include <memory>

#include "game/board/Board.h"
#include "game/board/BoardHost.h"
#include "game/board/BoardResources.h"
#include "game/board/GameJournal.h"

namespace Vela {

namespace {

// Far more updates than any turn, sinking, level end or game-over pause takes.
constexpr int kMaxUpdatesPerCommand = 20000;

class SilentReplayHost : public BoardHost {
public:
    explicit SilentReplayHost(const GameJournal& journal) : journal(journal) {}

    void PlaySample(int) override {}
    void PlaySample(int, int) override {}
    void DoMusic(int, bool) override {}
    void LevelWon() override {}
    void DoGameOver() override {}
    void DoBonusLevel() override {}
    void DoWarning(int) override {}
    void NewGame() override {}
    int SkillLevel() const override { return journal.skill; }
    bool TutorialMode() const override { return false; }
    void SetTutorialDone() override {}
    void SetFirstIntroDone() override {}
    const BoardResources& Resources() const override { return resources; }
    Pirate* GetPirate() const override { return nullptr; }
    bool PirateShown() const override { return false; }
    void SetPirateShown(bool) override {}
    int GetDialogCount() override { return 0; }
    void SafeDeleteWidget(Widget*) override {}
    void SetCursor(int) override {}
    std::string GetProductName() const override { return "Saltreach"; }
    std::string GetProductVersion() const override { return journal.programVersion; }
    GameStart NewGameStart() override {
        return GameStart{journal.seed, journal.startTime, journal.dailySea};
    }

private:
    const GameJournal& journal;
    BoardResources resources;
};

// Updates the board until it waits for the player (or the game has ended); false when
// it never does.
bool RunUntilWaiting(Board& board) {
    for (int i = 0; i < kMaxUpdatesPerCommand; ++i) {
        if (board.AwaitingCommand() != Board::Awaiting::Nothing)
            return true;
        board.Update();
    }
    return false;
}

}  // namespace

ReplayOutcome ReplayJournal(const GameJournal& journal, int idleUpdates) {
    SilentReplayHost host(journal);
    auto board = std::make_unique<Board>(&host);
    ReplayOutcome outcome;
    for (size_t i = 0; i < journal.commands.size() && outcome.error.empty(); ++i) {
        for (int idle = 0; idle < idleUpdates; ++idle) board->Update();
        std::string why;
        if (!RunUntilWaiting(*board))
            outcome.error = "the game stopped answering before command " + std::to_string(i + 1);
        else if (!board->ExecuteCommand(journal.commands[i], &why))
            outcome.error = "command " + std::to_string(i + 1) + " does not fit the game: " + why;
    }
    if (outcome.error.empty() && !RunUntilWaiting(*board))
        outcome.error = "the game did not come to rest after the last command";
    const GameJournal played = board->JournalWithResult();
    outcome.result = played.result;
    outcome.record = board->record.data;
    return outcome;
}

}  // namespace Vela
