// The shared kill test of the files the game writes.
#include "support/KilledSaves.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

namespace Vela {

namespace {

// "<name>.tmp-" followed by six characters, or by the writer's process id, "-" and six.
bool IsTemporaryOf(const std::string& entry, const std::string& name) {
    // For a name "a.sav", "a.sav.tmp-Xy12Zq" has nothing between the prefix and the last six
    // characters and passes at once, while "a.sav.tmp-4711-Xy12Zq" has the middle "4711-", which
    // passes once the dash is dropped; the last six characters themselves are never checked.
    const std::string prefix = name + ".tmp-";
    if (entry.rfind(prefix, 0) != 0 || entry.size() < prefix.size() + 6)
        return false;
    std::string pid = entry.substr(prefix.size(), entry.size() - prefix.size() - 6);
    if (pid.empty())
        return true;
    // A middle of "-" alone, or one that does not end in a dash, is no process id.
    if (pid.size() < 2 || pid.back() != '-')
        return false;
    pid.pop_back();
    return pid.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

int TemporariesOf(const std::string& path) {
    std::filesystem::path file(path);
    int count = 0;
    std::error_code error;
    // With the error_code overload, a missing or unreadable folder gives an end iterator, so the
    // count is 0 instead of an exception; each match adds its bool as 1.
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error))
        count += IsTemporaryOf(entry.path().filename().string(), file.filename().string());
    return count;
}

KilledSavesOutcome RunKilledSaves(const KilledSaves& test) {
    KilledSavesOutcome outcome;
    // A fixed seed gives the same sequence of delays on every run with the same settings.
    std::mt19937 random(test.seed);
    std::uniform_int_distribution<int> delay(0, test.maxDelayMicros);
    int last = test.loadVersion();
    EXPECT_GE(last, 0) << "the file must be whole before the first kill";
    // A break skips the increment, so kills is left at the number of the kill that failed.
    for (; outcome.kills < test.kills; ++outcome.kills) {
        pid_t child = fork();
        if (child < 0) {
            ADD_FAILURE() << "fork failed";
            break;
        }
        if (child == 0) {
            // The child starts from the version after the last one seen. _exit keeps it from
            // running the copied process's atexit handlers and static destructors if saveForever
            // ever returns.
            test.saveForever(last + 1);
            _exit(0);
        }
        usleep(useconds_t(delay(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // A child that ended on its own was never killed, so that round tested nothing.
        if (!WIFSIGNALED(status)) {
            ADD_FAILURE() << "kill " << outcome.kills << ": the saving child ended by itself";
            break;
        }
        // These are counted before loadVersion, which is expected to clear temporaries away.
        outcome.caughtMidSave += TemporariesOf(test.path) > 0;
        int version = test.loadVersion();
        // A load of -1 also lands here whenever last is 0 or more.
        if (version < last) {
            ADD_FAILURE() << "kill " << outcome.kills << ": the file holds "
                          << (version < 0 ? "no whole version" : "an older version") << " (version "
                          << version << ", last seen " << last << ")";
            break;
        }
        if (TemporariesOf(test.path) != 0) {
            ADD_FAILURE() << "kill " << outcome.kills << ": the load left a temporary behind";
            break;
        }
        // last only rises, so each later kill must keep at least this version.
        outcome.advanced += version > last;
        last = version;
    }
    return outcome;
}

}  // namespace Vela
