// Saving the high scores survives being killed at any moment (the file always reads back as
// one complete table, never empty or a mix of two), and a second copy of the game reading
// the same files never makes the first one's saves fail.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "framework/app/SettingsStore.h"
#include "game/shell/HighScoreWidget.h"
#include "shell/ShellTestSupport.h"
#include "support/KilledSaves.h"

namespace Vela {
namespace {

// Every entry of table k carries k, so a mix of two tables shows.
HighScoreTables TableNumber(int k) {
    HighScoreTables tables;
    tables.todayName = "today" + std::to_string(k);
    tables.todayScore = k;
    for (int i = 0; i < HIGH_SCORE_PLACES; ++i) {
        tables.allTimeNames[i] = "name" + std::to_string(k) + "-" + std::to_string(i);
        tables.allTimeScores[i] = k * 10 - i;
    }
    return tables;
}

// The number of the table the file holds, or -1 when it is not one whole table.
int TableInFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return -1;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    HighScoreTables read;
    if (ParseHighScores(bytes, HighScoreWidget::GetDayNum(), read) != HighScoreFileState::COMPLETE)
        return -1;
    int k = read.allTimeScores[0] / 10;
    HighScoreTables expected = TableNumber(k);
    if (read.todayScore == 0) {  // written on another day: only the all-time part counts
        expected.todayName.clear();
        expected.todayScore = 0;
    }
    return read == expected ? k : -1;
}

// Records tables first, first + 1, … until killed.
[[noreturn]] void SaveForever(SRApp* app, int first) {
    HighScoreWidget widget(app);
    for (int k = first;; ++k) {
        widget.tables = TableNumber(k);
        widget.WriteToFile();
    }
}

class HighScoreCrashTest : public ShellTest {};

TEST_F(HighScoreCrashTest, KilledSavesAlwaysLeaveOneWholeTable) {
    MakeBareApp();
    const std::string path = HighScoreWidget::mFilePath;
    {
        HighScoreWidget first(app.get());
        first.tables = TableNumber(1);
        ASSERT_TRUE(first.WriteToFile());
    }
    KilledSaves test;
    test.path = path;
    test.seed = 20261212;
    test.saveForever = [this](int first) { SaveForever(app.get(), first); };
    // A new high-score screen reads the file as the next start would, cleaning up.
    test.loadVersion = [this, &path] {
        HighScoreWidget next(app.get());
        return TableInFile(path);
    };
    KilledSavesOutcome outcome = RunKilledSaves(test);
    EXPECT_EQ(outcome.kills, 200);
    EXPECT_GT(outcome.advanced, 0) << "some saves should have finished between kills";
    RecordProperty("CaughtMidSave", outcome.caughtMidSave);
}

// A second copy of the game on the same folders reads the high scores and the settings
// over and over while the first saves them: every save of the first must succeed. (Reading
// used to remove every temporary beside the file, the first copy's included.)
TEST_F(HighScoreCrashTest, ASecondCopyReadingTheFilesNeverBreaksTheFirstOnesSaves) {
    MakeBareApp();
    const std::string path = HighScoreWidget::mFilePath;
    const std::string settings = PathOf("settings-shared");
    pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        HighScoreWidget widget(app.get());
        SettingsStore store(settings);
        int failures = 0;
        for (int k = 1; k <= 200; ++k) {
            widget.tables = TableNumber(k);
            failures += !widget.WriteToFile();
            store.SetNumber("Counter", k);
            store.SetText("Padding", std::string(4096, 'x'));
            failures += !store.Save();
        }
        _exit(failures > 100 ? 100 : failures);
    }
    int reads = 0;
    int status = 0;
    while (waitpid(first, &status, WNOHANG) == 0) {
        HighScoreWidget second(app.get());  // reads the file, cleaning up as it goes
        SettingsStore secondStore(settings);
        ++reads;
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "saves of the first copy that failed";
    EXPECT_GT(reads, 10);
    EXPECT_EQ(TableInFile(path), 200);
}

}  // namespace
}  // namespace Vela
