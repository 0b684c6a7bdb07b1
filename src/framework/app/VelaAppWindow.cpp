// The application's desktop side: window and screen mode, activation, input entry points,
// cursor, clipboard, system font, browser, and the operations this platform does not provide.
#include <cstdlib>
#include <mutex>

#include "audio/MusicInterface.h"
#include "framework/app/VelaApp.h"
#include "framework/port/Platform.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/WidgetManager.h"
#include "graphics/DDImage.h"
#include "graphics/DDInterface.h"
#include "graphics/MemoryImage.h"

namespace Vela {

// --- Window and screen mode ----------------------------------------------------------------

// A full-screen window when asked for and available, otherwise a titled window.
void* VelaApp::CreateWindowForMode() {
    // Full screen is tried only when asked for. If it fails, or was not asked for, a titled window
    // is made and isWindowed is set true, so the flag matches the window that exists. The result
    // can still be null.
    void* newWindow = nullptr;
    if (!isWindowed)
        newWindow = LinuxCreateFullscreenWindow(this, width, height);
    if (!newWindow) {
        newWindow = LinuxCreateWindow(this, title.c_str(), width, height);
        isWindowed = true;
    }
    return newWindow;
}

void VelaApp::GiveScreenImageToWidgets() {
    if (!widgetManager)
        return;
    // Without a DDInterface the widgets get no screen image. MarkAllDirty makes them redraw
    // everything onto the surface they were given.
    widgetManager->screenImage = ddInterface ? ddInterface->GetScreenImage() : nullptr;
    widgetManager->MarkAllDirty();
}

bool VelaApp::WindowHidden() {
    return window && LinuxWindowIsMiniaturizedOrHidden(window);
}

// The old window is destroyed and the widgets' screen image is cleared before the new window is
// made, so no widget keeps an image of a window that is gone.
void VelaApp::MakeWindow() {
    if (window) {
        LinuxDestroyWindow(window);
        window = nullptr;
        if (widgetManager)
            widgetManager->screenImage = nullptr;
    }
    window = CreateWindowForMode();
    const int refreshRate = window ? LinuxDisplayRefreshRate(window) : 0;
    // Milliseconds per refresh, for example 60 Hz gives 1000 / 60 = 16. An unknown rate of 0 gives
    // 0.
    wakeInterval = refreshRate > 0 ? 1000 / refreshRate : 0;
    // The DDInterface is made once and kept across later MakeWindow calls; only Init runs again.
    if (!ddInterface)
        ddInterface = new DDInterface(this);
    int result = ddInterface->Init(window, isWindowed);
    // An invalid colour depth in windowed mode: if full screen has already failed, there is no
    // mode left, so the message is shown and the program exits. Otherwise windowed mode is marked
    // unavailable and full screen is tried, returning before the widgets get a screen image.
    if (isWindowed && result == DDInterface::RESULT_INVALID_COLORDEPTH) {
        if (fullScreenFailed) {
            Popup("Please set your desktop color depth to 16 bit.");
            std::exit(1);
        }
        windowedModeUnavailable = true;
        SwitchScreenMode(false);
        return;
    }
    // When full screen fails to get exclusive access or to change the display, windowed mode is
    // tried. Any other result that is not OK ends the program.
    if (!isWindowed && (result == DDInterface::RESULT_EXCLUSIVE_FAIL ||
                        result == DDInterface::RESULT_DISPCHANGE_FAIL)) {
        fullScreenFailed = true;
        SwitchScreenMode(true);
    } else if (result != DDInterface::RESULT_OK) {
        Popup("Failed to initialize DirectDraw: " + DDInterface::ResultToString(result));
        std::exit(1);
    }
    GiveScreenImageToWidgets();
}

void VelaApp::SwitchScreenMode(bool wantWindowed) {
    // Nothing changes when the mode is already the one asked for.
    if (wantWindowed == isWindowed)
        return;
    const bool wasWindowed = isWindowed;
    isWindowed = wantWindowed;
    void* oldWindow = window;
    // The new window exists before the old one goes, so the desktop never shows none.
    void* newWindow = CreateWindowForMode();
    // The old mode is restored only when an old window exists. With no old window, a null new
    // window is stored.
    if (!newWindow && oldWindow) {
        // No window of either kind can be had: keep the one there is.
        isWindowed = wasWindowed;
        return;
    }
    window = newWindow;
    if (oldWindow)
        LinuxDestroyWindow(oldWindow);
    // The interface is pointed at the new window, but it is not initialised again here.
    if (ddInterface)
        ddInterface->window = window;
    // No catch-up burst after the switch.
    lastUpdateTime = static_cast<int>(GetTickCount());
}

void VelaApp::DeleteNativeImageData() {
    // Images are only marked stale, not freed. This runs under the same memoryImageLock as the
    // image pixel releases.
    std::lock_guard<std::mutex> lock(memoryImageLock);
    for (MemoryImage* image : memoryImageSet) image->MarkNativeDataStale();
}

void VelaApp::SetAlphaDisabled(bool disabled) {
    // An unchanged value does nothing. A change sets video-only drawing, then gives the widgets
    // the screen image again and marks everything dirty.
    if (disabled == alphaDisabled)
        return;
    alphaDisabled = disabled;
    if (ddInterface)
        ddInterface->SetVideoOnlyDraw(disabled);
    GiveScreenImageToWidgets();
}

// --- Activation ------------------------------------------------------------------------------

void VelaApp::ActivateEvent() {
    active = true;
    if (widgetManager) {
        widgetManager->GotFocus();
        // In full screen, everything is redrawn when the application becomes active again.
        if (!isWindowed)
            widgetManager->MarkAllDirty();
    }
    // Coming back from the browser completes a pending URL open.
    if (openingURL)
        URLOpenSucceeded(openingURLString);
    if (musicInterface)
        musicInterface->ResumeMusic(0);
}

void VelaApp::DeactivateEvent() {
    active = false;
    // During shutdown the widgets are not told they lost focus.
    if (!shutdown && widgetManager)
        widgetManager->LostFocus();
    if (musicInterface)
        musicInterface->PauseMusic(0);
}

// --- Input entry points ------------------------------------------------------------------------

bool VelaApp::LeftButtondown(int x, int y) {
    // Left presses pass click count 1 and right presses -1. Both releases go to the same MouseUp.
    return widgetManager && widgetManager->MouseDown(x, y, 1);
}

bool VelaApp::LeftButtonup(int x, int y) {
    return widgetManager && widgetManager->MouseUp(x, y);
}

bool VelaApp::RightButtondown(int x, int y) {
    return widgetManager && widgetManager->MouseDown(x, y, -1);
}

bool VelaApp::RightButtonup(int x, int y) {
    return widgetManager && widgetManager->MouseUp(x, y);
}

bool VelaApp::MouseMove(int x, int y) {
    return widgetManager && widgetManager->MouseMove(x, y);
}

bool VelaApp::MouseDrag(int x, int y) {
    return widgetManager && widgetManager->MouseDrag(x, y);
}

// Keys try three handlers in order: focus navigation (skipped while Control is held, and Shift
// turns Tab into its reverse), then Return or Escape answering the top dialog, then the widget
// manager.
bool VelaApp::KeyDown(int keyCode) {
    // The focus ring goes first, kept to the dialog on top; Control+Tab stays the manager's.
    if (widgetManager && !widgetManager->keyDown[KEYCODE_CONTROL]) {
        const NavigationAction action = NavigationActionForKey(
            static_cast<KeyCode>(keyCode), widgetManager->keyDown[KEYCODE_SHIFT]);
        if (widgetManager->Navigate(action, GetTopDialog()))
            return true;
    }
    if (keyCode == KEYCODE_RETURN || keyCode == KEYCODE_ESCAPE) {
        if (Dialog* dialog = GetTopDialog();
            dialog && dialog->AnswerKey(static_cast<KeyCode>(keyCode)))
            return true;
    }
    return widgetManager && widgetManager->KeyDown(static_cast<KeyCode>(keyCode));
}

// The pad's counterpart of KeyDown: navigation first, then Press answers the top dialog as Return
// and Back answers it as Escape. Other actions that navigation did not take are not handled.
bool VelaApp::NavigationInput(NavigationAction action) {
    if (!widgetManager)
        return false;
    if (widgetManager->Navigate(action, GetTopDialog()))
        return true;
    Dialog* dialog = GetTopDialog();
    if (!dialog)
        return false;
    if (action == NavigationAction::Press)
        return dialog->AnswerKey(KEYCODE_RETURN);
    if (action == NavigationAction::Back)
        return dialog->AnswerKey(KEYCODE_ESCAPE);
    return false;
}

bool VelaApp::KeyUp(int keyCode) {
    return widgetManager && widgetManager->KeyUp(static_cast<KeyCode>(keyCode));
}

bool VelaApp::Character(int ch) {
    return widgetManager && widgetManager->KeyChar(static_cast<char>(ch));
}

// --- Cursor ------------------------------------------------------------------------------------

void VelaApp::SetCursor(int number) {
    cursorNum = number;
    EnforceCursor();
}

int VelaApp::GetCursor() {
    return cursorNum;
}

void VelaApp::EnableCustomCursors(bool enabled) {
    customCursorsEnabled = enabled;
    EnforceCursor();
}

void VelaApp::SetCursorImage(int number, Image* image) {
    // The unsigned cast rejects negatives and values above 3 in one test, for example -1 becomes a
    // huge number and is ignored.
    if (static_cast<unsigned>(number) > 3u)
        return;
    cursorImages[number] = image;
    EnforceCursor();
}

void VelaApp::EnforceCursor() {
    // With custom cursors on, the system cursor is hidden and the widget manager draws the image
    // for cursorNum, or none when it is out of range. Otherwise the widget cursor is cleared and
    // the system cursor is shown.
    if (customCursorsEnabled) {
        LinuxHideCursor();
        Image* image = static_cast<unsigned>(cursorNum) <= 3u ? cursorImages[cursorNum] : nullptr;
        if (widgetManager)
            widgetManager->SetCursorImage(image);
    } else {
        if (widgetManager)
            widgetManager->SetCursorImage(nullptr);
        LinuxSetCursor(static_cast<unsigned>(cursorNum));
        LinuxShowCursor();
    }
}

// --- Clipboard and browser ------------------------------------------------------------------

void VelaApp::CopyToClipboard(const std::string& text) {
    LinuxClipboard::CopyToPasteboard(text);
}

std::string VelaApp::GetClipboard() {
    return LinuxClipboard::GetPasteboard();
}

Font* VelaApp::CreateSysFont(const std::string& faceName, int pointSize, bool bold, bool italics,
                             bool underline) {
    return LinuxCreateSysFont(this, faceName, pointSize, bold, italics, underline);
}

bool VelaApp::OpenURL(const std::string& url, bool shutdownWhenOpened) {
    // Asking again for the URL already being opened is taken as success and does nothing more.
    if (openingURL && url == openingURLString)
        return true;
    shutdownOnURLOpen = shutdownWhenOpened;
    openingURL = true;
    openingURLString = url;
    // Windowed, so that the browser can be seen.
    SwitchScreenMode(true);
    // On success, openingURL stays set until ActivateEvent completes the open when the application
    // becomes active again.
    if (LinuxOpenURL(url.c_str()))
        return true;
    URLOpenFailed(url);
    return false;
}

void VelaApp::URLOpenFailed(const std::string&) {
    openingURL = false;
}

void VelaApp::URLOpenSucceeded(const std::string&) {
    openingURL = false;
    // Shutting down after the browser opens sets noAdOnExit first.
    if (shutdownOnURLOpen) {
        noAdOnExit = true;
        Shutdown();
    }
}

// --- Operations this platform does not provide ---------------------------------------------

void VelaApp::LeftDoubleClick() {
    _LINUX_UNIMPLEMENTED("void VelaApp::LeftDoubleClick()", __FILE__, __LINE__);
}

void VelaApp::RightDoubleClick() {
    _LINUX_UNIMPLEMENTED("void VelaApp::RightDoubleClick()", __FILE__, __LINE__);
}

void VelaApp::Timer() {
    _LINUX_UNIMPLEMENTED("void VelaApp::Timer()", __FILE__, __LINE__);
}

void VelaApp::SEHOccured() {
    _LINUX_UNIMPLEMENTED("virtual void VelaApp::SEHOccured()", __FILE__, __LINE__);
}

std::string VelaApp::GetGameSEHInfo() {
    _LINUX_UNIMPLEMENTED("virtual std::string VelaApp::GetGameSEHInfo()", __FILE__, __LINE__);
    return std::string();
}

std::string VelaApp::GetProductVersion(const std::string&) {
    _LINUX_UNIMPLEMENTED("virtual std::string VelaApp::GetProductVersion(const std::string&)",
                         __FILE__, __LINE__);
    return std::string();
}

}  // namespace Vela
