// Files and directories: case-insensitive opening, directory chains, path fixing, the
// program's two directories and the directory-listing emulation.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "base/FileSystem.h"
#include "base/FindFile.h"
#include "platform/null/NullPlatform.h"
#include "support/TempFolder.h"

namespace Vela {
namespace {

namespace fs = std::filesystem;

// Each test resets the null platform's recorded debug lines and works inside a fresh temporary
// folder. The environment variables the filesystem setup reads are put back afterwards.
class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        NullPlatform::Reset();
        root = folder.Path().string();
        ASSERT_FALSE(root.empty());
        // Saved so TearDown can restore it, since several tests point it into the temporary
        // folder.
        savedDataHome = std::getenv("XDG_DATA_HOME");
    }
    void TearDown() override {
        // The data-directory variable is removed rather than restored, so no test sees one left
        // over by another.
        setenv("XDG_DATA_HOME", savedDataHome.c_str(), 1);
        unsetenv("SALTREACH_DATA_DIR");
    }

    // Creates any missing parent folders first so nested relative paths work. The path is relative
    // to root.
    void Touch(const std::string& relative, const std::string& content = "x") {
        fs::create_directories(fs::path(root + "/" + relative).parent_path());
        std::ofstream(root + "/" + relative) << content;
    }
    // Matches only a prefix because messages go on with text the tests do not control, such as an
    // error description.
    bool DebugLineStartsWith(const std::string& prefix) {
        for (const auto& line : NullPlatform::Get().debugLines)
            if (line.compare(0, prefix.size(), prefix) == 0)
                return true;
        return false;
    }

    TempFolder folder{"saltreach-fs-"};
    std::string root;  // folder's path
    std::string savedDataHome;
};

TEST_F(FileSystemTest, CaseInsensitivePatternWrapsLettersOnly) {
    char pattern[64];
    // Each letter becomes a bracket pair of its lower and upper case. Digits, slashes, wildcards
    // and brackets are copied unchanged, and the return value points at the terminating NUL.
    char* end = _MakeCaseInsensitivePattern("a1*B/[x]?", pattern);
    EXPECT_STREQ(pattern, "[aA]1*[bB]/[[xX]]?");
    EXPECT_EQ(end, pattern + std::strlen(pattern));
    EXPECT_EQ(*end, '\0');
}

TEST_F(FileSystemTest, FiopenFindsAFileWhoseNameDiffersInCase) {
    Touch("sounds/splash.ogg", "splash");
    // The file exists only in lower case, so opening it proves folder and file names are both
    // matched ignoring case. All six bytes must read back.
    FILE* file = fiopen((root + "/Sounds/Splash.OGG").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    char text[16] = {};
    EXPECT_EQ(std::fread(text, 1, sizeof text - 1, file), 6u);
    EXPECT_STREQ(text, "splash");
    std::fclose(file);
}

// The folders that exist as written are taken literally, glob's special characters in
// their names included; below them, folders and the name match ignoring case.
TEST_F(FileSystemTest, FiopenFindsNamesIgnoringCaseBelowFoldersWithGlobCharacters) {
    Touch("pics [2]*?/Shots/Ship.PNG", "ship");
    for (const char* asked : {"/pics [2]*?/Shots/ship.png", "/pics [2]*?/shots/SHIP.png"}) {
        FILE* file = fiopen((root + asked).c_str(), "rb");
        EXPECT_NE(file, nullptr) << asked;
        if (file)
            std::fclose(file);
    }
    // A name with no case-insensitive match still yields null.
    EXPECT_EQ(fiopen((root + "/pics [2]*?/Shots/boat.png").c_str(), "rb"), nullptr);
}

// Both spellings can coexist only on a case-sensitive filesystem. The exact name must open its own
// file, while a third spelling matches both, so only success is checked.
TEST_F(FileSystemTest, FiopenPrefersTheExactNameAndOpensSomeMatchOtherwise) {
    Touch("a.txt", "lower");
    Touch("A.TXT", "upper");
    FILE* exact = fiopen((root + "/A.TXT").c_str(), "rb");
    ASSERT_NE(exact, nullptr);
    char text[8] = {};
    EXPECT_EQ(std::fread(text, 1, 5, exact), 5u);
    EXPECT_STREQ(text, "upper");
    std::fclose(exact);
    FILE* either = fiopen((root + "/a.Txt").c_str(), "rb");
    EXPECT_NE(either, nullptr);
    if (either)
        std::fclose(either);
}

TEST_F(FileSystemTest, FiopenGivesNullForMissingAndOverlongPaths) {
    EXPECT_EQ(fiopen((root + "/missing.dat").c_str(), "rb"), nullptr);
    // A 3000-character name yields null.
    std::string longPath = root + "/" + std::string(3000, 'a');
    EXPECT_EQ(fiopen(longPath.c_str(), "rb"), nullptr);
}

TEST_F(FileSystemTest, MkdirsCreatesEveryDirectoryFollowedByASlash) {
    std::string path = root + "/x/y/file.dat";
    // Only components followed by a slash are created, so the trailing file.dat stays absent. The
    // result is 0 on success.
    EXPECT_EQ(mkdirs(path.c_str(), 0700), 0);
    EXPECT_TRUE(fs::is_directory(root + "/x"));
    EXPECT_TRUE(fs::is_directory(root + "/x/y"));
    EXPECT_FALSE(fs::exists(root + "/x/y/file.dat"));
    // A second call over directories that now exist still returns 0.
    EXPECT_EQ(mkdirs(path.c_str(), 0700), 0) << "existing directories are fine";
}

TEST_F(FileSystemTest, MkdirsRefusesDotDotAndCreatesNothing) {
    std::string path = root + "/a/../x/";
    // A path with ".." is refused as a whole before any directory is made. It returns 1, creates
    // neither folder and logs the quoted path.
    EXPECT_EQ(mkdirs(path.c_str(), 0700), 1);
    EXPECT_FALSE(fs::exists(root + "/a"));
    EXPECT_FALSE(fs::exists(root + "/x"));
    EXPECT_TRUE(DebugLineStartsWith("WARNING: refusing to create relative path \"" + path + "\""));
}

TEST_F(FileSystemTest, MkdirsStopsAtADirectoryItCannotCreate) {
    Touch("file");
    // A plain file where a directory is needed makes creation fail at that component, returning 1
    // with an error line naming it.
    EXPECT_EQ(mkdirs((root + "/file/sub/x").c_str(), 0700), 1);
    EXPECT_TRUE(DebugLineStartsWith("Unable to create directory \"" + root + "/file\", error is "))
        << "a file in the way is no directory";
    std::string longPath = root + "/" + std::string(1100, 'b') + "/";
    // An 1100-character component also returns 1.
    EXPECT_EQ(mkdirs(longPath.c_str(), 0700), 1);
}

TEST_F(FileSystemTest, DeleteFileRemovesAFile) {
    Touch("gone.txt");
    // Zero means removed; a second delete of the same name reports non-zero.
    EXPECT_EQ(DeleteFile((root + "/gone.txt").c_str()), 0);
    EXPECT_FALSE(fs::exists(root + "/gone.txt"));
    EXPECT_NE(DeleteFile((root + "/gone.txt").c_str()), 0);
}

TEST_F(FileSystemTest, UserDirectoryAndResourcePathFollowTheEnvironment) {
    setenv("XDG_DATA_HOME", (root + "/share").c_str(), 1);
    setenv("SALTREACH_DATA_DIR", (root + "/res").c_str(), 1);
    // Must run after the variables are set, because the directories come from the environment at
    // this call. A second call below picks up the changed environment.
    LinuxInitializeStaticFilesystemData();
    std::string user = LinuxUserLibraryDirectory();
    // The user directory is a fixed two-level folder under XDG_DATA_HOME, ends with a slash and is
    // created with mode 0700.
    EXPECT_EQ(user, root + "/share/Pelwick/com.pelwick.saltreach/");
    struct stat status {};
    ASSERT_EQ(stat(user.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_STREQ(LinuxGetBundleResourcePath(), (root + "/res/").c_str());
    EXPECT_STREQ(LinuxPrependBundleResourcePathToPath("images/a.png"),
                 (root + "/res/images/a.png").c_str());
    EXPECT_STREQ(LinuxVersionNumber(), SALTREACH_VERSION);

    // Without the variable, a fallback resource path is used that still ends with a slash, so
    // prepending stays a plain concatenation.
    unsetenv("SALTREACH_DATA_DIR");
    LinuxInitializeStaticFilesystemData();
    std::string resources = LinuxGetBundleResourcePath();
    EXPECT_EQ(resources.back(), '/');
}

TEST_F(FileSystemTest, FixPathPutsRootedPathsBelowTheUserDirectory) {
    setenv("XDG_DATA_HOME", (root + "/share").c_str(), 1);
    LinuxInitializeStaticFilesystemData();
    std::string user = LinuxUserLibraryDirectory();
    char out[MAX_PATH_BYTES];
    // A drive and backslash make the path rooted. It is placed under the user directory with
    // backslashes turned into slashes; since that directory ends in a slash, the result holds two
    // slashes there.
    char* end = _FixPath("C:\\ads\\a.gif", out);
    EXPECT_EQ(std::string(out), user + "/ads/a.gif");
    EXPECT_EQ(end, out + std::strlen(out));
    // A drive with no following backslash is dropped and the rest stays relative.
    _FixPath("c:rel\\x", out);
    EXPECT_STREQ(out, "rel/x");
    _FixPath("plain/name", out);
    EXPECT_STREQ(out, "plain/name");
    std::string longPath(5000, 'z');
    // Overlong input is cut to MAX_PATH_BYTES - 1 characters, and the returned pointer still marks
    // the terminator.
    end = _FixPath(longPath.c_str(), out);
    EXPECT_EQ(std::strlen(out), static_cast<std::size_t>(MAX_PATH_BYTES - 1));
    EXPECT_EQ(end, out + MAX_PATH_BYTES - 1);
}

TEST_F(FileSystemTest, FindFilesListsMatchesIgnoringCase) {
    // Listing paths are Windows-style, rooted at the user library directory.
    setenv("XDG_DATA_HOME", (root + "/share").c_str(), 1);
    LinuxInitializeStaticFilesystemData();
    std::string list = std::string(LinuxUserLibraryDirectory()) + "list/";
    fs::create_directories(list + "sub.d");
    std::ofstream(list + "One.txt") << "12345";
    std::ofstream(list + "two.TXT") << "x";
    std::ofstream(list + "README") << "x";

    // The listing directory is created in lower case but asked for as "List", so the folder is
    // found ignoring case. "*.*" also lists README, which has no dot.
    WIN32_FIND_DATA data;
    FindHandle handle = FindFirstFile("C:\\List\\*.*", &data);
    ASSERT_NE(handle, nullptr);
    std::set<std::string> names;
    do {
        names.insert(data.cFileName);
        if (std::string(data.cFileName) == "One.txt") {
            // Sizes are split into low and high 32-bit halves. Files report the normal attribute
            // and folders the directory attribute.
            EXPECT_EQ(data.nFileSizeLow, 5u);
            EXPECT_EQ(data.nFileSizeHigh, 0u);
            EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_NORMAL);
        }
        if (std::string(data.cFileName) == "sub.d") {
            EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
        }
    } while (FindNextFile(handle, &data));
    // The set matches exactly, so nothing beyond the four entries, such as "." or "..", is listed.
    EXPECT_EQ(names, (std::set<std::string>{"One.txt", "two.TXT", "README", "sub.d"}));
    EXPECT_FALSE(FindNextFile(handle, &data));
    EXPECT_TRUE(FindClose(handle));
    // A handle can be closed once; closing it again returns false.
    EXPECT_FALSE(FindClose(handle)) << "a closed handle is refused";

    handle = FindFirstFile("\\LIST\\*.txt", &data);
    ASSERT_NE(handle, nullptr);
    // Starts at 1 because FindFirstFile already filled the first match. The leading backslash is
    // rooted like the drive form, and "*.txt" matches both casings of the extension.
    int count = 1;
    while (FindNextFile(handle, &data)) ++count;
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(FindClose(handle));
}

TEST_F(FileSystemTest, FindFilesRefusesBadHandlesAndEmptyResults) {
    WIN32_FIND_DATA data;
    // No match and an overlong pattern both give null rather than an empty handle.
    EXPECT_EQ(FindFirstFile((root + "/nothing*").c_str(), &data), nullptr);
    EXPECT_EQ(FindFirstFile(std::string(2000, 'q').c_str(), &data), nullptr);
    int notAHandle = 7;
    // Pointers not returned by FindFirstFile, and null, are refused by both calls.
    EXPECT_FALSE(FindNextFile(&notAHandle, &data));
    EXPECT_FALSE(FindClose(&notAHandle));
    EXPECT_FALSE(FindClose(nullptr));
}

}  // namespace
}  // namespace Vela
