// The platform services the framework calls: window, events, cursor, clipboard, browser,
// message box, clock, sleeping, threads, debug output and fatal reports. Implemented over
// SDL2 in src/platform/*.cpp; the tests link tests/support/FakePlatform.cpp instead.
// The file-system data, the settings store and the find-file emulation need no platform
// and live in framework/app (FileSystem.h, Registry.h).
#pragma once

#include <functional>
#include <string>

#include "platform/LinuxClipboard.h"

namespace Vela {

class Font;
class VelaApp;

// --- Window and display ---------------------------------------------------------------

// A titled window of width x height, centred; never null.
void* LinuxCreateWindow(VelaApp* app, const char* title, unsigned width, unsigned height);
// A full-screen window showing width x height; null when full screen cannot be had.
void* LinuxCreateFullscreenWindow(VelaApp* app, unsigned width, unsigned height);
// Discards pending events of the window, takes it off the screen and releases it.
void LinuxDestroyWindow(void* window);
// True while the window is minimised or hidden.
bool LinuxWindowIsMiniaturizedOrHidden(void* window);
// Presents width x height pixels in the window. Native pixels are 0x00RRGGBB; others are
// 0xAABBGGRR and are converted first.
void LinuxCopyBitsToScreen(void* window, const unsigned* pixels, unsigned width, unsigned height,
                           bool isNative);

// --- Events -----------------------------------------------------------------------------

// Dispatches every event already waiting to VelaApp::sharedVelaApp; never blocks.
void LinuxProcessEvents();
// Scopes for the platform's temporary objects; nothing needs them here.
void* LinuxCreateAutoreleasePool();
void LinuxDestroyAutoreleasePool(void* pool);

// --- System font ---------------------------------------------------------------------------

// The platform font for a face name ("SansSerif") at a point size, as a Font whose ascent
// and height are both the point size; the style flags have no effect. The caller owns it.
// It draws only into DDImages that have a surface.
Font* LinuxCreateSysFont(VelaApp* app, const std::string& faceName, int pointSize, bool bold,
                         bool italics, bool underline);

// --- Cursor, browser, message box ---------------------------------------------------------

// The text-entry beam for 3, the arrow for every other number.
void LinuxSetCursor(unsigned cursorNum);
// Each acts only when the cursor is not already in that state.
void LinuxHideCursor();
void LinuxShowCursor();
// Opens a URL (or a local path beginning with "/") in the user's browser; true if accepted.
bool LinuxOpenURL(const char* url);
// A modal alert with one "OK" button; `text` is shown literally. Also written to stderr.
int PopUpAMessageBox(const char* text, const char* title);

// --- Clock, sleeping, threads -------------------------------------------------------------

// Milliseconds of a monotonic clock, in wrapping 32-bit arithmetic.
unsigned GetTickCount();
// The same value as GetTickCount().
unsigned timeGetTime();
// Installs a tick source for GetTickCount/timeGetTime (tests); an empty one restores the clock.
void LinuxSetTickSource(std::function<unsigned()> source);
// Sleeps the calling thread.
void LinuxSleep(unsigned microseconds);
// Starts a detached thread running body(arg); the stack size is ignored. Returns 0.
int _beginthread(void (*body)(void*), unsigned stackSize, void* arg);

// --- Debug output and reports -------------------------------------------------------------

// One line of debug output (standard error).
void OutputDebugString(const char* text);
// Reports an operation this platform lacks; the ninth report ends the process.
void _LINUX_UNIMPLEMENTED(const char* what, const char* file, int line);
// Reports a fatal condition and ends the process at once with a failure status.
[[noreturn]] void _LINUX_CRASH(const char* what, const char* file, int line, const char* reason);

}  // namespace Vela
