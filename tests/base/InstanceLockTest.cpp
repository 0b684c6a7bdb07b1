// The single-instance lock: one holder at a time across processes, freed when its holder
// ends however it ends, and the request to come forward reaching only the same program.
#include "base/InstanceLock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/TempFolder.h"

namespace Vela {
namespace {

namespace fs = std::filesystem;

class InstanceLockTest : public ::testing::Test {
protected:
    TempFolder folder{"saltreach-lock-"};
    std::string path = (folder.Path() / "game.lock").string();
};

// Runs `body` in a child process and returns its exit status (-1 when it did not exit).
template <typename Body>
int InChild(Body body) {
    pid_t child = fork();
    if (child == 0)
        _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(InstanceLockTest, ASecondProcessFindsTheLockHeldAndItsHolder) {
    InstanceLock lock;
    ASSERT_EQ(lock.Acquire(path), InstanceLock::ACQUIRED);
    EXPECT_TRUE(lock.Held());
    const long self = getpid();
    EXPECT_EQ(InChild([&] {
                  InstanceLock second;
                  long holder = 0;
                  bool held = second.Acquire(path, &holder) == InstanceLock::HELD;
                  return held && holder == self && !second.Held() ? 0 : 1;
              }),
              0);
    lock.Release();
    EXPECT_EQ(InChild([&] {
                  InstanceLock second;
                  return second.Acquire(path) == InstanceLock::ACQUIRED ? 0 : 1;
              }),
              0);
}

TEST_F(InstanceLockTest, AKilledHolderLetsTheLockGo) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t holder = fork();
    if (holder == 0) {
        InstanceLock lock;
        char byte = lock.Acquire(path) == InstanceLock::ACQUIRED ? 'y' : 'n';
        if (write(ready[1], &byte, 1) != 1)
            _exit(1);
        pause();
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');
    InstanceLock lock;
    long found = 0;
    EXPECT_EQ(lock.Acquire(path, &found), InstanceLock::HELD);
    EXPECT_EQ(found, holder);
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_EQ(lock.Acquire(path), InstanceLock::ACQUIRED);
    close(ready[0]);
    close(ready[1]);
}

TEST_F(InstanceLockTest, TheLockLivesInTheRuntimeFolderWhenThereIsOne) {
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    std::string previous = saved ? saved : "";
    struct Case {
        const char* runtime;  // null: unset
        std::string expected;
    };
    const std::string runtime = folder.Path().string();
    const Case cases[] = {
        {runtime.c_str(), runtime + "/x.lock"},
        {nullptr, "/fallback/x.lock"},
        {"", "/fallback/x.lock"},
        {"/nonexistent-runtime-folder", "/fallback/x.lock"},
    };
    for (const Case& c : cases) {
        if (c.runtime)
            setenv("XDG_RUNTIME_DIR", c.runtime, 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        EXPECT_EQ(InstanceLock::PathFor("x.lock", "/fallback/"), c.expected)
            << (c.runtime ? c.runtime : "unset");
    }
    if (saved)
        setenv("XDG_RUNTIME_DIR", previous.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
}

TEST_F(InstanceLockTest, AFolderThatCannotHoldTheLockIsReported) {
    InstanceLock lock;
    EXPECT_EQ(lock.Acquire((folder.Path() / "missing" / "game.lock").string()),
              InstanceLock::UNAVAILABLE);
    EXPECT_FALSE(lock.Held());
}

volatile sig_atomic_t gAskedForward = 0;

TEST_F(InstanceLockTest, OnlyACopyOfTheSameProgramIsAskedToComeForward) {
    // A copy of this program that waits for the request.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t copy = fork();
    if (copy == 0) {
        signal(kComeForwardSignal, [](int) { gAskedForward = 1; });
        if (write(ready[1], "r", 1) != 1)
            _exit(1);
        for (int i = 0; i < 500 && !gAskedForward; ++i) usleep(10000);
        _exit(gAskedForward ? 0 : 1);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    EXPECT_TRUE(InstanceLock::AskHolderToComeForward(copy));
    int status = 0;
    waitpid(copy, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the copy got the request";

    // Another program under a stale id is left alone: the signal would end it. The pipe's
    // writing end closes with the exec, so the read below returns once the child is the
    // other program, however long a loaded machine takes to get there.
    int execed[2];
    ASSERT_EQ(pipe2(execed, O_CLOEXEC), 0);
    pid_t other = fork();
    if (other == 0) {
        close(execed[0]);
        execlp("sleep", "sleep", "5", nullptr);
        _exit(127);
    }
    close(execed[1]);
    ASSERT_EQ(read(execed[0], &byte, 1), 0);
    close(execed[0]);
    EXPECT_FALSE(InstanceLock::AskHolderToComeForward(other));
    EXPECT_FALSE(InstanceLock::AskHolderToComeForward(getpid()));
    EXPECT_FALSE(InstanceLock::AskHolderToComeForward(0));
    EXPECT_EQ(waitpid(other, &status, WNOHANG), 0) << "the other program still runs";
    kill(other, SIGKILL);
    waitpid(other, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
}

}  // namespace
}  // namespace Vela
