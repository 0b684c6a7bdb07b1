// The atomic file write: the order of its steps, what each failing step leaves behind, and
// which temporaries the clean-up may remove.
#include "base/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ReadFile.h"
#include "support/TempFolder.h"

namespace Vela {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The system's operations, each recorded by name; the one named `failing` fails with EIO
// instead of running.
class RecordingOps : public AtomicFileOps {
public:
    std::vector<std::string> calls;
    std::string failing;
    std::string temporary;

    int CreateTemporary(std::string& pathTemplate) override {
        if (Fails("create"))
            return -1;
        int fd = AtomicFileOps::CreateTemporary(pathTemplate);
        temporary = pathTemplate;
        return fd;
    }
    int WriteAll(int fd, const std::string& data) override {
        return Fails("write") ? -1 : AtomicFileOps::WriteAll(fd, data);
    }
    int SyncFile(int fd) override { return Fails("sync") ? -1 : AtomicFileOps::SyncFile(fd); }
    int Close(int fd) override {
        // A failing close still releases the descriptor, as close(2) does.
        int result = AtomicFileOps::Close(fd);
        return Fails("close") ? -1 : result;
    }
    int Rename(const std::string& from, const std::string& to) override {
        return Fails("rename") ? -1 : AtomicFileOps::Rename(from, to);
    }
    int SyncFolder(const std::string& folder) override {
        return Fails("sync folder") ? -1 : AtomicFileOps::SyncFolder(folder);
    }
    int Remove(const std::string& path) override {
        calls.push_back("remove");
        return AtomicFileOps::Remove(path);
    }

private:
    bool Fails(const char* step) {
        calls.push_back(step);
        if (failing != step)
            return false;
        errno = EIO;
        return true;
    }
};

class AtomicFileTest : public ::testing::Test {
protected:
    TempFolder folder{"saltreach-atomic-"};
    fs::path file = folder.Path() / "scores";
};

TEST_F(AtomicFileTest, DataIsSyncedBeforeTheRenameAndTheFolderAfterIt) {
    RecordingOps ops;
    ASSERT_TRUE(ReplaceFileAtomically(file.string(), "new", ops));
    EXPECT_EQ(ops.calls, (std::vector<std::string>{"create", "write", "sync", "close", "rename",
                                                   "sync folder"}));
    EXPECT_EQ(ReadFile(file), "new");
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"scores"});
    // The temporary carries its writer's process id, for the clean-up of other processes.
    EXPECT_EQ(fs::path(ops.temporary)
                  .filename()
                  .string()
                  .rfind("scores.tmp-" + std::to_string(getpid()) + "-", 0),
              0u);
}

TEST_F(AtomicFileTest, AFailingStepIsReportedAndLeavesNoTemporary) {
    struct Case {
        const char* step;
        std::vector<std::string> calls;
        const char* contentAfter;  // the old file up to the rename, the new one after it
    };
    const Case cases[] = {
        {"create", {"create"}, "old"},
        {"write", {"create", "write", "close", "remove"}, "old"},
        {"sync", {"create", "write", "sync", "close", "remove"}, "old"},
        {"close", {"create", "write", "sync", "close", "remove"}, "old"},
        {"rename", {"create", "write", "sync", "close", "rename", "remove"}, "old"},
        {"sync folder", {"create", "write", "sync", "close", "rename", "sync folder"}, "new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        std::ofstream(file, std::ios::binary) << "old";
        RecordingOps ops;
        ops.failing = c.step;
        errno = 0;
        EXPECT_FALSE(ReplaceFileAtomically(file.string(), "new", ops));
        EXPECT_EQ(errno, EIO) << "the failing step's error is the one reported";
        EXPECT_EQ(ops.calls, c.calls);
        EXPECT_EQ(ReadFile(file), c.contentAfter);
        EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"scores"});
    }
}

TEST_F(AtomicFileTest, MissingFoldersAreMadeAndAnImpossibleOneIsReported) {
    fs::path deep = folder.Path() / "a" / "b" / "settings";
    ASSERT_TRUE(ReplaceFileAtomically(deep.string(), "x"));
    EXPECT_EQ(ReadFile(deep), "x");
    EXPECT_EQ(fs::status(folder.Path() / "a").permissions() & fs::perms::all, fs::perms::owner_all);

    // A file stands where a folder of the path should be (this holds for root too).
    std::ofstream(folder.Path() / "blocker") << "file";
    errno = 0;
    EXPECT_FALSE(ReplaceFileAtomically((folder.Path() / "blocker" / "settings").string(), "y"));
    EXPECT_EQ(errno, ENOTDIR);
    EXPECT_EQ(ReadFile(folder.Path() / "blocker"), "file");
}

// A process id that no process holds any more: a child that has ended and been reaped.
long EndedProcessId() {
    pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

TEST_F(AtomicFileTest, CleanUpRemovesOnlyTemporariesWithoutALiveWriter) {
    const std::string live = std::to_string(getpid());
    const std::string parent = std::to_string(getppid());
    const std::string ended = std::to_string(EndedProcessId());
    struct Case {
        std::string name;
        bool removed;
    };
    const Case cases[] = {
        {"scores.tmp-" + ended + "-a1B2c3", true},    // its writer was killed
        {"scores.tmp-Xy12ab", true},                  // older naming: no writer to ask
        {"scores.tmp-" + live + "-a1B2c3", false},    // this process may be writing it
        {"scores.tmp-" + parent + "-zzzzzz", false},  // another running process
        {"scores", false},
        {"scores.bad", false},
        {"scores.backup", false},
        {"scores.tmp-notours", false},
        {"scores.tmp-12-ab", false},
        {"scores.tmp-x12-abcdef", false},
        {"scores.tmp-" + ended + "-abc!ef", false},
        {"other.tmp-abcdef", false},
        {"scores-old.tmp-abcdef", false},
    };
    for (const Case& c : cases) std::ofstream(folder.Path() / c.name) << "x";
    int expectedRemoved = 0;
    for (const Case& c : cases) expectedRemoved += c.removed;

    EXPECT_EQ(RemoveStaleTemporaries(file.string()), expectedRemoved);
    for (const Case& c : cases) EXPECT_EQ(fs::exists(folder.Path() / c.name), !c.removed) << c.name;
}

}  // namespace
}  // namespace Vela
