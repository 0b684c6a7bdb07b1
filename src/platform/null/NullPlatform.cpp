// The null platform: the headless port and system backend, and their record.
#include "platform/null/NullPlatform.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "base/SystemBackend.h"
#include "framework/port/Platform.h"
#include "graphics/Font.h"

namespace Vela {

namespace {

// Every process that links the null platform keeps its settings and user files in a
// directory of its own, removed at exit, so tests never touch the user's real ones.
struct PrivateUserDirectories {
    // Each process gets its own directory because the root includes the process id, so test
    // processes running side by side never share one. As a namespace-scope object, its constructor
    // runs before main and sets both XDG variables, overwriting any values already there, before
    // the program can read them.
    std::string root = "/tmp/saltreach-test-" + std::to_string(getpid());
    PrivateUserDirectories() {
        setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    }
    // Uses the error_code overload of remove_all so that a failure does not throw while static
    // objects are being destroyed, where an escaping exception would terminate the process.
    ~PrivateUserDirectories() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
} gPrivateUserDirectories;

// A function-local static is built on first use, so Get() works even when called from another
// static object's constructor.
std::unique_ptr<NullPlatform>& Instance() {
    static std::unique_ptr<NullPlatform> instance;
    return instance;
}
// Window handles are made-up addresses that are never dereferenced. The first is 0x1010 and each
// later one is 0x10 higher, so every handle is nonzero and distinct from the others.
std::uintptr_t gNextWindow = 0x1000;

void Record(const std::string& call) {
    // Goes through Get(), so the record always lands in the fake that is current after any
    // Reset().
    NullPlatform::Get().calls.push_back(call);
}

void* NewWindow() {
    NullPlatform::Get().windowsAlive++;
    gNextWindow += 0x10;
    return reinterpret_cast<void*>(gNextWindow);
}

// A stand-in system font: every character is 6 pixels wide; it draws nothing.
class NullSysFont : public Font {
public:
    // Ascent and height both equal the point size, so a 12-point font reports 12 for each.
    explicit NullSysFont(int pointSize) { ascent = height = pointSize; }
    int StringWidth(const std::string& text) override {
        // Only the part before the first NUL is measured: "ab\0cd" gives 6 * 2 = 12.
        return 6 * static_cast<int>(text.substr(0, text.find('\0')).size());
    }
    Font* Duplicate() override { return new NullSysFont(*this); }
};

class NullPort : public PlatformPort {
public:
    bool Start(std::string*) override { return true; }
    void Stop() override {}

    void* CreateWindow(VelaApp*, const char* title, unsigned width, unsigned height) override {
        Record("CreateWindow " + std::string(title ? title : "") + " " + std::to_string(width) +
               "x" + std::to_string(height));
        return NewWindow();
    }

    // The call is recorded even when it is refused. With fullscreenAvailable off it returns null
    // and windowsAlive stays the same, which lets a test drive the windowed fallback.
    void* CreateFullscreenWindow(VelaApp*, unsigned width, unsigned height) override {
        Record("CreateFullscreenWindow " + std::to_string(width) + "x" + std::to_string(height));
        if (!NullPlatform::Get().fullscreenAvailable)
            return nullptr;
        return NewWindow();
    }

    void DestroyWindow(void* window) override {
        // A null handle is still recorded but does not lower windowsAlive, so the count matches
        // only the windows that were actually made.
        if (window)
            NullPlatform::Get().windowsAlive--;
        Record("DestroyWindow");
    }

    bool WindowIsMiniaturizedOrHidden(void*) override { return NullPlatform::Get().windowHidden; }

    void CopyBitsToScreen(void*, const unsigned*, unsigned, unsigned, bool, ChangedParts) override {
        // The pixels are ignored; a test can observe only how many presents were made.
        NullPlatform::Get().presentCount++;
    }

    void ProcessEvents() override {
        auto& fake = NullPlatform::Get();
        // The counter goes up before the hook runs, so the hook sees its own call already counted.
        fake.processEventsCalls++;
        if (fake.onProcessEvents)
            fake.onProcessEvents();
    }

    bool WaitForEvents(unsigned milliseconds) override {
        auto& fake = NullPlatform::Get();
        // With waiting turned off, it returns false and records nothing.
        if (!fake.waitsForEvents)
            return false;
        fake.waitedMilliseconds.push_back(milliseconds);
        // Example: ticks 100000, a 50 ms wait and inputAt 100020 end the wait at 100020. With
        // inputAt 0, the first test fails and the full wait is used.
        if (fake.sleepAdvancesClock) {
            unsigned end = fake.ticks + milliseconds;
            if (fake.inputAt > fake.ticks && fake.inputAt < end)
                end = fake.inputAt;
            fake.ticks = end;
        }
        return true;
    }

    Font* CreateSysFont(VelaApp*, const std::string&, int pointSize, bool, bool, bool) override {
        return new NullSysFont(pointSize);
    }

    void SetCursor(unsigned cursorNum) override {
        NullPlatform::Get().systemCursor = cursorNum;
        Record("SetCursor " + std::to_string(cursorNum));
    }

    void HideCursor() override {
        NullPlatform::Get().cursorHidden = true;
        Record("HideCursor");
    }

    void ShowCursor() override {
        NullPlatform::Get().cursorHidden = false;
        Record("ShowCursor");
    }

    bool OpenURL(const char* url) override {
        auto& fake = NullPlatform::Get();
        fake.openedURLs.push_back(url ? url : "");
        return fake.openURLResult;
    }

    int MessageBox(const char* text, const char* title) override {
        NullPlatform::Get().messageBoxes.emplace_back(text ? text : "", title ? title : "");
        return 0;
    }

    void SetClipboard(const std::string& text) override { NullPlatform::Get().clipboard = text; }
    std::string GetClipboard() override { return NullPlatform::Get().clipboard; }
};

class NullSystem : public SystemBackend {
public:
    unsigned Ticks() override { return NullPlatform::Get().ticks.load(); }

    void Sleep(unsigned microseconds) override {
        auto& fake = NullPlatform::Get();
        fake.sleepCalls++;
        fake.sleptMicroseconds += microseconds;
        if (fake.sleepAdvancesClock) {
            // The sub-millisecond part carries over between calls: sleeping 1500 µs adds 1 tick
            // and leaves 500, then sleeping 700 µs makes 1200, adds 1 more tick and leaves 200.
            unsigned total = fake.sleepRemainder + microseconds;
            fake.ticks += total / 1000;
            fake.sleepRemainder = total % 1000;
        }
        if (fake.sleepYields)
            std::this_thread::yield();
    }

    // The thread is detached and never joined, so the body must not outlive the objects it uses.
    void StartThread(void (*body)(void*), void* arg) override { std::thread(body, arg).detach(); }

    void DebugLine(const char* text) override {
        NullPlatform::Get().debugLines.push_back(text ? text : "");
    }

    void Unimplemented(const char* what, const char* file, int line) override {
        auto& fake = NullPlatform::Get();
        // The first eight calls are only recorded; the ninth crashes before its record is written.
        fake.unimplementedCount++;
        if (fake.unimplementedCount > 8)
            _LINUX_CRASH(what, file, line, "Too many unimplemented functions.");
        Record("Unimplemented " + std::string(what));
    }
};

// The backend objects live for the whole program, so the pointers passed at install time stay
// valid.
NullPort gPort;
NullSystem gSystem;

}  // namespace

void InstallNullPlatform() {
    InstallPlatform(&gPort);
    InstallSystemBackend(&gSystem);
}

NullPlatform& NullPlatform::Get() {
    auto& instance = Instance();
    // The constructor is private, so std::make_unique cannot reach it; the object is built with
    // new inside the member function instead.
    if (!instance)
        instance.reset(new NullPlatform());
    return *instance;
}

void NullPlatform::Reset() {
    // Every field goes back to its default (ticks 100000, empty records). References taken from
    // Get() before this call no longer refer to the live fake.
    Instance().reset(new NullPlatform());
    LinuxSetTickSource(nullptr);
}

int NullPlatform::CountCalls(const std::string& prefix) const {
    int count = 0;
    for (const auto& call : calls)
        if (call.compare(0, prefix.size(), prefix) == 0)
            ++count;
    return count;
}

}  // namespace Vela
