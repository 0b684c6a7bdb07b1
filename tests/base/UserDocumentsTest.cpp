// The documents folder read from user-dirs.dirs, and the folder chain made for it.
#include "base/UserDocuments.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/TempFolder.h"

namespace Vela {
namespace {

// Each case pairs a user-dirs.dirs text with the folder DocumentsFolderFromUserDirs must give for
// the home folder "/home/ann". An empty folder means the text names none. The cases cover quoted
// escapes, a trailing slash, a repeated key, an unquoted or relative value, an unclosed quote, a
// longer key, empty text and 300 NUL bytes.
TEST(UserDocuments, TheDocumentsLineOfUserDirs) {
    struct Case {
        std::string text;
        const char* folder;
    };
    const Case cases[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", "/home/ann/Documents"},
        {"# written by a tool\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
         "/home/ann/Dokumente"},
        {"XDG_DOCUMENTS_DIR=\"/srv/papers/\"", "/srv/papers"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Files\\\"\"", "/home/ann/My \"Files\""},
        // "$HOME" alone: the user has no documents folder, so the home folder serves.
        {"XDG_DOCUMENTS_DIR=\"$HOME\"", "/home/ann"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/\"", "/home/ann"},
        // The last line for the key wins, as when a shell sources the file.
        {"XDG_DOCUMENTS_DIR=\"$HOME/A\"\nXDG_DOCUMENTS_DIR=\"$HOME/B\"", "/home/ann/B"},
        // Forms the file does not allow name no folder.
        {"XDG_DOCUMENTS_DIR=Documents", ""},
        {"XDG_DOCUMENTS_DIR=\"relative/Documents\"", ""},
        {"XDG_DOCUMENTS_DIR=\"$HOME/open", ""},
        {"XDG_DOCUMENTS_DIRX=\"$HOME/Other\"", ""},
        {"", ""},
        {std::string(300, '\0'), ""},
    };
    for (const Case& c : cases) {
        // The text goes through c_str(), so the trace stops at the first NUL byte. The 300-NUL
        // case therefore prints as an empty string rather than as raw zero bytes.
        SCOPED_TRACE(std::string(c.text.c_str()));
        EXPECT_EQ(DocumentsFolderFromUserDirs(c.text, "/home/ann"), c.folder);
    }
}

TEST(UserDocuments, FallsBackToDocumentsInTheHomeFolder) {
    ScratchDir home;
    ASSERT_FALSE(home.path.empty());
    // Both variables are copied into strings before setenv runs, because the pointer getenv
    // returns may be overwritten by a later setenv.
    const char* oldHome = std::getenv("HOME");
    std::string savedHome = oldHome ? oldHome : "";
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    std::string savedConfig = oldConfig ? oldConfig : "";
    // home.path is joined to "ann" and "config" with no separator, so it must already end in a
    // slash. HOME and XDG_CONFIG_HOME then point at two sibling names inside the scratch folder.
    setenv("HOME", (home.path + "ann").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home.path + "config").c_str(), 1);

    // Nothing has been made under the config folder yet, so with no user-dirs.dirs the answer is
    // "Documents" under HOME.
    EXPECT_EQ(UserDocumentsFolder(), home.path + "ann/Documents") << "no user-dirs.dirs";
    ASSERT_EQ(mkdir((home.path + "config").c_str(), 0700), 0);
    // The file goes under XDG_CONFIG_HOME, and its "$HOME" is replaced by the HOME set above,
    // giving ann/Papiere.
    std::ofstream(home.path + "config/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Papiere\"\n";
    EXPECT_EQ(UserDocumentsFolder(), home.path + "ann/Papiere");

    setenv("HOME", savedHome.c_str(), 1);
    if (oldConfig)
        setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

// MakeFolderChain makes every missing folder along the path and succeeds again when the path
// already exists, trailing slash included. On failure it returns false and explains why in error.
TEST(UserDocuments, MakesMissingFoldersAndRefusesAFile) {
    ScratchDir scratch;
    ASSERT_FALSE(scratch.path.empty());
    std::string error;
    EXPECT_TRUE(MakeFolderChain(scratch.path + "a/b/c", &error)) << error;
    struct stat status {};
    EXPECT_EQ(stat((scratch.path + "a/b/c").c_str(), &status), 0);
    EXPECT_TRUE(MakeFolderChain(scratch.path + "a/b/c/", &error)) << "already there";

    std::ofstream(scratch.path + "file") << "x";
    // A regular file at the path itself gives "is not a folder", while a path below a file gives
    // "cannot make".
    EXPECT_FALSE(MakeFolderChain(scratch.path + "file", &error));
    EXPECT_NE(error.find("is not a folder"), std::string::npos) << error;
    EXPECT_FALSE(MakeFolderChain(scratch.path + "file/below", &error));
    EXPECT_NE(error.find("cannot make"), std::string::npos) << error;
}

}  // namespace
}  // namespace Vela
