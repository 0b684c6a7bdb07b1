// Debug output and the reports of missing operations and fatal conditions: the calls, their
// real backend, and the installation of another backend.
#include "base/Diagnostics.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>

#include "base/SystemBackend.h"

namespace Vela {

namespace {

// The first eight reports print a line; the ninth ends the process.
constexpr int kMaxUnimplementedReports = 8;
std::atomic<int> unimplementedCount{0};

SystemBackend gRealBackend;
// Atomic so that a backend installed on one thread is seen by calls on others.
std::atomic<SystemBackend*> gInstalledBackend{&gRealBackend};

}  // namespace

// Passing null reinstalls the real backend.
void InstallSystemBackend(SystemBackend* backend) {
    gInstalledBackend = backend != nullptr ? backend : &gRealBackend;
}

SystemBackend& CurrentSystemBackend() {
    return *gInstalledBackend.load();
}

// Trailing CR and LF characters are stripped and exactly one newline is written, so "a\r\n" and
// "a" print alike; null text prints an empty line.
void SystemBackend::DebugLine(const char* text) {
    std::string line = text ? text : "";
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    std::fprintf(stderr, "%s\n", line.c_str());
}

void SystemBackend::Unimplemented(const char* what, const char* file, int line) {
    // The pre-increment gives each report a distinct count even when reports arrive from several
    // threads.
    int count = ++unimplementedCount;
    if (count > kMaxUnimplementedReports)
        _LINUX_CRASH(what, file, line, "Too many unimplemented functions.");
    std::fprintf(stderr, "######## Terrible news: %s at %s:%d\n", what, file, line);
}

void OutputDebugString(const char* text) {
    CurrentSystemBackend().DebugLine(text);
}

void _LINUX_UNIMPLEMENTED(const char* what, const char* file, int line) {
    CurrentSystemBackend().Unimplemented(what, file, line);
}

void _LINUX_CRASH(const char* what, const char* file, int line, const char* reason) {
    std::fprintf(stderr, "######## Seppuku because '%s': %s at %s:%d\n", reason, what, file, line);
    // The flush is needed because _exit skips stdio flushing and exit handlers, which would
    // otherwise lose buffered output.
    std::fflush(stderr);
    _exit(1);
}

}  // namespace Vela
