// The program's directories, case-insensitive opening, directory chains and path fixing.
#include "base/FileSystem.h"

#include <dirent.h>
#include <glob.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/Diagnostics.h"

#ifndef SALTREACH_VERSION
// Used only when the build defines no version.
#define SALTREACH_VERSION "0.0.0"
#endif
#ifndef SALTREACH_SOURCE_RESOURCES
// A relative fallback, used only when every other lookup in FindResourcePath fails.
#define SALTREACH_SOURCE_RESOURCES "resources/"
#endif

namespace Vela {

namespace {

const char kMakerFolder[] = "Pelwick";
const char kApplicationId[] = "com.pelwick.saltreach";

// Both paths stay empty until LinuxInitializeStaticFilesystemData runs.
std::string gUserLibraryDirectory;
std::string gResourcePath;

void DebugLine(const std::string& text) {
    OutputDebugString(text.c_str());
}

std::string WithTrailingSlash(std::string path) {
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

// An empty variable is treated like an unset one.
std::string EnvironmentOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
}

// Creates every directory of an absolute or relative chain with mode 0700, logging
// failures other than "exists already"; start-up goes on regardless.
void CreateDirectoryChain(const std::string& directory) {
    // The index stops at each '/' and at the end, making every prefix in turn; starting at 1 keeps
    // the leading '/' of an absolute path from being tried as an empty name, e.g. "/a/b" makes
    // "/a" then "/a/b".
    for (std::size_t i = 1; i <= directory.size(); ++i) {
        if (i < directory.size() && directory[i] != '/')
            continue;
        std::string part = directory.substr(0, i);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            DebugLine("mkdir " + part + " failed with code " + std::to_string(errno) + "\n");
        }
    }
}

bool IsDirectory(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string ExecutableDirectory() {
    char buffer[MAX_PATH_BYTES * 4];
    // readlink writes no terminator, so one byte is kept free for it.
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return std::string();
    buffer[length] = 0;
    std::string path(buffer);
    std::size_t slash = path.find_last_of('/');
    // The result keeps its trailing '/', e.g. "/opt/x/bin/game" gives "/opt/x/bin/".
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Lookup order: the environment variable, a "resources" folder beside the executable, a share
// folder one level above it, then the build default.
std::string FindResourcePath() {
    if (const char* dataDir = std::getenv("SALTREACH_DATA_DIR"); dataDir && *dataDir)
        return WithTrailingSlash(dataDir);
    std::string executableDir = ExecutableDirectory();
    if (!executableDir.empty()) {
        if (IsDirectory(executableDir + "resources"))
            return executableDir + "resources/";
        if (IsDirectory(executableDir + "../share/saltreach"))
            return executableDir + "../share/saltreach/";
    }
    return WithTrailingSlash(SALTREACH_SOURCE_RESOURCES);
}

bool TooLong(const char* path, const char* operation) {
    if (std::strlen(path) < static_cast<std::size_t>(MAX_PATH_BYTES))
        return false;
    DebugLine(std::string(operation) + ": path longer than 1023 bytes refused\n");
    return true;
}

// The longest folder at the start of `path` that exists as written, with its "/"; empty
// when there is none.
std::string ExistingFolderPrefix(const std::string& path) {
    // Tries each '/' from the right; e.g. for "/Data/Sounds/a.ogg" where only "/Data" exists as
    // written, the result is "/Data/". The root itself is handled after the loop.
    for (size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0;
         slash = path.rfind('/', slash - 1)) {
        if (IsDirectory(path.substr(0, slash)))
            return path.substr(0, slash + 1);
    }
    return path.rfind('/', 0) == 0 ? "/" : "";
}

// A glob pattern for `path` ignoring case. The folders that exist as written are kept
// literally, so that glob reads only the folder of the name (every folder of a pattern with
// classes is read, from the root down, for every file looked up).
std::string CaseInsensitivePattern(const char* path) {
    const std::string whole(path);
    const std::string folder = ExistingFolderPrefix(whole);
    std::string pattern;
    for (char c : folder) {
        // Glob metacharacters in the literal part are escaped so that they match only themselves.
        if (c == '*' || c == '?' || c == '[' || c == '\\')
            pattern += '\\';
        pattern += c;
    }
    const std::string rest = whole.substr(folder.size());
    // Each letter grows into four characters such as "[aA]", plus one byte for the terminator.
    std::vector<char> classes(rest.size() * 4 + 1);
    _MakeCaseInsensitivePattern(rest.c_str(), classes.data());
    return pattern + classes.data();
}

}  // namespace

std::string UserHomeDirectory() {
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    // Used when HOME is unset or empty; "." is the last resort.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return ".";
}

void LinuxInitializeStaticFilesystemData() {
    // XDG_DATA_HOME, or ~/.local/share when it is unset or empty, is the base of the per-user
    // folder.
    std::string dataHome = EnvironmentOr("XDG_DATA_HOME", UserHomeDirectory() + "/.local/share");
    std::string directory = WithTrailingSlash(dataHome) + kMakerFolder + "/" + kApplicationId;
    CreateDirectoryChain(directory);
    gUserLibraryDirectory = directory + "/";
    gResourcePath = FindResourcePath();
}

const char* LinuxUserLibraryDirectory() {
    return gUserLibraryDirectory.c_str();
}

const char* LinuxGetBundleResourcePath() {
    return gResourcePath.c_str();
}

const char* LinuxPrependBundleResourcePathToPath(const char* path) {
    // The returned pointer stays valid only until this thread calls again.
    thread_local std::string joined;
    joined = gResourcePath + (path ? path : "");
    return joined.c_str();
}

const char* LinuxVersionNumber() {
    return SALTREACH_VERSION;
}

char* _MakeCaseInsensitivePattern(const char* path, char* pattern) {
    char* out = pattern;
    for (const char* p = path; *p; ++p) {
        int c = static_cast<unsigned char>(*p);
        if (std::isalpha(c)) {
            *out++ = '[';
            *out++ = static_cast<char>(std::tolower(c));
            *out++ = static_cast<char>(std::toupper(c));
            *out++ = ']';
        } else {
            *out++ = *p;
        }
    }
    *out = 0;
    // Returns the position of the terminator, so a caller can append after it.
    return out;
}

FILE* fiopen(const char* path, const char* mode) {
    // The exact name is tried first; globbing runs only when that fails.
    if (FILE* file = std::fopen(path, mode))
        return file;
    if (TooLong(path, "fiopen"))
        return nullptr;
    glob_t matches{};
    // With GLOB_NOSORT, when several names differ only by case, the file opened is whichever glob
    // listed first.
    int result = glob(CaseInsensitivePattern(path).c_str(), GLOB_NOSORT, nullptr, &matches);
    FILE* file = nullptr;
    if (result == 0 && matches.gl_pathc > 0)
        file = std::fopen(matches.gl_pathv[0], mode);
    else if (result != GLOB_NOMATCH)
        perror("glob");
    globfree(&matches);
    return file;
}

int mkdirs(const char* path, unsigned short mode) {
    // Returns 1 on failure and 0 on success. Any ".." anywhere in the path is refused.
    if (std::strstr(path, "..")) {
        DebugLine(std::string("WARNING: refusing to create relative path \"") + path + "\"\n");
        return 1;
    }
    if (TooLong(path, "mkdirs"))
        return 1;
    std::string copied;
    for (const char* p = path; *p; ++p) {
        // A folder is made only at each '/', so the last component is created only when the path
        // ends in '/'; e.g. "a/b/c" makes "a" and "a/b". EEXIST counts as success only for an
        // existing directory.
        if (*p == '/' && !copied.empty() && mkdir(copied.c_str(), mode) != 0 &&
            !(errno == EEXIST && IsDirectory(copied))) {
            int error = errno;
            DebugLine("Unable to create directory \"" + copied + "\", error is " +
                      std::strerror(error) + "(" + std::to_string(error) + ")\n");
            return 1;
        }
        copied += *p;
    }
    return 0;
}

std::vector<std::string> ListFolder(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    // A missing or unreadable folder gives the same empty list as an empty one.
    if (!dir)
        return names;
    while (const dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(dir);
    return names;
}

bool ReadWholeFile(const std::string& path, std::string& contents) {
    contents.clear();
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) contents.append(chunk, got);
    // On a read error the result is false, but `contents` keeps the bytes read before it.
    bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

int DeleteFile(const char* path) {
    return std::remove(path);
}

char* _FixPath(const char* path, char* out) {
    std::string fixed;
    // A leading drive prefix "c:" or "C:" is skipped.
    if ((path[0] == 'c' || path[0] == 'C') && path[1] == ':')
        path += 2;
    // A path starting with a slash or backslash is placed under the user library directory, and
    // every backslash becomes '/'.
    if (path[0] == '/' || path[0] == '\\')
        fixed = gUserLibraryDirectory;
    for (const char* p = path; *p; ++p) fixed += *p == '\\' ? '/' : *p;
    // Longer results are cut short so that the terminator still fits; the return value points at
    // that terminator.
    std::size_t length = std::min(fixed.size(), static_cast<std::size_t>(MAX_PATH_BYTES - 1));
    std::memcpy(out, fixed.data(), length);
    out[length] = 0;
    return out + length;
}

}  // namespace Vela
