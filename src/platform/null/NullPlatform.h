// The null platform: a headless stand-in for the SDL layer in tests, benchmarks and fuzz
// targets. A clock the caller sets, and a record of window, cursor, message-box, clipboard,
// browser and debug-output calls. InstallNullPlatform makes it answer the platform calls.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace Vela {

// Makes the null platform answer the platform calls and the clock, thread and diagnostic
// calls of base. Every process that uses it calls this first thing in main.
void InstallNullPlatform();

class NullPlatform {
public:
    // The one fake of the process; Reset() returns it to its start state.
    static NullPlatform& Get();
    static void Reset();

    void SetTicks(unsigned ms) { ticks = ms; }
    void AdvanceTicks(unsigned ms) { ticks += ms; }
    unsigned Ticks() const { return ticks; }

    // Whether a call whose record starts with `prefix` was made, and how often.
    int CountCalls(const std::string& prefix) const;

    std::atomic<unsigned> ticks{100000};
    // Sleeping advances the clock by the time slept (rounded down to whole ms, with the
    // remainder carried), so loops that sleep make progress without waiting.
    bool sleepAdvancesClock = true;
    // Sleeping yields the processor, so that a thread the caller waits on gets its turn; a
    // caller that waits for its threads itself can turn that off.
    bool sleepYields = true;
    unsigned long long sleptMicroseconds = 0;
    unsigned sleepRemainder = 0;
    int sleepCalls = 0;

    // One line per window, cursor and present call, e.g. "CreateWindow Title 640x480".
    std::vector<std::string> calls;
    bool fullscreenAvailable = true;
    bool windowHidden = false;
    int windowsAlive = 0;
    int presentCount = 0;

    bool cursorHidden = false;
    unsigned systemCursor = 0;

    std::string clipboard;
    std::vector<std::string> openedURLs;
    bool openURLResult = true;

    // (text, title) of every message box.
    std::vector<std::pair<std::string, std::string>> messageBoxes;
    std::vector<std::string> debugLines;
    int unimplementedCount = 0;

    // Whether LinuxWaitForEvents can wait here (as on an X display); each wait is recorded
    // and, when sleeping advances the clock, lasts its whole time, or until the tick
    // `inputAt` when input comes before (0: none).
    bool waitsForEvents = false;
    std::vector<unsigned> waitedMilliseconds;
    unsigned inputAt = 0;

    // Runs inside LinuxProcessEvents, to feed input to the application.
    std::function<void()> onProcessEvents;
    int processEventsCalls = 0;

private:
    NullPlatform() = default;
};

}  // namespace Vela
