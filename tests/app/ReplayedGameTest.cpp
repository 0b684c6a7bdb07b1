// Whole games played through the application as a player plays them, by clicks at window
// coordinates on SDL's dummy drivers, through level-complete notices, warnings, bonus
// levels, whirlpools, broadsides and sunk ships to the game over; then each game's
// journal, as the application wrote it, is replayed headless and must reach the same
// level, score and sinkings with the same game record, byte for byte. The games' high
// scores link to their journals. And `saltreach --verify` says so by its exit status.
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/DialogButton.h"
#include "game/board/Board.h"
#include "game/board/GameIds.h"
#include "game/shell/HighScoreWidget.h"
#include "game/shell/IntroScreen.h"
#include "game/shell/JournalStore.h"
#include "support/JournalBot.h"
#include "support/TempFolder.h"

namespace Vela {
namespace {

constexpr int kBoardLeft = 173;

// What one played game left behind, and what its play went through.
struct PlayedGame {
    GameJournal journal;  // as written by the application
    std::vector<unsigned char> record;
    GameResult result;
    bool lostAShip = false;
    int bonusLevels = 0;
};

class ReplayedGame : public AppTest {
protected:
    // From the intro: a game at that skill with that seed, by clicks.
    void StartGame(int skill, uint64_t seed) {
        WaitForIntroReady();
        app->SetNextGameSeed(seed, false);
        ClickWidget(app->introScreen->skillButtons[skill - 1]);
        ClickWidget(app->introScreen->playButton);
        ASSERT_TRUE(StepUntil([&] { return app->board != nullptr; }));
        Step(1);
    }

    // Answers whatever notice is up, as the player does: a name for a high score.
    bool AnswerDialog() {
        for (int id :
             {DIALOG_WARNING, DIALOG_BONUS_LEVEL, DIALOG_NEXT_LEVEL, DIALOG_RECORD_SCORE}) {
            Dialog* dialog = app->GetDialog(id);
            if (!dialog)
                continue;
            if (id == DIALOG_RECORD_SCORE) {
                Type("Bot");
                Step(1);
            }
            ClickWidget(dialog->yesButton);
            Step(1);
            return true;
        }
        return false;
    }

    // The window point a player clicks for the command.
    static std::pair<int, int> ClickFor(const JournalCommand& c, const Board& board) {
        switch (c.kind) {
            case JOURNAL_DIG:
                return {kBoardLeft + 5 + (c.col + 1) * SQUARE_SIZE + 21,
                        18 + (c.row + 1) * SQUARE_SIZE + 21};
            case JOURNAL_FIRE:
                return {kBoardLeft + Board::GetXAt(board.shipCol) + 21,
                        Board::GetYAt(board.shipRow) + 12 + 21};
            case JOURNAL_CONTINUE:  // leaving a bonus level: anywhere on the board
                return {kBoardLeft + 200, 240};
            default:
                return {kBoardLeft + Board::GetXAt(c.col) + 21, Board::GetYAt(c.row) + 12 + 21};
        }
    }

    // Plays until the game is over: well up to `goodUntilLevel`, then recklessly.
    PlayedGame Play(int skill, uint64_t seed, int goodUntilLevel) {
        PlayedGame game;
        StartGame(skill, seed);
        JournalBot bot(static_cast<uint32_t>(seed), 0.05, skill);
        Board* board = app->board;
        int lives = board->lives;
        for (int guard = 0; guard < 20000 && !app->highScoreWidget; ++guard) {
            if (AnswerDialog())
                continue;
            if (board->lives < lives)
                game.lostAShip = true;
            lives = board->lives;
            const Board::Awaiting awaiting = board->AwaitingCommand();
            if (awaiting == Board::Awaiting::Nothing || awaiting == Board::Awaiting::GameEnd ||
                (awaiting == Board::Awaiting::Continue && !board->bonusLevel)) {
                StepFast(9);
                continue;
            }
            bot.reckless = board->level >= goodUntilLevel;
            const JournalCommand command = bot.Choose(*board);
            const size_t before = board->journal.commands.size();
            const auto [x, y] = ClickFor(command, *board);
            MoveMouse(x, y);
            Step(1);
            Click(x, y);
            Step(1);
            if (command.kind == JOURNAL_DIG && board->journal.commands.size() == before + 1 &&
                board->bonusLevel)
                game.bonusLevels += board->bonusState != 0 ? 1 : 0;
            EXPECT_EQ(board->journal.commands.size(), before + 1) << "the click did not act";
            if (board->journal.commands.size() == before + 1) {
                EXPECT_EQ(board->journal.commands.back(), command);
            }
        }
        EXPECT_TRUE(app->highScoreWidget) << "the game did not end";
        // The name entry comes up once the high scores show.
        StepUntil([&] { return app->GetDialogCount() > 0; }, 300);
        while (AnswerDialog()) {
        }
        game.result = board->JournalWithResult().result;
        game.record = board->record.data;
        std::string error;
        const JournalStore store(app->JournalFolder());
        EXPECT_TRUE(JournalStore::Load(store.PathOf(JournalStore::FileNameFor(board->journal)),
                                       game.journal, error))
            << error;
        return game;
    }
};

TEST_F(ReplayedGame, GamesPlayedByClicksReplayHeadlessToTheSameEnd) {
    StartApp();
    FinishLoading();
    ClickPlayLink();
    int whirlpoolGames = 0, bonusGames = 0;
    for (int i = 0; i < 20; ++i) {
        const int skill = 1 + i % 3;
        const uint64_t seed = 9001 + 37 * i;
        SCOPED_TRACE("skill " + std::to_string(skill) + ", seed " + std::to_string(seed));
        const PlayedGame game = Play(skill, seed, skill == 1 ? 11 : 4);
        std::printf("skill %d seed %llu: level %d, score %d, %d sunk, %zu commands\n", skill,
                    static_cast<unsigned long long>(seed), game.result.level, game.result.score,
                    game.result.sunk, game.journal.commands.size());
        ASSERT_FALSE(game.journal.commands.empty());
        EXPECT_EQ(game.journal.seed, seed);
        EXPECT_EQ(game.journal.skill, skill);
        EXPECT_TRUE(game.result.over);
        EXPECT_EQ(game.journal.result, game.result);
        EXPECT_GE(game.result.level, 2);
        EXPECT_TRUE(game.lostAShip);
        bool fired = false, whirled = false;
        for (const JournalCommand& c : game.journal.commands) {
            fired |= c.kind == JOURNAL_FIRE;
            whirled |= c.kind == JOURNAL_WHIRLPOOL;
        }
        EXPECT_TRUE(fired);
        whirlpoolGames += whirled ? 1 : 0;
        bonusGames += game.bonusLevels > 0 ? 1 : 0;

        const ReplayOutcome replay = ReplayJournal(game.journal);
        EXPECT_EQ(replay.error, "");
        EXPECT_EQ(replay.result, game.result);
        EXPECT_EQ(replay.record, game.record);
        if (i == 0) {
            Screenshot("replayed-game-over");
        }
        ClickWidget(app->highScoreWidget->newGameButton);
        Step(1);
    }
    EXPECT_GE(whirlpoolGames, 10);
    EXPECT_GE(bonusGames, 2);
    // The high scores link to journals that are still there after the pruning.
    HighScoreTables tables;
    std::string bytes;
    ASSERT_TRUE(ReadHighScoreBytes(HighScoreWidget::FilePath(), bytes));
    ParseHighScores(bytes, HighScoreDayNum(std::time(nullptr)), tables);
    const JournalStore store(app->JournalFolder());
    ASSERT_FALSE(tables.allTimeJournals[0].empty());
    for (const std::string& name : tables.allTimeJournals) {
        if (!name.empty()) {
            EXPECT_TRUE(std::ifstream(store.PathOf(name)).good()) << name;
        }
    }
    EXPECT_LE(store.List().size(), JournalStore::kKeptGames + HIGH_SCORE_PLACES + 1);
}

// The program itself: exit 0 for a journal its replay reproduces, 1 with the reason for
// one it does not, or that cannot be replayed.
TEST(VerifyCommand, ExitStatusSaysWhetherTheRecordedGameHolds) {
    ScratchDir dir;
    const GameJournal good = JournalBot::PlayGame(31, 2, 6, 0.05);
    GameJournal boasted = good;
    boasted.result.score += 100;
    const std::string text = good.Serialize();
    auto write = [&](const std::string& name, const std::string& contents) {
        std::ofstream(dir.path + name, std::ios::binary) << contents;
        return dir.path + name;
    };
    struct Case {
        std::string path;
        int status;
        std::string output;
    };
    const Case cases[] = {
        {write("good.journal", text), 0, "The replay matches the recorded game"},
        {write("boasted.journal", boasted.Serialize()), 1,
         "This replay does not match the recorded score"},
        {write("cut.journal", text.substr(0, text.size() / 2)), 1,
         "cut.journal: the file is truncated"},
        {write("newer.journal", "saltreach journal 7\n"), 1,
         "newer.journal: it was written by a newer version of Saltreach (journal format 7)"},
        {write("garbage.journal",
               "\x7f"
               "ELF\x02\x01"),
         1, "garbage.journal: it is not a Saltreach game journal"},
        {dir.path + "missing.journal", 1, "Cannot replay " + dir.path + "missing.journal: No such"},
    };
    for (const Case& c : cases) {
        const std::string command = std::string(SALTREACH_EXE) + " --verify '" + c.path + "' 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char chunk[512];
        size_t got;
        while ((got = fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, got);
        const int status = pclose(pipe);
        ASSERT_TRUE(WIFEXITED(status)) << output;
        EXPECT_EQ(WEXITSTATUS(status), c.status) << c.path << "\n" << output;
        EXPECT_NE(output.find(c.output), std::string::npos) << output;
        if (c.status == 0) {
            EXPECT_NE(output.find("Final level " + std::to_string(good.result.level) + ", score " +
                                  std::to_string(good.result.score)),
                      std::string::npos)
                << output;
        }
    }
}

}  // namespace
}  // namespace Vela
