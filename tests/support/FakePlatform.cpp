// The fake platform layer linked into tests, benchmarks and fuzz targets.
#include "FakePlatform.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "fonts/Font.h"
#include "platform/Platform.h"

namespace Vela {

namespace {

// Every process that links the fake keeps its settings and user files in a directory of
// its own, removed at exit, so tests never touch the user's real ones.
struct PrivateUserDirectories {
    // Each process gets its own root, named by its pid, so parallel test processes never share
    // settings or data folders.
    std::string root = "/tmp/saltreach-test-" + std::to_string(getpid());
    PrivateUserDirectories() {
        // The final argument 1 overwrites any value already set, so the user's own XDG folders are
        // never used.
        setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    }
    // Runs at static destruction on a normal exit; errors are dropped, so a missing or
    // half-removed folder never throws.
    ~PrivateUserDirectories() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
} gPrivateUserDirectories;

// The fake is created on first use rather than at static initialisation.
std::unique_ptr<FakePlatform>& Instance() {
    static std::unique_ptr<FakePlatform> instance;
    return instance;
}
// When set, it takes precedence over the fake's ticks counter in GetTickCount.
std::function<unsigned()> gTickSource;
// Fake window handles are distinct non-null pointer values; nothing is ever allocated at them.
std::uintptr_t gNextWindow = 0x1000;
}  // namespace

FakePlatform& FakePlatform::Get() {
    auto& instance = Instance();
    if (!instance)
        instance.reset(new FakePlatform());
    return *instance;
}

// A fresh fake for each test; clearing the tick source returns the clock to the ticks counter.
void FakePlatform::Reset() {
    Instance().reset(new FakePlatform());
    gTickSource = nullptr;
}

// Counts recorded calls whose text starts with prefix, e.g. "CreateWindow" matches every
// CreateWindow call whatever its title and size.
int FakePlatform::CountCalls(const std::string& prefix) const {
    int count = 0;
    for (const auto& call : calls)
        if (call.compare(0, prefix.size(), prefix) == 0)
            ++count;
    return count;
}

static void Record(const std::string& call) {
    FakePlatform::Get().calls.push_back(call);
}

// The counter moves before it is returned, so the first handle is 0x1010.
static void* NewWindow() {
    FakePlatform::Get().windowsAlive++;
    gNextWindow += 0x10;
    return reinterpret_cast<void*>(gNextWindow);
}

void* LinuxCreateWindow(VelaApp*, const char* title, unsigned width, unsigned height) {
    Record("CreateWindow " + std::string(title ? title : "") + " " + std::to_string(width) + "x" +
           std::to_string(height));
    return NewWindow();
}

void* LinuxCreateFullscreenWindow(VelaApp*, unsigned width, unsigned height) {
    Record("CreateFullscreenWindow " + std::to_string(width) + "x" + std::to_string(height));
    // The attempt is recorded even when fullscreen is refused; the caller then gets null.
    if (!FakePlatform::Get().fullscreenAvailable)
        return nullptr;
    return NewWindow();
}

// A null handle leaves windowsAlive unchanged but is still recorded.
void LinuxDestroyWindow(void* window) {
    if (window)
        FakePlatform::Get().windowsAlive--;
    Record("DestroyWindow");
}

bool LinuxWindowIsMiniaturizedOrHidden(void*) {
    return FakePlatform::Get().windowHidden;
}

void LinuxCopyBitsToScreen(void*, const unsigned*, unsigned, unsigned, bool) {
    FakePlatform::Get().presentCount++;
}

// onProcessEvents lets a test inject input or change state at the point where the loop pumps
// events.
void LinuxProcessEvents() {
    auto& fake = FakePlatform::Get();
    fake.processEventsCalls++;
    if (fake.onProcessEvents)
        fake.onProcessEvents();
}

void* LinuxCreateAutoreleasePool() {
    return nullptr;
}
void LinuxDestroyAutoreleasePool(void*) {}

void LinuxSetCursor(unsigned cursorNum) {
    FakePlatform::Get().systemCursor = cursorNum;
    Record("SetCursor " + std::to_string(cursorNum));
}

void LinuxHideCursor() {
    FakePlatform::Get().cursorHidden = true;
    Record("HideCursor");
}

void LinuxShowCursor() {
    FakePlatform::Get().cursorHidden = false;
    Record("ShowCursor");
}

void LinuxClipboard::CopyToPasteboard(const std::string& text) {
    FakePlatform::Get().clipboard = text;
}
std::string LinuxClipboard::GetPasteboard() {
    return FakePlatform::Get().clipboard;
}

bool LinuxOpenURL(const char* url) {
    auto& fake = FakePlatform::Get();
    fake.openedURLs.push_back(url ? url : "");
    return fake.openURLResult;
}

int PopUpAMessageBox(const char* text, const char* title) {
    FakePlatform::Get().messageBoxes.emplace_back(text ? text : "", title ? title : "");
    return 0;
}

unsigned GetTickCount() {
    return gTickSource ? gTickSource() : FakePlatform::Get().ticks.load();
}
unsigned timeGetTime() {
    return GetTickCount();
}
void LinuxSetTickSource(std::function<unsigned()> source) {
    gTickSource = std::move(source);
}

// Sub-millisecond sleeps are carried in sleepRemainder: 1500 µs adds 1 tick and keeps 500, then
// 700 µs makes 1200, adding 1 tick and keeping 200.
void LinuxSleep(unsigned microseconds) {
    auto& fake = FakePlatform::Get();
    fake.sleepCalls++;
    fake.sleptMicroseconds += microseconds;
    if (fake.sleepAdvancesClock) {
        unsigned total = fake.sleepRemainder + microseconds;
        fake.ticks += total / 1000;
        fake.sleepRemainder = total % 1000;
    }
    std::this_thread::yield();
}

// The thread is detached and the result is always 0, so callers cannot join it.
int _beginthread(void (*body)(void*), unsigned, void* arg) {
    std::thread(body, arg).detach();
    return 0;
}

void OutputDebugString(const char* text) {
    FakePlatform::Get().debugLines.push_back(text ? text : "");
}

// The ninth call crashes before it is recorded.
void _LINUX_UNIMPLEMENTED(const char* what, const char* file, int line) {
    auto& fake = FakePlatform::Get();
    fake.unimplementedCount++;
    if (fake.unimplementedCount > 8)
        _LINUX_CRASH(what, file, line, "Too many unimplemented functions.");
    Record("Unimplemented " + std::string(what));
}

// std::_Exit runs no static destructors, so the private user folder is left in place.
void _LINUX_CRASH(const char* what, const char* file, int line, const char* reason) {
    std::fprintf(stderr, "######## Seppuku because '%s': %s at %s:%d\n", reason, what, file, line);
    std::_Exit(1);
}

// A stand-in system font: every character is 6 pixels wide; it draws nothing.
namespace {
class FakeSysFont : public Font {
public:
    explicit FakeSysFont(int pointSize) { ascent = height = pointSize; }
    // Counts characters only up to the first NUL, e.g. "ab\0c" is 12 pixels wide; without a NUL
    // the whole string counts.
    int StringWidth(const std::string& text) override {
        return 6 * static_cast<int>(text.substr(0, text.find('\0')).size());
    }
    Font* Duplicate() override { return new FakeSysFont(*this); }
};
}  // namespace

// Face name and style flags are ignored; only the point size sets ascent and height.
Font* LinuxCreateSysFont(VelaApp*, const std::string&, int pointSize, bool, bool, bool) {
    return new FakeSysFont(pointSize);
}

}  // namespace Vela
