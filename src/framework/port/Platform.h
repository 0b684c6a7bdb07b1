// The platform services the framework calls: window, events, cursor, clipboard, browser,
// message box and the system font. The calls are answered by the installed PlatformPort:
// the SDL layer (src/platform) in the program, the null platform (src/platform/null) in
// tests, benchmarks and fuzz targets. The clock, threads and debug output are base services
// (base/Clock.h, base/Diagnostics.h), included here for the framework's convenience.
#pragma once

#include <string>

#include "base/Clock.h"
#include "base/Diagnostics.h"
#include "framework/port/LinuxClipboard.h"
#include "graphics/ScreenOutput.h"

namespace Vela {

class Font;
class VelaApp;

// One implementation of the platform. Every operation has the contract of the call of the
// same name below.
class PlatformPort {
public:
    virtual ~PlatformPort() = default;

    // Prepares the platform before the application exists; false with a reason when the
    // program cannot run (no display).
    virtual bool Start(std::string* error) = 0;
    // Releases the platform after the application has been deleted.
    virtual void Stop() = 0;

    virtual void* CreateWindow(VelaApp* app, const char* title, unsigned width,
                               unsigned height) = 0;
    virtual void* CreateFullscreenWindow(VelaApp* app, unsigned width, unsigned height) = 0;
    virtual void DestroyWindow(void* window) = 0;
    virtual bool WindowIsMiniaturizedOrHidden(void* window) = 0;
    virtual int DisplayRefreshRate(void* /*window*/) { return 0; }
    // `changed` holds every part that can differ from the last picture, or is null.
    virtual void CopyBitsToScreen(void* window, const unsigned* pixels, unsigned width,
                                  unsigned height, bool isNative, ChangedParts changed) = 0;
    virtual void ProcessEvents() = 0;
    virtual bool WaitForEvents(unsigned /*milliseconds*/) { return false; }
    virtual Font* CreateSysFont(VelaApp* app, const std::string& faceName, int pointSize, bool bold,
                                bool italics, bool underline) = 0;
    virtual void SetCursor(unsigned cursorNum) = 0;
    virtual void HideCursor() = 0;
    virtual void ShowCursor() = 0;
    virtual bool OpenURL(const char* url) = 0;
    virtual int MessageBox(const char* text, const char* title) = 0;
    virtual void SetClipboard(const std::string& text) = 0;
    virtual std::string GetClipboard() = 0;
};

// Makes `port` answer the platform calls (and present the screen surface); null removes it.
// Without a port the calls act headless: no window, no events, no cursor, an empty
// clipboard, and message boxes only on standard error.
void InstallPlatform(PlatformPort* port);
PlatformPort* InstalledPlatform();

// --- Process ------------------------------------------------------------------------------

bool LinuxStartPlatform(std::string* error);
void LinuxStopPlatform();

// --- Window and display ---------------------------------------------------------------

// A titled window of width x height, centred; null when none can be made (no platform
// installed, or the desktop refuses one). The application then runs on without a window,
// presenting nothing; every call below that takes a window accepts null.
void* LinuxCreateWindow(VelaApp* app, const char* title, unsigned width, unsigned height);
// A full-screen window showing width x height; null when full screen cannot be had.
void* LinuxCreateFullscreenWindow(VelaApp* app, unsigned width, unsigned height);
// Discards pending events of the window, takes it off the screen and releases it.
void LinuxDestroyWindow(void* window);
// True while the window is minimised or hidden.
bool LinuxWindowIsMiniaturizedOrHidden(void* window);
// The pictures per second the window's display shows; 0 when there is no display to ask.
int LinuxDisplayRefreshRate(void* window);
// Presents width x height pixels in the window. Native pixels are 0x00RRGGBB; others are
// 0xAABBGGRR and are converted first. `changed`, when given, holds every part that can
// differ from the picture presented before.
void LinuxCopyBitsToScreen(void* window, const unsigned* pixels, unsigned width, unsigned height,
                           bool isNative, ChangedParts changed = nullptr);

// --- Events -----------------------------------------------------------------------------

// Dispatches every event already waiting to VelaApp::sharedVelaApp; never blocks.
void LinuxProcessEvents();
// Waits until an event is waiting or the time has passed, whichever comes first. False,
// at once, when this platform cannot wake on its events (pads are read by polling, for
// one): the caller then sleeps in short steps instead.
bool LinuxWaitForEvents(unsigned milliseconds);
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

}  // namespace Vela
