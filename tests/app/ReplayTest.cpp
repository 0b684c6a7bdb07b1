// Recorded games watched in the window: a game played by clicks, then replayed with the
// replay's keys (pause, step, speeds, Escape back where the player came from), watched
// from the high-score screen, checked against its recorded result (a doctored journal
// does not match), saved for sharing into the documents folder, and refused when the
// file is bad, in the window and on the command line.
#include "app/AppTestSupport.h"

#include <SDL.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "base/FileSystem.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/HyperlinkWidget.h"
#include "game/board/Board.h"
#include "game/board/GameJournal.h"
#include "game/shell/HighScoreWidget.h"
#include "game/shell/IntroScreen.h"
#include "game/shell/RecordScoreDialog.h"
#include "game/shell/ReplayDirector.h"
#include "game/shell/ReplayExport.h"
#include "support/ReadFile.h"

namespace Vela {
namespace {

namespace fs = std::filesystem;

// Window pixels of the middle of a sea square, and of a square of the bonus field.
int SeaX(int col) {
    return 173 + col * 40 + 20;
}
int SeaY(int row) {
    return 12 + row * 40 + 20;
}
int BonusX(int col) {
    return 173 + 5 + (col + 1) * 40 + 20;
}
int BonusY(int row) {
    return 18 + (row + 1) * 40 + 20;
}

// Every run plays the same games.
constexpr unsigned kChanceSeed = 20261213;

class Replays : public AppTest {
protected:
    // What the player does next, by clicks at window pixels: a notice is answered, the
    // ship sails to a random free neighbouring square or fires, the bonus field is dug at
    // random. False when the board waits for nothing.
    bool AnswerBoard() {
        for (int id : {DIALOG_WARNING, DIALOG_BONUS_LEVEL, DIALOG_NEXT_LEVEL}) {
            if (Dialog* dialog = app->GetDialog(id)) {
                ClickWidget(dialog->yesButton);
                Step(1);
                return true;
            }
        }
        Board* board = app->board;
        switch (board->AwaitingCommand()) {
            case Board::Awaiting::Move:
                ClickSail(board);
                return true;
            case Board::Awaiting::Dig: {
                int col, row;
                do {
                    col = static_cast<int>(chooser() % 9);
                    row = static_cast<int>(chooser() % 9);
                } while (board->bonusGrid[col][row] >= 0);
                Click(BonusX(col), BonusY(row));
                return true;
            }
            case Board::Awaiting::Continue:
                Click(BonusX(-1), BonusY(-1));
                return true;
            default:
                return false;
        }
    }

    void ClickSail(Board* board) {
        std::vector<std::pair<int, int>> squares = {{board->shipCol, board->shipRow}};
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                int col = board->shipCol + dx, row = board->shipRow + dy;
                if ((dx || dy) && Board::OnBoard(col, row) && board->CanMoveTo(col, row))
                    squares.emplace_back(col, row);
            }
        // Mostly away from the pirates, so that a game lasts a while.
        std::vector<std::pair<int, int>> safe;
        for (auto [col, row] : squares) {
            bool near = false;
            for (const Enemy* e : board->enemies)
                near = near || (std::abs(e->col - col) <= 1 && std::abs(e->row - row) <= 1);
            if (!near)
                safe.emplace_back(col, row);
        }
        if (!safe.empty() && chooser() % 4 != 0)
            squares = safe;
        auto [col, row] = squares[chooser() % squares.size()];
        Click(SeaX(col), SeaY(row));
    }

    // Plays the board by clicks until the game is over or `commands` commands were given.
    void PlayGame(std::size_t commands) {
        for (int updates = 0; updates < 200000; updates += 9) {
            Board* board = app->board;
            ASSERT_NE(board, nullptr);
            if (board->phase == PHASE_GAME_OVER || board->journal.commands.size() >= commands)
                return;
            if (!AnswerBoard())
                StepFast(9);
        }
        FAIL() << "the game went on too long";
    }

    // A game of skill 3 played by clicks from the start to its end on the high-score
    // screen, the player's name entered.
    GameJournal PlayWholeGame() {
        PlayFromStart(3, kChanceSeed);
        PlayGame(100000);
        GameJournal journal = app->board->JournalWithResult();
        EXPECT_TRUE(journal.result.over);
        EXPECT_TRUE(StepUntil([&] { return app->highScoreWidget != nullptr; }, 3000));
        return journal;
    }

    void EnterName(const char* name) {
        ASSERT_TRUE(StepUntil([&] { return app->GetDialog(DIALOG_RECORD_SCORE) != nullptr; }));
        auto* dialog = static_cast<RecordScoreDialog*>(app->GetDialog(DIALOG_RECORD_SCORE));
        dialog->nameEdit->SetText(name);
        ClickWidget(dialog->yesButton);
        Step(1);
    }

    // Steps until the replay reports its end; the text of its dialog.
    std::string ReplayResult() {
        EXPECT_TRUE(StepUntil([&] { return app->GetDialog(DIALOG_REPLAY) != nullptr; }, 400000));
        Dialog* dialog = app->GetDialog(DIALOG_REPLAY);
        return dialog ? dialog->dialogLines : std::string();
    }

    void PressDigit(int digit) { PressKey(SDL_SCANCODE_1 + digit - 1); }

    // Board updates per update step of the application over `steps` steps.
    double BoardUpdatesPerStep(int steps) {
        const int board = app->board->updateCnt, steps0 = app->updateCount;
        Step(steps);
        return double(app->board->updateCnt - board) / (app->updateCount - steps0);
    }

    std::mt19937 chooser{2026};
};

TEST_F(Replays, PauseStepSpeedsAndEscapeBackToTheIntro) {
    PlayFromStart(1, kChanceSeed);
    PlayGame(12);
    const GameJournal journal = app->board->JournalWithResult();
    ASSERT_GE(journal.commands.size(), 8u);

    app->StartReplay(journal, SRApp::ReplayOrigin::INTRO);
    Step(1);
    ReplayDirector* replay = app->replay.get();
    ASSERT_NE(replay, nullptr);
    Board* board = app->board;
    EXPECT_FALSE(board->takesPlayerInput);
    EXPECT_EQ(app->SidebarNotice(), "REPLAY 1x");

    // 1x: one board update a step; 2, 3, 4 and 1 set 2x, 4x, 8x and 1x.
    EXPECT_EQ(BoardUpdatesPerStep(10), 1.0);
    for (int digit : {2, 3, 4, 1}) {
        PressDigit(digit);
        EXPECT_EQ(BoardUpdatesPerStep(5), ReplayDirector::kSpeeds[digit - 1]) << "key " << digit;
    }

    // The player's clicks and the board's own keys do not move the ship.
    ASSERT_TRUE(StepUntil([&] { return replay->CommandsGiven() >= 1; }));
    PressKey(SDL_SCANCODE_SPACE);
    EXPECT_TRUE(replay->Paused());
    EXPECT_EQ(app->SidebarNotice(), "REPLAY PAUSED");
    const std::size_t given = replay->CommandsGiven();
    const int before = board->updateCnt;
    const int shipCol = board->shipCol, shipRow = board->shipRow;
    Click(SeaX(shipCol + (shipCol < 10 ? 1 : -1)), SeaY(shipRow));
    PressKey(SDL_SCANCODE_UP);
    StepFast(300);
    EXPECT_EQ(board->updateCnt, before) << "a paused replay stands still";
    EXPECT_EQ(replay->CommandsGiven(), given);
    EXPECT_EQ(board->journal.commands.size(), given) << "no command of the player's";
    Screenshot("replay-paused");

    // Right: one turn, then paused again.
    PressKey(SDL_SCANCODE_RIGHT);
    ASSERT_TRUE(StepUntil([&] { return !replay->Stepping(); }));
    EXPECT_EQ(replay->CommandsGiven(), given + 1);
    EXPECT_TRUE(replay->Paused());
    StepFast(300);
    EXPECT_EQ(replay->CommandsGiven(), given + 1);

    // Space resumes.
    PressKey(SDL_SCANCODE_SPACE);
    EXPECT_FALSE(replay->Paused());
    PressDigit(4);
    EXPECT_EQ(app->SidebarNotice(), "REPLAY 8x");
    Step(3);
    Screenshot("replay-in-progress");

    PressKey(SDL_SCANCODE_ESCAPE);
    Step(2);
    EXPECT_EQ(app->replay, nullptr);
    EXPECT_NE(app->introScreen, nullptr) << "started from the intro, back to the intro";
    EXPECT_EQ(app->board, nullptr);
    EXPECT_EQ(app->highScoreWidget, nullptr);
}

TEST_F(Replays, WatchFromTheHighScoresAndEscapeBackThere) {
    const GameJournal journal = PlayWholeGame();
    EnterName("Ann");
    HighScoreWidget* scores = app->highScoreWidget;
    ASSERT_NE(scores, nullptr);
    Board* finished = app->board;
    HyperlinkWidget* watchToday = scores->watchLinks[HighScoreWidget::TODAY_SLOT];
    EXPECT_TRUE(watchToday->visible) << "today's best has its game";
    EXPECT_FALSE(scores->watchLinks[4]->visible) << "the default names have no game";
    // Rows of the all-time table with a game of their own offer it too (here the same
    // journal stands for three of them).
    for (int row : {0, 1, 3}) scores->tables.allTimeJournals[row] = scores->tables.todayJournal;
    scores->FindWatchableGames();
    Step(1);
    for (int row = 0; row < HIGH_SCORE_PLACES; ++row)
        EXPECT_EQ(scores->watchLinks[row]->visible, row != 2 && row != 4) << "row " << row;
    Screenshot("high-scores-watch");
    ClickWidget(scores->watchLinks[1]);
    Step(1);
    ASSERT_NE(app->replay, nullptr);
    PressKey(SDL_SCANCODE_ESCAPE);
    Step(2);
    ASSERT_EQ(app->highScoreWidget, scores);

    ClickWidget(watchToday);
    Step(1);
    ASSERT_NE(app->replay, nullptr);
    EXPECT_EQ(app->replay->Journal().commands, journal.commands);
    EXPECT_NE(app->board, finished);
    EXPECT_EQ(scores->widgetManager, nullptr) << "the high-score screen waits off the screen";
    Step(50);
    Screenshot("replay-from-high-scores");

    PressKey(SDL_SCANCODE_ESCAPE);
    Step(2);
    EXPECT_EQ(app->replay, nullptr);
    EXPECT_EQ(app->highScoreWidget, scores) << "the same screen again";
    EXPECT_NE(scores->widgetManager, nullptr);
    EXPECT_EQ(app->board, finished) << "with its finished game";
    EXPECT_EQ(app->introScreen, nullptr);
}

TEST_F(Replays, TheResultIsComparedAndADoctoredJournalDoesNotMatch) {
    const GameJournal journal = PlayWholeGame();
    EnterName("Ann");
    const std::string tablesPath = testDir + "/data/Pelwick/com.pelwick.saltreach/hiscores.dat";
    const std::string tables = ReadFile(tablesPath);
    ASSERT_FALSE(tables.empty());

    struct Case {
        const char* what;
        GameJournal journal;
        bool matches;
    };
    GameJournal moreScore = journal;
    moreScore.result.score += 10;
    GameJournal fewerSunk = journal;
    fewerSunk.result.sunk -= 1;
    GameJournal otherSeed = journal;
    otherSeed.seed ^= 1;
    const Case cases[] = {
        {"as recorded", journal, true},
        {"score raised", moreScore, false},
        {"sunk count lowered", fewerSunk, false},
        {"another sea", otherSeed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app->StartReplay(c.journal, SRApp::ReplayOrigin::HIGH_SCORES);
        PressDigit(4);
        const std::string text = ReplayResult();
        const bool mismatch =
            text.find("This replay does not match the recorded score") != std::string::npos;
        EXPECT_EQ(mismatch, !c.matches) << text;
        Screenshot(std::string("replay-result-") + (c.matches ? "matches" : "mismatch"));
        if (c.matches) {
            EXPECT_NE(text.find("score " + std::to_string(journal.result.score)), std::string::npos)
                << text;
        } else {
            EXPECT_EQ(text.find("matches"), std::string::npos) << text;
        }
        StepFast(300);
        EXPECT_EQ(app->GetDialog(DIALOG_RECORD_SCORE), nullptr) << "a replay enters no score";
        ClickWidget(app->GetDialog(DIALOG_REPLAY)->yesButton);
        Step(2);
        EXPECT_EQ(app->replay, nullptr);
        EXPECT_NE(app->highScoreWidget, nullptr);
    }
    EXPECT_EQ(ReadFile(tablesPath), tables) << "the tables are untouched";
}

// Points HOME at a folder of the test and the documents folder of user-dirs.dirs into it.
class DocumentsFolder {
public:
    explicit DocumentsFolder(const std::string& testDir) : home(testDir + "/home") {
        const char* old = std::getenv("HOME");
        savedHome = old ? old : "";
        setenv("HOME", home.c_str(), 1);
        fs::create_directories(testDir + "/config");
        std::ofstream(testDir + "/config/user-dirs.dirs")
            << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n";
        configFile = testDir + "/config/user-dirs.dirs";
    }
    ~DocumentsFolder() {
        setenv("HOME", savedHome.c_str(), 1);
        std::error_code ignored;
        fs::remove(configFile, ignored);
    }
    std::string Folder() const { return home + "/Papers"; }

private:
    std::string home;
    std::string savedHome;
    std::string configFile;
};

TEST_F(Replays, SaveReplayWritesTheGameIntoTheDocumentsFolder) {
    DocumentsFolder documents(testDir);
    const GameJournal journal = PlayWholeGame();
    EnterName("Ann");
    HighScoreWidget* scores = app->highScoreWidget;
    ASSERT_NE(scores, nullptr);
    EXPECT_EQ(scores->saveReplayButton->label, "Save replay");

    ClickWidget(scores->saveReplayButton);
    Step(1);
    Dialog* saved = app->GetDialog(DIALOG_REPLAY_SAVED);
    ASSERT_NE(saved, nullptr);
    const std::string name = ReplayFileName(static_cast<std::time_t>(journal.startTime),
                                            journal.result.level, journal.result.score);
    const std::string path = documents.Folder() + "/" + name;
    EXPECT_NE(saved->dialogLines.find("~/Papers\nas the file\n" + name), std::string::npos)
        << saved->dialogLines;
    EXPECT_EQ(ReadFile(path), journal.Serialize()) << "the folder was made and the file written";
    Screenshot("replay-saved");
    ClickWidget(saved->yesButton);
    Step(1);

    // The saved file plays the same game to the same result.
    app->StartReplayFile(path, SRApp::ReplayOrigin::HIGH_SCORES);
    ASSERT_NE(app->replay, nullptr);
    PressDigit(4);
    EXPECT_NE(ReplayResult().find("matches the recorded game"), std::string::npos);
    PressKey(SDL_SCANCODE_ESCAPE);
    Step(2);

    // A documents folder that cannot be made: the player is told, nothing is claimed.
    fs::remove_all(documents.Folder());
    std::ofstream(documents.Folder()) << "a file in the way";
    ClickWidget(scores->saveReplayButton);
    Step(1);
    Dialog* failed = app->GetDialog(DIALOG_REPLAY_SAVED);
    ASSERT_NE(failed, nullptr);
    EXPECT_NE(failed->dialogLines.find("could not be saved"), std::string::npos)
        << failed->dialogLines;
}

TEST_F(Replays, ABadFileIsNamedWithItsReasonAndNothingElseHappens) {
    DocumentsFolder documents(testDir);
    const GameJournal journal = PlayWholeGame();
    EnterName("Ann");
    const std::string good = journal.Serialize();
    struct Case {
        const char* what;
        std::string contents;
    };
    const Case cases[] = {
        {"empty", ""},
        {"garbage", "\x89PNG\r\n\x1a\n not a replay at all"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"from a newer version", "saltreach journal 99" + good.substr(good.find('\n'))},
    };
    const std::string path = testDir + "/bad.replay";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.contents;
        app->StartReplayFile(path, SRApp::ReplayOrigin::HIGH_SCORES);
        Step(1);
        EXPECT_EQ(app->replay, nullptr);
        EXPECT_NE(app->highScoreWidget, nullptr) << "the player stays where they were";
        Dialog* message = app->GetDialog(DIALOG_REPLAY);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->dialogLines.rfind("Cannot replay " + path + ": ", 0), 0u)
            << message->dialogLines;
        EXPECT_GT(message->dialogLines.size(), ("Cannot replay " + path + ": ").size());
        if (std::string(c.what) == "from a newer version") {
            EXPECT_NE(message->dialogLines.find("newer version"), std::string::npos);
        }
        ClickWidget(message->yesButton);
        Step(1);
    }
    app->StartReplayFile(testDir + "/missing.replay", SRApp::ReplayOrigin::HIGH_SCORES);
    ASSERT_NE(app->GetDialog(DIALOG_REPLAY), nullptr);
    EXPECT_NE(app->GetDialog(DIALOG_REPLAY)->dialogLines.find("No such file"), std::string::npos);

    // On the command line the reason goes to standard error, before any window opens.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "garbage";
    const std::string command = "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME='" +
                                testDir + "/cli' XDG_CONFIG_HOME='" + testDir +
                                "/cli' timeout 60 '" SALTREACH_EXE "' --replay '" + path + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char chunk[256];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
        output.append(chunk, got);
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << output;
    EXPECT_EQ(output.rfind("Cannot replay " + path + ": ", 0), 0u) << output;
}

}  // namespace
}  // namespace Vela
