// The directory-listing emulation (see FindFile.h).
#include "base/FindFile.h"

#include <glob.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "base/FileSystem.h"

namespace Vela {

namespace {

// The only handle kind; CheckHandle's message names it as the type wanted.
constexpr int WHT_FindFiles = 1;

// One listing: the expanded pattern, its full matching paths, and `next`, the index FindNextFile
// hands out next.
struct FindFilesHandle {
    int type = WHT_FindFiles;
    std::size_t next = 0;
    std::string pattern;
    std::vector<std::string> matches;
};

// Handles handed out and not yet closed; anything else is refused without reading it.
std::set<void*> gLiveHandles;

// Accepts only addresses still in gLiveHandles, so a closed or foreign pointer is reported and
// never dereferenced.
FindFilesHandle* CheckHandle(FindHandle handle, const char* operation) {
    if (gLiveHandles.count(handle))
        return static_cast<FindFilesHandle*>(handle);
    std::fprintf(stderr, "Illegal handle passed to %s.  Wanted type %s (%d) but got %d\n",
                 operation, "WHT_FindFiles", WHT_FindFiles, 0);
    return nullptr;
}

// Builds the glob pattern: the Windows path is moved below the user library directory, then every
// letter becomes a two-case class, which needs four bytes per input byte plus the zero.
std::string PatternFor(const char* path) {
    char fixed[MAX_PATH_BYTES];
    _FixPath(path, fixed);
    std::vector<char> pattern(std::strlen(fixed) * 4 + 1);
    _MakeCaseInsensitivePattern(fixed, pattern.data());
    // Example: a fixed path ending in "*.*" has no letters to widen, so it keeps those three bytes
    // and then loses ".*", leaving "*".
    std::string result(pattern.data());
    // "*.*" also matches names without an extension.
    if (result.size() > 2 && result.compare(result.size() - 3, 3, "*.*") == 0)
        result.erase(result.size() - 2);
    return result;
}

}  // namespace

FindHandle FindFirstFile(const char* pattern, WIN32_FIND_DATA* data) {
    std::fprintf(stderr, "FindFirstFile(pattern='%s')\n", pattern);
    if (std::strlen(pattern) >= static_cast<std::size_t>(MAX_PATH_BYTES)) {
        std::fprintf(stderr, "FindFirstFile: pattern longer than 1023 bytes refused\n");
        return nullptr;
    }
    auto* handle = new FindFilesHandle();
    handle->pattern = PatternFor(pattern);
    glob_t matches{};
    // GLOB_NOSORT leaves matches in glob's own order; GLOB_NOMATCH is not an error here, it only
    // leaves the list empty, so the first FindNextFile below fails and null is returned.
    int result = glob(handle->pattern.c_str(), GLOB_NOSORT, nullptr, &matches);
    if (result != 0 && result != GLOB_NOMATCH) {
        perror("glob");
        globfree(&matches);
        delete handle;
        return nullptr;
    }
    for (std::size_t i = 0; i < matches.gl_pathc; ++i)
        handle->matches.emplace_back(matches.gl_pathv[i]);
    globfree(&matches);
    // Registered before the first FindNextFile, which checks the set and would otherwise refuse
    // the new handle.
    gLiveHandles.insert(handle);
    if (!FindNextFile(handle, data)) {
        gLiveHandles.erase(handle);
        delete handle;
        return nullptr;
    }
    return handle;
}

bool FindNextFile(FindHandle handle, WIN32_FIND_DATA* data) {
    *data = WIN32_FIND_DATA();
    FindFilesHandle* find = CheckHandle(handle, "FindNextFile");
    if (!find)
        return false;
    if (find->next >= find->matches.size()) {
        std::fprintf(stderr, "FindNextFile:  Out of matches\n");
        return false;
    }
    const std::string& match = find->matches[find->next++];
    std::size_t slash = match.find_last_of('/');
    std::string name = slash == std::string::npos ? match : match.substr(slash + 1);
    // Names are cut to 1023 bytes; the reset record above supplies the terminating zero.
    std::size_t length = std::min(name.size(), sizeof data->cFileName - 1);
    std::memcpy(data->cFileName, name.data(), length);
    struct stat status {};
    if (stat(match.c_str(), &status) != 0) {
        perror(match.c_str());
        return false;
    }
    auto size = static_cast<unsigned long long>(status.st_size);
    // The 64-bit size is split in two: 5 GiB (0x140000000) gives high 1 and low 0x40000000.
    data->nFileSizeHigh = static_cast<unsigned>(size >> 32);
    data->nFileSizeLow = static_cast<unsigned>(size);
    data->dwFileAttributes =
        S_ISDIR(status.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    std::fprintf(stderr, "FindNextFile:  %s (0x%08lx)\n", data->cFileName,
                 static_cast<unsigned long>(data->dwFileAttributes));
    return true;
}

bool FindClose(FindHandle handle) {
    FindFilesHandle* find = CheckHandle(handle, "FindClose");
    if (!find)
        return false;
    // Removed from the set before deletion, so a second FindClose on the same pointer is refused.
    gLiveHandles.erase(handle);
    delete find;
    return true;
}

}  // namespace Vela
