// Atomic whole-file replacement: temporary file, fsync, rename, folder fsync; and the
// clean-up of temporaries left by replacements that were killed half way.
#include "base/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace Vela {

namespace {

// A marker no ordinary file beside it carries ("settings.backup" must survive).
constexpr const char* kTemporaryMarker = ".tmp-";
constexpr const char* kTemplateSuffix = ".tmp-XXXXXX";
constexpr size_t kRandomChars = 6;

bool CreateParentDirectories(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        std::string directory = path.substr(0, slash);
        if (mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

bool WriteAll(int fd, const std::string& data) {
    size_t written = 0;
    while (written < data.size()) {
        ssize_t n = write(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Makes a finished rename durable: the folder entry itself must reach the disk.
void SyncFolder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

// True for "<name>.tmp-" followed by the six characters mkstemp puts in place of XXXXXX.
bool IsTemporaryOf(const std::string& entry, const std::string& name) {
    const std::string prefix = name + kTemporaryMarker;
    if (entry.size() != prefix.size() + kRandomChars ||
        entry.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (size_t i = prefix.size(); i < entry.size(); ++i) {
        char c = entry[i];
        bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alnum)
            return false;
    }
    return true;
}

}  // namespace

bool ReplaceFileAtomically(const std::string& path, const std::string& data) {
    if (!CreateParentDirectories(path))
        return false;
    std::string temp = path + kTemplateSuffix;
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back(0);
    int fd = mkstemp(name.data());
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, data) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (ok && std::rename(name.data(), path.c_str()) == 0) {
        SyncFolder(FolderOf(path));
        return true;
    }
    int saved = errno;
    std::remove(name.data());
    errno = saved;
    return false;
}

int RemoveStaleTemporaries(const std::string& path) {
    std::string folder = FolderOf(path);
    std::string name = NameOf(path);
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return 0;
    std::vector<std::string> stale;
    while (dirent* entry = readdir(dir)) {
        if (IsTemporaryOf(entry->d_name, name))
            stale.push_back(folder + "/" + entry->d_name);
    }
    closedir(dir);
    int removed = 0;
    for (const std::string& file : stale) removed += std::remove(file.c_str()) == 0 ? 1 : 0;
    return removed;
}

}  // namespace Vela
