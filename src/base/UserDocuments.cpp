// The user's documents folder from user-dirs.dirs, and making a folder chain for it.
#include "base/UserDocuments.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "base/FileSystem.h"

namespace Vela {

namespace {

const char kDocumentsKey[] = "XDG_DOCUMENTS_DIR";

std::string Trimmed(const std::string& text) {
    // CR is trimmed too, so files with CRLF line ends parse alike; an all-blank line gives the
    // empty string.
    std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The contents of a double-quoted value, with its backslash escapes undone; false when the
// value is not one quoted string.
bool Unquote(const std::string& value, std::string* out) {
    if (value.size() < 2 || value.front() != '"' || value.back() != '"')
        return false;
    out->clear();
    for (std::size_t i = 1; i + 1 < value.size(); ++i) {
        char c = value[i];
        // A backslash directly before the closing quote is kept as itself; elsewhere it takes the
        // next byte literally, so "a\"b" yields a"b.
        if (c == '\\' && i + 2 < value.size())
            c = value[++i];
        else if (c == '"')
            return false;
        *out += c;
    }
    return true;
}

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

std::string DocumentsFolderFromUserDirs(const std::string& userDirsText, const std::string& home) {
    std::string found;
    std::istringstream lines(userDirsText);
    std::string line;
    // Example: XDG_DOCUMENTS_DIR="$HOME/Docs" gives home + "/Docs", since substr(5) keeps the
    // slash; relative values and other variables are skipped, leaving any earlier find in place.
    while (std::getline(lines, line)) {
        line = Trimmed(line);
        if (line.empty() || line[0] == '#')
            continue;
        std::size_t equals = line.find('=');
        if (equals == std::string::npos || Trimmed(line.substr(0, equals)) != kDocumentsKey)
            continue;
        std::string value;
        if (!Unquote(Trimmed(line.substr(equals + 1)), &value))
            continue;
        // The last line for the key wins, as when the file is sourced by a shell.
        if (value == "$HOME" || value == "$HOME/")
            found = home;
        else if (value.rfind("$HOME/", 0) == 0)
            found = home + value.substr(5);
        else if (!value.empty() && value[0] == '/')
            found = value;
    }
    return found.empty() ? found : WithoutTrailingSlashes(found);
}

std::string UserDocumentsFolder() {
    std::string home = WithoutTrailingSlashes(UserHomeDirectory());
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // XDG_CONFIG_HOME counts only when it is absolute; otherwise .config under the trimmed home is
    // read.
    std::string configHome = config && config[0] == '/' ? config : home + "/.config";
    std::string userDirs;
    ReadWholeFile(configHome + "/user-dirs.dirs", userDirs);
    std::string folder = DocumentsFolderFromUserDirs(userDirs, home);
    // No usable line, or no file text at all, falls back to home + "/Documents".
    return folder.empty() ? home + "/Documents" : folder;
}

bool MakeFolderChain(const std::string& folder, std::string* error) {
    std::string path = WithoutTrailingSlashes(folder);
    // i visits each '/' after the first byte and then the end, so "/a/b" makes "/a" then "/a/b",
    // and the root itself is never passed to mkdir.
    for (std::size_t i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/')
            continue;
        std::string part = path.substr(0, i);
        // EEXIST is accepted even for a non-folder; the stat below catches that, and an empty
        // `folder` too, since stat fails on it.
        if (mkdir(part.c_str(), 0755) == 0 || errno == EEXIST)
            continue;
        *error = "cannot make " + part + ": " + std::strerror(errno);
        return false;
    }
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        *error = path + " is not a folder";
        return false;
    }
    return true;
}

}  // namespace Vela
