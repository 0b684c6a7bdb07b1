// Platform services that need no window: key and text translation, addresses for the
// browser, the clock, threads, debug output, reports and the no-display check.
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <cstdlib>

#include "framework/port/Platform.h"
#include "platform/FrameRateOverlay.h"
#include "platform/KeyTranslation.h"
#include "platform/Latin1Text.h"
#include "platform/UrlEscaping.h"
#include "platform/VideoState.h"

namespace Vela {
namespace {

TEST(KeyTranslation, ScancodesGiveVirtualKeyCodes) {
    // Left and right Shift share 16, left and right Control share 17, and keypad Enter shares 13
    // with Return. The application key maps to 0, meaning no virtual key.
    const std::pair<SDL_Scancode, int> table[] = {
        {SDL_SCANCODE_KP_0, 96},     {SDL_SCANCODE_KP_1, 97},     {SDL_SCANCODE_KP_5, 101},
        {SDL_SCANCODE_KP_9, 105},    {SDL_SCANCODE_HOME, 36},     {SDL_SCANCODE_END, 35},
        {SDL_SCANCODE_PAGEUP, 33},   {SDL_SCANCODE_PAGEDOWN, 34}, {SDL_SCANCODE_INSERT, 45},
        {SDL_SCANCODE_DELETE, 46},   {SDL_SCANCODE_LSHIFT, 16},   {SDL_SCANCODE_RSHIFT, 16},
        {SDL_SCANCODE_LCTRL, 17},    {SDL_SCANCODE_RCTRL, 17},    {SDL_SCANCODE_LEFT, 37},
        {SDL_SCANCODE_UP, 38},       {SDL_SCANCODE_RIGHT, 39},    {SDL_SCANCODE_DOWN, 40},
        {SDL_SCANCODE_A, 65},        {SDL_SCANCODE_Z, 90},        {SDL_SCANCODE_0, 48},
        {SDL_SCANCODE_1, 49},        {SDL_SCANCODE_9, 57},        {SDL_SCANCODE_F1, 112},
        {SDL_SCANCODE_F5, 116},      {SDL_SCANCODE_F12, 123},     {SDL_SCANCODE_RETURN, 13},
        {SDL_SCANCODE_KP_ENTER, 13}, {SDL_SCANCODE_TAB, 9},       {SDL_SCANCODE_ESCAPE, 27},
        {SDL_SCANCODE_BACKSPACE, 8}, {SDL_SCANCODE_SPACE, 32},    {SDL_SCANCODE_APPLICATION, 0},
    };
    for (const auto& [scancode, keyCode] : table)
        EXPECT_EQ(VirtualKeyFromScancode(scancode), keyCode) << SDL_GetScancodeName(scancode);
    // A letter gives its place in the alphabet (C 3, Z 26), and a non-letter gives 0.
    EXPECT_EQ(ControlCharacterForScancode(SDL_SCANCODE_C), 3);
    EXPECT_EQ(ControlCharacterForScancode(SDL_SCANCODE_Z), 26);
    EXPECT_EQ(ControlCharacterForScancode(SDL_SCANCODE_1), 0);
}

TEST(Latin1Text, ConvertsBothWaysAndDropsWhatDoesNotFit) {
    EXPECT_EQ(Utf8ToLatin1("caf\xC3\xA9"), "caf\xE9");
    EXPECT_EQ(Utf8ToLatin1("a\xE2\x82\xAC"
                           "b"),
              "ab");                                          // the euro sign has no Latin-1 code
    EXPECT_EQ(Utf8ToLatin1("a\xC3"), "a");                    // cut short
    // A stray continuation byte and the four-byte emoji are both dropped, leaving only the ASCII
    // letters.
    EXPECT_EQ(Utf8ToLatin1("\xA9x\xF0\x9F\x98\x80y"), "xy");  // stray continuation, emoji
    EXPECT_EQ(Latin1ToUtf8("caf\xE9"), "caf\xC3\xA9");
    std::string every;
    // The loop covers bytes 1 to 255 and skips 0, so every non-zero Latin-1 byte must survive the
    // trip through UTF-8 and back.
    for (int c = 1; c < 256; ++c) every.push_back(char(c));
    EXPECT_EQ(Utf8ToLatin1(Latin1ToUtf8(every)), every);
    std::string typed = TypedLatin1Characters("\xC3\xA9");
    ASSERT_EQ(typed.size(), 1u);
    // 0xE9 read as a signed char is 233 - 256 = -23, the value KeyChar logs for e-acute in the
    // application test.
    EXPECT_EQ(int(static_cast<signed char>(typed[0])), -23);
}

TEST(BrowserAddress, EscapesWhatUrlsCannotHold) {
    // The Latin-1 0xE9 is escaped as its UTF-8 bytes %C3%A9, while the reserved ?, & and = stay as
    // they are.
    EXPECT_EQ(BrowserAddressFor("http://example.org/a b?q=\xE9&x=1"),
              "http://example.org/a%20b?q=%C3%A9&x=1");
    EXPECT_EQ(BrowserAddressFor("/tmp/my file.html"), "file:///tmp/my%20file.html");
}

TEST(Clock, TestTickSourceReplacesTheMonotonicClock) {
    // The fake clock starts 16 below the 32-bit wrap. Adding 0x20 wraps it to 0x10, and the
    // unsigned subtraction 0x10 - 0xFFFFFFF0 still gives 0x20.
    unsigned fake = 0xFFFFFFF0u;
    LinuxSetTickSource([&fake] { return fake; });
    EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u);
    fake += 0x20;  // wraps: differences stay right
    EXPECT_EQ(timeGetTime(), 0x10u);
    EXPECT_EQ(timeGetTime() - 0xFFFFFFF0u, 0x20u);
    LinuxSetTickSource(nullptr);
    unsigned before = GetTickCount();
    // After the real source is restored, LinuxSleep(2000) must advance GetTickCount by at least 2
    // ticks. The upper bound only catches a runaway clock.
    LinuxSleep(2000);
    EXPECT_GE(GetTickCount() - before, 2u);
    EXPECT_LT(GetTickCount() - before, 60000u);
}

TEST(FrameRateOverlay, RateIsThirtyTwoOverTheSumOfTheLastThirtyTwoIntervals) {
    FrameRateOverlay overlay;
    EXPECT_EQ(overlay.Rate(), 0.0);
    // The 40 intervals of 0.5 must be fully overwritten by the next 32. For the rate, 32 intervals
    // of 0.02 sum to 0.64, and 32 / 0.64 = 50.
    for (int i = 0; i < 40; ++i) overlay.RecordInterval(0.5);  // older slots are overwritten
    for (int i = 0; i < 32; ++i) overlay.RecordInterval(0.02);
    EXPECT_NEAR(overlay.Rate(), 50.0, 1e-9);
}

std::atomic<int> threadRuns{0};

TEST(Threads, BeginThreadRunsTheBodyDetached) {
    // The argument is static, so it stays valid whenever the detached thread runs. The wait loop
    // polls up to 2000 times before giving up.
    static int five = 5;
    EXPECT_EQ(_beginthread([](void* arg) { threadRuns += *static_cast<int*>(arg); }, 0, &five), 0);
    for (int i = 0; i < 2000 && threadRuns.load() == 0; ++i) LinuxSleep(1000);
    EXPECT_EQ(threadRuns.load(), 5);
}

TEST(Reports, DebugOutputAndMessageBoxWriteOneLineToStandardError) {
    ::testing::internal::CaptureStderr();
    // \r\n is reduced to \n, and the second string, which has no newline, gets one added. The
    // message box prints its title, a colon and then its text.
    OutputDebugString("Seconds       = 1.5\r\n");
    OutputDebugString("no newline");
    PopUpAMessageBox("100%s done", "Fatal Error");  // the text is shown literally
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Seconds       = 1.5\nno newline\nFatal Error: 100%s done\n");
}

TEST(Reports, UnimplementedReportsTheExactText) {
    ::testing::internal::CaptureStderr();
    _LINUX_UNIMPLEMENTED("void VelaApp::Timer()", "VelaApp.cpp", 42);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "######## Terrible news: void VelaApp::Timer() at VelaApp.cpp:42\n");
}

// Eight reports are tolerated. The ninth (i = 8) ends the process with code 1 after printing the
// crash line. The threadsafe style re-runs the test in a new process before forking.
TEST(ReportsDeathTest, NinthUnimplementedReportAndCrashEndTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            for (int i = 0; i < 9; ++i) _LINUX_UNIMPLEMENTED("Timer()", "a.cpp", i);
        },
        ::testing::ExitedWithCode(1),
        "Terrible news: Timer\\(\\) at a.cpp:7\n######## Seppuku because 'Too many unimplemented "
        "functions.': Timer\\(\\) at a.cpp:8\n");
    EXPECT_EXIT(_LINUX_CRASH("what", "file.cpp", 3, "reason"), ::testing::ExitedWithCode(1),
                "######## Seppuku because 'reason': what at file.cpp:3\n");
}

TEST(DisplayDeathTest, NoDisplayIsReportedNotCrashed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Every variable that could name a display is removed, so LinuxStartVideo must fail. The child
    // prints its error and exits with 1 on failure, and the expected message shows the failure was
    // reported rather than crashing.
    EXPECT_EXIT(
        {
            for (const char* name :
                 {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"})
                unsetenv(name);
            std::string error;
            bool started = LinuxStartVideo(&error);
            std::fprintf(stderr, "%s\n", error.c_str());
            std::_Exit(started ? 0 : 1);
        },
        ::testing::ExitedWithCode(1), "cannot open a window: no display is available");
}

}  // namespace
}  // namespace Vela
