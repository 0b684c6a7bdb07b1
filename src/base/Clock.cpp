// The millisecond clock, sleeping and detached threads: the calls and their real backend.
#include "base/Clock.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>

#include "base/SystemBackend.h"
#include "base/Thread.h"

namespace Vela {

namespace {

std::mutex tickSourceMutex;
std::function<unsigned()> tickSource;
// Set while a tick source is installed, so that the usual clock read takes no lock.
std::atomic<bool> hasTickSource{false};

}  // namespace

// A monotonic clock: setting the wall clock back must not freeze the main loop.
unsigned SystemBackend::Ticks() {
    auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count();
    return static_cast<unsigned>(ms);  // wraps every 49.7 days; callers compare differences
}

void SystemBackend::Sleep(unsigned microseconds) {
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
}

void SystemBackend::StartThread(void (*body)(void*), void* arg) {
    try {
        std::thread(body, arg).detach();
    } catch (const std::system_error& error) {
        // The caller polls a flag the body sets, so running it here still completes it.
        std::fprintf(stderr, "Unable to start a thread (%s); running it on the caller's thread.\n",
                     error.what());
        body(arg);
    }
}

unsigned GetTickCount() {
    if (hasTickSource.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> lock(tickSourceMutex);
        if (tickSource)
            return tickSource();
    }
    return CurrentSystemBackend().Ticks();
}

unsigned timeGetTime() {
    return GetTickCount();
}

void LinuxSetTickSource(std::function<unsigned()> source) {
    std::lock_guard<std::mutex> lock(tickSourceMutex);
    tickSource = std::move(source);
    hasTickSource.store(static_cast<bool>(tickSource), std::memory_order_release);
}

void LinuxSleep(unsigned microseconds) {
    CurrentSystemBackend().Sleep(microseconds);
}

int _beginthread(void (*body)(void*), unsigned /*stackSize*/, void* arg) {
    CurrentSystemBackend().StartThread(body, arg);
    return 0;
}

}  // namespace Vela
