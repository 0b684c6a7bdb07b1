// Atomic whole-file replacement: temporary file, fsync, rename, folder fsync; and the
// clean-up of temporaries left by replacements that were killed half way.
#include "base/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace Vela {

namespace {

// A marker no ordinary file beside it carries ("settings.backup" must survive).
constexpr const char* kTemporaryMarker = ".tmp-";
constexpr size_t kRandomChars = 6;
// Longest decimal process id (pid_t is 32 bits).
constexpr size_t kMaxPidDigits = 10;

bool CreateParentDirectories(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        std::string directory = path.substr(0, slash);
        if (mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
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

bool IsAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool AllDigits(const std::string& text) {
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return !text.empty();
}

// kill(pid, 0) succeeds, or is refused, only for a process that exists.
bool ProcessIsRunning(long pid) {
    if (pid <= 0)
        return false;
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// The owner of a temporary of `name`: its writer's process id, 0 for the older naming
// without one, -1 when `entry` is not a temporary of `name` at all.
long TemporaryOwner(const std::string& entry, const std::string& name) {
    const std::string prefix = name + kTemporaryMarker;
    if (entry.size() < prefix.size() + kRandomChars || entry.compare(0, prefix.size(), prefix) != 0)
        return -1;
    for (size_t i = entry.size() - kRandomChars; i < entry.size(); ++i)
        if (!IsAlnum(entry[i]))
            return -1;
    if (entry.size() == prefix.size() + kRandomChars)
        return 0;
    // "<pid>-" between the marker and the random characters.
    std::string middle = entry.substr(prefix.size(), entry.size() - prefix.size() - kRandomChars);
    if (middle.size() < 2 || middle.back() != '-')
        return -1;
    middle.pop_back();
    if (!AllDigits(middle) || middle.size() > kMaxPidDigits)
        return -1;
    return std::stol(middle);
}

// Keeps the errno of the step that failed while the temporary is removed.
void RemoveKeepingErrno(AtomicFileOps& ops, const std::string& path) {
    int saved = errno;
    ops.Remove(path);
    errno = saved;
}

}  // namespace

int AtomicFileOps::CreateTemporary(std::string& pathTemplate) {
    return mkstemp(pathTemplate.data());
}

int AtomicFileOps::WriteAll(int fd, const std::string& data) {
    size_t written = 0;
    while (written < data.size()) {
        ssize_t n = write(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = EIO;
        if (n <= 0)
            return -1;
        written += static_cast<size_t>(n);
    }
    return 0;
}

int AtomicFileOps::SyncFile(int fd) {
    return fsync(fd);
}

int AtomicFileOps::Close(int fd) {
    return close(fd);
}

int AtomicFileOps::Rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str());
}

int AtomicFileOps::SyncFolder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return -1;
    int result = fsync(fd);
    // Some file systems cannot sync a folder at all; there is nothing more to be had.
    if (result != 0 && errno == EINVAL)
        result = 0;
    int saved = errno;
    close(fd);
    errno = saved;
    return result;
}

int AtomicFileOps::Remove(const std::string& path) {
    return std::remove(path.c_str());
}

AtomicFileOps& AtomicFileOps::System() {
    static AtomicFileOps system;
    return system;
}

std::string TemporaryPatternFor(const std::string& path, long pid) {
    return path + kTemporaryMarker + std::to_string(pid) + "-XXXXXX";
}

bool ReplaceFileAtomically(const std::string& path, const std::string& data, AtomicFileOps& ops) {
    if (!CreateParentDirectories(path))
        return false;
    std::string temp = TemporaryPatternFor(path, static_cast<long>(getpid()));
    int fd = ops.CreateTemporary(temp);
    if (fd < 0)
        return false;
    // The data must be on the disk before the rename makes it the file, or a power cut
    // could leave the new name over empty blocks.
    if (ops.WriteAll(fd, data) != 0 || ops.SyncFile(fd) != 0) {
        int saved = errno;
        ops.Close(fd);
        errno = saved;
        RemoveKeepingErrno(ops, temp);
        return false;
    }
    if (ops.Close(fd) != 0 || ops.Rename(temp, path) != 0) {
        RemoveKeepingErrno(ops, temp);
        return false;
    }
    return ops.SyncFolder(FolderOf(path)) == 0;
}

int RemoveStaleTemporaries(const std::string& path) {
    std::string folder = FolderOf(path);
    std::string name = NameOf(path);
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return 0;
    std::vector<std::string> stale;
    while (dirent* entry = readdir(dir)) {
        long owner = TemporaryOwner(entry->d_name, name);
        if (owner == 0 || (owner > 0 && !ProcessIsRunning(owner)))
            stale.push_back(folder + "/" + entry->d_name);
    }
    closedir(dir);
    int removed = 0;
    for (const std::string& file : stale) removed += std::remove(file.c_str()) == 0 ? 1 : 0;
    return removed;
}

}  // namespace Vela
