// The single-instance lock: flock on a file in the user's runtime folder.
#include "base/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace Vela {

namespace {

bool IsFolder(const char* path) {
    struct stat info {};
    return path && *path && stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

long ReadHolder(int fd) {
    char text[32] = {};
    ssize_t got = pread(fd, text, sizeof text - 1, 0);
    if (got <= 0)
        return 0;
    char* end = nullptr;
    long pid = std::strtol(text, &end, 10);
    return end != text && pid > 0 ? pid : 0;
}

void WriteHolder(int fd) {
    std::string text = std::to_string(static_cast<long>(getpid())) + "\n";
    if (ftruncate(fd, 0) == 0 && pwrite(fd, text.data(), text.size(), 0) < 0) {
        // The id only helps a second start to find this copy; the lock holds without it.
    }
}

// The program name the system keeps for a process ("comm"), empty when it cannot be read.
std::string ProgramNameOf(const std::string& pid) {
    std::ifstream comm("/proc/" + pid + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

}  // namespace

std::string InstanceLock::PathFor(const std::string& name, const std::string& fallbackFolder) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folder = IsFolder(runtime) ? runtime : fallbackFolder;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder + name;
}

InstanceLock::Outcome InstanceLock::Acquire(const std::string& path, long* holder) {
    Release();
    if (holder)
        *holder = 0;
    int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0)
        return UNAVAILABLE;
    while (flock(file, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        Outcome outcome = errno == EWOULDBLOCK ? HELD : UNAVAILABLE;
        if (outcome == HELD && holder)
            *holder = ReadHolder(file);
        close(file);
        return outcome;
    }
    fd = file;
    WriteHolder(fd);
    return ACQUIRED;
}

void InstanceLock::Release() {
    if (fd < 0)
        return;
    close(fd);  // closing the last descriptor lets the lock go
    fd = -1;
}

bool InstanceLock::AskHolderToComeForward(long pid) {
    if (pid <= 0 || pid == static_cast<long>(getpid()))
        return false;
    // A stale id could by now belong to another program, which the signal would end.
    std::string name = ProgramNameOf(std::to_string(pid));
    if (name.empty() || name != ProgramNameOf("self"))
        return false;
    return kill(static_cast<pid_t>(pid), kComeForwardSignal) == 0;
}

}  // namespace Vela
