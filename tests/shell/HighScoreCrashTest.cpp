// Saving the high scores survives being killed at any moment: a process that records
// scores in a loop is killed with SIGKILL at random times, and the file always reads back
// as one complete table, never empty or a mix of two.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "game/shell/HighScoreWidget.h"
#include "shell/ShellTestSupport.h"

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

int TemporariesBeside(const std::string& path) {
    std::filesystem::path file(path);
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        std::string name = entry.path().filename().string();
        count += name.rfind(file.filename().string() + ".", 0) == 0;
    }
    return count;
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
    std::mt19937 random(20261212);
    std::uniform_int_distribution<int> delayMicros(0, 4000);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int last = 1;
    int rounds = 0;
    int advanced = 0;
    for (; rounds < 300 && std::chrono::steady_clock::now() < deadline; ++rounds) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            SaveForever(app.get(), last + 1);
        usleep(useconds_t(delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child only ends when killed";

        int k = TableInFile(path);
        ASSERT_GE(k, last) << "round " << rounds << ": the file must hold a whole table, "
                           << "the one before the kill or a later one";
        advanced += k > last;
        last = k;
        // At most the one temporary file the killed save was writing: each new screen
        // clears those of earlier ones.
        ASSERT_LE(TemporariesBeside(path), 1) << "round " << rounds;
    }
    EXPECT_GE(rounds, 50);
    EXPECT_GT(advanced, 0) << "some saves should have finished between kills";
    // The next screen clears what killed saves left behind.
    HighScoreWidget next(app.get());
    EXPECT_EQ(TemporariesBeside(path), 0);
    EXPECT_EQ(TableInFile(path), last);
}

}  // namespace
}  // namespace Vela
