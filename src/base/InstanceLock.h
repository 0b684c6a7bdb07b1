// One running copy of the game per user: a lock file in the user's runtime folder, held with
// flock(2) for as long as the process runs (the system lets it go when the process ends,
// however it ends). The holder's process id is written into it, so that a second start
// can ask the running copy to come forward.
#pragma once

#include <csignal>
#include <string>

namespace Vela {

// The signal a second start sends the running copy: "bring your window to the front".
// The running copy catches it before it takes the lock, so it never ends a copy by default.
constexpr int kComeForwardSignal = SIGUSR1;

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock() { Release(); }
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // The lock file's place: $XDG_RUNTIME_DIR (the user's private runtime folder) when it is
    // set to a folder, else `fallbackFolder` (the user's own data folder); then `name`.
    static std::string PathFor(const std::string& name, const std::string& fallbackFolder);

    enum Outcome {
        ACQUIRED,     // this process holds the lock now
        HELD,         // another running process holds it; `holder` is its id (0 unknown)
        UNAVAILABLE,  // the lock file could not be made: nothing can be told either way
    };
    Outcome Acquire(const std::string& path, long* holder = nullptr);
    // Lets the lock go and removes nothing: the file stays for the next holder.
    void Release();
    bool Held() const { return fd >= 0; }

    // Asks the holder `pid` to bring its window forward; only a process of the same
    // program (by its name) is signalled. True when the request was sent.
    static bool AskHolderToComeForward(long pid);

private:
    int fd = -1;
};

}  // namespace Vela
