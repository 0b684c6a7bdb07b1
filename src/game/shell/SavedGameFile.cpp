// The saved game's file: reading, writing through the atomic replacement, setting aside.
#include "game/shell/SavedGameFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "base/AtomicFile.h"
#include "base/Diagnostics.h"
#include "base/FileSystem.h"

namespace Vela {

namespace {

// Writes to the debug output with a newline added.
void Report(const std::string& line) {
    OutputDebugString((line + "\n").c_str());
}

}  // namespace

// The directory text is joined without a separator, so the library directory must already end with
// one.
std::string SavedGameFile::DefaultPath() {
    return std::string(LinuxUserLibraryDirectory()) + "savedgame";
}

// True for anything stat can see at the path, whatever it holds.
bool SavedGameFile::Exists() const {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

// The result is GAME only when the file both parses and plays back; any other file that exists
// ends as SET_ASIDE.
SavedGameFile::Found SavedGameFile::Load(SavedGame& game) const {
    // Temporaries of saves that were killed before their rename.
    RemoveStaleTemporaries(path);
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return Found::NOTHING;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    file.close();
    std::string reason;
    if (ReadSavedGame(bytes.str(), game, &reason) && SavedGamePlaysBack(game, &reason))
        return Found::GAME;
    // A file that cannot be used is moved aside to path plus ".bad", so later runs find nothing
    // and start fresh.
    std::string bad = path + ".bad";
    // When the rename fails the file is deleted instead, so the same broken save is not offered
    // again.
    if (std::rename(path.c_str(), bad.c_str()) != 0) {
        Report("The saved game " + path + " cannot be read (" + reason +
               ") nor set aside: " + std::strerror(errno) + "; it is removed");
        std::remove(path.c_str());
    } else {
        Report("The saved game " + path + " cannot be read (" + reason + "); kept as " + bad);
    }
    return Found::SET_ASIDE;
}

bool SavedGameFile::Write(const SavedGame& game) const {
    RemoveStaleTemporaries(path);
    // The error text comes from errno as set by the failed replacement.
    if (!ReplaceFileAtomically(path, WriteSavedGame(game))) {
        Report("Unable to save the game in " + path + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

void SavedGameFile::Remove() const {
    // A missing file (ENOENT) is not reported, so removing when no save exists is a quiet no-op.
    if (std::remove(path.c_str()) != 0 && errno != ENOENT)
        Report("Unable to remove the saved game " + path + ": " + std::strerror(errno));
}

}  // namespace Vela
