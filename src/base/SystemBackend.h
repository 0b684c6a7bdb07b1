// The services behind Clock.h and Diagnostics.h as one replaceable backend. The base class
// is the real one (monotonic clock, real sleeps and threads, standard error); a headless
// platform installs its own to control the clock and record the output.
#pragma once

namespace Vela {

class SystemBackend {
public:
    virtual ~SystemBackend() = default;
    virtual unsigned Ticks();
    virtual void Sleep(unsigned microseconds);
    virtual void StartThread(void (*body)(void*), void* arg);
    // One line of debug output, trailing line breaks included as given.
    virtual void DebugLine(const char* text);
    // One report of a missing operation; the default counts them and ends the process at
    // the ninth.
    virtual void Unimplemented(const char* what, const char* file, int line);
};

// Makes `backend` answer the clock, thread and diagnostic calls; null restores the real
// one. The backend must outlive every call; install it before starting threads.
void InstallSystemBackend(SystemBackend* backend);
// The backend in use.
SystemBackend& CurrentSystemBackend();

}  // namespace Vela
