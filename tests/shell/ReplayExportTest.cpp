// Saved replay files: their names, and a second save never losing the first.
#include "game/shell/ReplayExport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "support/ReadFile.h"
#include "support/TempFolder.h"

namespace Vela {
namespace {

// mktime reads the fields as local time, and tm_isdst of -1 lets it decide on daylight saving
// itself. Noon keeps the time far from midnight, so a shift of an hour cannot move the date.
std::time_t LocalNoon(int year, int month, int day) {
    std::tm when{};
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_hour = 12;
    when.tm_isdst = -1;
    return std::mktime(&when);
}

// The name is the date with zero-padded month and day, then the level and then the score, neither
// of which is padded: 2027-01-02 at level 1 with score 0.
TEST(ReplayExport, FileNameHoldsDateLevelAndScore) {
    EXPECT_EQ(ReplayFileName(LocalNoon(2026, 12, 13), 12, 4530),
              "saltreach-2026-12-13-12-4530.replay");
    EXPECT_EQ(ReplayFileName(LocalNoon(2027, 1, 2), 1, 0), "saltreach-2027-01-02-1-0.replay");
}

// Both levels of the folder are missing at first, so the export must create them.
TEST(ReplayExport, WritesIntoAMissingFolderAndKeepsOtherGamesOfTheSameName) {
    ScratchDir scratch;
    ASSERT_FALSE(scratch.path.empty());
    const std::string folder = scratch.path + "Documents/games";
    const std::string name = "saltreach-2026-12-13-3-250.replay";

    ReplayExportResult first = ExportReplay("game one", folder, name);
    ASSERT_TRUE(first.saved) << first.error;
    EXPECT_EQ(first.path, folder + "/" + name);
    EXPECT_EQ(ReadFile(first.path), "game one");

    // Exporting the same contents again reuses the existing file instead of adding a numbered
    // copy.
    ReplayExportResult again = ExportReplay("game one", folder, name);
    EXPECT_TRUE(again.saved);
    EXPECT_EQ(again.path, first.path) << "the same game saved twice is one file";

    // Different contents under a taken name get a "-2" before the extension, which keeps the first
    // file unchanged.
    ReplayExportResult other = ExportReplay("game two", folder, name);
    ASSERT_TRUE(other.saved) << other.error;
    EXPECT_EQ(other.path, folder + "/saltreach-2026-12-13-3-250-2.replay");
    EXPECT_EQ(ReadFile(first.path), "game one") << "the first game is kept";
    EXPECT_EQ(ReadFile(other.path), "game two");
}

TEST(ReplayExport, FailuresSaySoAndWriteNothing) {
    ScratchDir scratch;
    ASSERT_FALSE(scratch.path.empty());
    // A plain file sits where the folder should be, so the folder cannot be created.
    std::ofstream(scratch.path + "Documents") << "a file where the folder should be";
    ReplayExportResult blocked = ExportReplay("game", scratch.path + "Documents", "x.replay");
    EXPECT_FALSE(blocked.saved);
    EXPECT_FALSE(blocked.error.empty());

    // The superuser ignores write permission, so the read-only case below cannot fail for it.
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into read-only folders";
    // Mode 0500 allows reading and entering the folder but not creating files in it.
    ASSERT_EQ(mkdir((scratch.path + "locked").c_str(), 0500), 0);
    ReplayExportResult locked = ExportReplay("game", scratch.path + "locked", "x.replay");
    EXPECT_FALSE(locked.saved);
    EXPECT_NE(locked.error.find("cannot write"), std::string::npos) << locked.error;
}

}  // namespace
}  // namespace Vela
