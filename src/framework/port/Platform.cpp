// The platform calls, answered by the installed port; headless answers without one.
#include "framework/port/Platform.h"

#include <atomic>
#include <cstdio>

#include "audio/AudioOutput.h"
#include "graphics/ScreenOutput.h"

namespace Vela {

namespace {

// The installed port, or null for headless. Every call below loads it once and uses that pointer
// for the whole call, so a port swapped in or out mid-call is either fully used or not at all.
std::atomic<PlatformPort*> gPort{nullptr};

// The presenter handed to the screen output. It looks up the port at each present, so presenting
// after the port has been removed does nothing.
void PresentThroughPort(void* window, const unsigned* pixels, unsigned width, unsigned height,
                        bool isNative, ChangedParts changed) {
    if (PlatformPort* port = gPort.load())
        port->CopyBitsToScreen(window, pixels, width, height, isNative, changed);
}

}  // namespace

void InstallPlatform(PlatformPort* port) {
    // The port is stored before the presenter is installed, so a present arriving through the
    // presenter already finds it. Removing the port with null also gives the screen output null.
    gPort = port;
    InstallScreenOutput(port != nullptr ? &PresentThroughPort : nullptr);
}

PlatformPort* InstalledPlatform() {
    return gPort.load();
}

bool LinuxStartPlatform(std::string* error) {
    PlatformPort* port = gPort.load();
    if (port != nullptr)
        return port->Start(error);
    // Without a port, start always fails; the reason is written only when the caller passed
    // somewhere to put it.
    if (error != nullptr)
        *error = "No platform is installed.";
    return false;
}

void LinuxStopPlatform() {
    // The audio device may still be opening on its own thread: not while the platform goes.
    FinishOpeningAudioOutput();
    // Stopped only after the audio device has finished opening, as the line above requires.
    if (PlatformPort* port = gPort.load())
        port->Stop();
}

void* LinuxCreateWindow(VelaApp* app, const char* title, unsigned width, unsigned height) {
    PlatformPort* port = gPort.load();
    return port != nullptr ? port->CreateWindow(app, title, width, height) : nullptr;
}

void* LinuxCreateFullscreenWindow(VelaApp* app, unsigned width, unsigned height) {
    PlatformPort* port = gPort.load();
    return port != nullptr ? port->CreateFullscreenWindow(app, width, height) : nullptr;
}

void LinuxDestroyWindow(void* window) {
    if (PlatformPort* port = gPort.load())
        port->DestroyWindow(window);
}

bool LinuxWindowIsMiniaturizedOrHidden(void* window) {
    PlatformPort* port = gPort.load();
    // Headless, a window never counts as minimised or hidden.
    return port != nullptr && port->WindowIsMiniaturizedOrHidden(window);
}

int LinuxDisplayRefreshRate(void* window) {
    PlatformPort* port = gPort.load();
    return port != nullptr ? port->DisplayRefreshRate(window) : 0;
}

void LinuxCopyBitsToScreen(void* window, const unsigned* pixels, unsigned width, unsigned height,
                           bool isNative, ChangedParts changed) {
    // Goes through the same presenter the screen output uses, so both paths treat a missing port
    // alike.
    PresentThroughPort(window, pixels, width, height, isNative, changed);
}

void LinuxProcessEvents() {
    if (PlatformPort* port = gPort.load())
        port->ProcessEvents();
}

bool LinuxWaitForEvents(unsigned milliseconds) {
    PlatformPort* port = gPort.load();
    // Headless answers false at once, so the caller sleeps in short steps.
    return port != nullptr && port->WaitForEvents(milliseconds);
}

void* LinuxCreateAutoreleasePool() {
    // No pool objects exist on this platform; the null returned here is what the destroy call
    // below receives and ignores.
    return nullptr;
}

void LinuxDestroyAutoreleasePool(void*) {}

Font* LinuxCreateSysFont(VelaApp* app, const std::string& faceName, int pointSize, bool bold,
                         bool italics, bool underline) {
    PlatformPort* port = gPort.load();
    return port != nullptr ? port->CreateSysFont(app, faceName, pointSize, bold, italics, underline)
                           : nullptr;
}

void LinuxSetCursor(unsigned cursorNum) {
    if (PlatformPort* port = gPort.load())
        port->SetCursor(cursorNum);
}

void LinuxHideCursor() {
    if (PlatformPort* port = gPort.load())
        port->HideCursor();
}

void LinuxShowCursor() {
    if (PlatformPort* port = gPort.load())
        port->ShowCursor();
}

bool LinuxOpenURL(const char* url) {
    PlatformPort* port = gPort.load();
    return port != nullptr && port->OpenURL(url);
}

int PopUpAMessageBox(const char* text, const char* title) {
    if (PlatformPort* port = gPort.load())
        return port->MessageBox(text, title);
    // Headless, the box becomes one line on stderr, with null strings printed as empty: a null
    // title and text "Disk full" print ": Disk full".
    std::fprintf(stderr, "%s: %s\n", title ? title : "", text ? text : "");
    return 0;
}

void LinuxClipboard::CopyToPasteboard(const std::string& text) {
    if (PlatformPort* port = gPort.load())
        port->SetClipboard(text);
}

std::string LinuxClipboard::GetPasteboard() {
    PlatformPort* port = gPort.load();
    // Headless, the clipboard reads as empty.
    return port != nullptr ? port->GetClipboard() : std::string();
}

}  // namespace Vela
