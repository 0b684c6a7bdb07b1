// The program started twice for the same user: the second start hands over to the running
// copy (which brings its window forward) and ends at once, touching none of its files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/ReadFile.h"

namespace {

namespace fs = std::filesystem;
using Vela::ReadFile;

class SecondStart : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("saltreach-second-start-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "run");
    }
    void TearDown() override { fs::remove_all(root); }

    // Starts the program on SDL's dummy drivers with its output in `log`.
    pid_t Start(const std::string& log) {
        pid_t pid = fork();
        if (pid == 0) {
            std::string out = (root / log).string();
            freopen(out.c_str(), "w", stderr);
            freopen(out.c_str(), "a", stdout);
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
            setenv("XDG_DATA_HOME", (root / "home").c_str(), 1);
            setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
            execl(SALTREACH_EXE, SALTREACH_EXE, nullptr);
            _exit(127);
        }
        return pid;
    }

    // Waits up to `seconds` for the process to end; its exit status, or -1.
    static int WaitFor(pid_t pid, int seconds) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            if (waitpid(pid, &status, WNOHANG) == pid)
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
    }

    fs::path root;
};

TEST_F(SecondStart, HandsOverToTheRunningCopyAndEnds) {
    pid_t first = Start("first.log");
    const fs::path lock = root / "run" / "com.pelwick.saltreach.lock";
    // The first copy holds the lock once its id is in the file.
    for (int i = 0; i < 500 && ReadFile(lock) != std::to_string(first) + "\n"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(ReadFile(lock), std::to_string(first) + "\n");

    pid_t second = Start("second.log");
    EXPECT_EQ(WaitFor(second, 30), 0) << ReadFile(root / "second.log");
    EXPECT_NE(ReadFile(root / "second.log").find("Saltreach is already running"), std::string::npos)
        << ReadFile(root / "second.log");
    // The running copy got the request (its event loop answers it) and runs on.
    for (int i = 0;
         i < 500 && ReadFile(root / "first.log").find("brought to the front") == std::string::npos;
         ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_NE(ReadFile(root / "first.log").find("brought to the front"), std::string::npos)
        << ReadFile(root / "first.log");
    EXPECT_EQ(waitpid(first, nullptr, WNOHANG), 0) << "the first copy still runs";

    // A termination signal ends it normally; then a new start runs again.
    kill(first, SIGTERM);
    EXPECT_EQ(WaitFor(first, 30), 0) << ReadFile(root / "first.log");
    pid_t third = Start("third.log");
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_EQ(waitpid(third, nullptr, WNOHANG), 0) << ReadFile(root / "third.log");
    kill(third, SIGTERM);
    EXPECT_EQ(WaitFor(third, 30), 0) << ReadFile(root / "third.log");
}

}  // namespace
