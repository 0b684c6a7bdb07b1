// The hand-over from a second start to the running copy.
#include "game/SingleInstance.h"

#include <cstdio>
#include <string>

#include "base/FileSystem.h"
#include "framework/port/Platform.h"

namespace Vela {

bool BecomeTheOnlyInstance(InstanceLock& lock) {
    // The lock file lives in the user's library folder under kInstanceLockName.
    std::string path = InstanceLock::PathFor(kInstanceLockName, LinuxUserLibraryDirectory());
    long holder = 0;
    // Acquire fills `holder` for the HELD case, and it is passed on below.
    switch (lock.Acquire(path, &holder)) {
        case InstanceLock::ACQUIRED:
            return true;
        case InstanceLock::UNAVAILABLE:
            std::fprintf(stderr,
                         "Saltreach cannot make its lock file %s; not checking for "
                         "another running copy\n",
                         path.c_str());
            // A lock that cannot be made lets this copy run unchecked, with only a note on stderr.
            return true;
        case InstanceLock::HELD:
            break;
    }
    // If the running copy took the request to come forward, stderr says so. Otherwise the player
    // sees a message box. Either way this start ends.
    if (InstanceLock::AskHolderToComeForward(holder)) {
        std::fprintf(stderr, "Saltreach is already running; its window comes to the front.\n");
    } else {
        PopUpAMessageBox("Saltreach is already running.", "Saltreach");
    }
    return false;
}

}  // namespace Vela
