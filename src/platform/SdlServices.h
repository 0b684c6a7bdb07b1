// The SDL layer's implementations of the platform calls, one for each call of
// framework/port/Platform.h; LinuxPlatform.cpp hands them to the framework as its port.
#pragma once

#include <string>

#include "graphics/ScreenOutput.h"

namespace Vela {

class Font;
class VelaApp;

void* SdlCreateWindow(VelaApp* app, const char* title, unsigned width, unsigned height);
void* SdlCreateFullscreenWindow(VelaApp* app, unsigned width, unsigned height);
void SdlDestroyWindow(void* window);
bool SdlWindowIsMiniaturizedOrHidden(void* window);
int SdlDisplayRefreshRate(void* window);
void SdlCopyBitsToScreen(void* window, const unsigned* pixels, unsigned width, unsigned height,
                         bool isNative, ChangedParts changed);
void SdlProcessEvents();
// Waits on the X display's connection for an event, up to the time given; false without
// waiting where that cannot be done (no X11 window) or while a pad is attached (pads are
// polled, so the loop keeps its short steps).
bool SdlWaitForEvents(unsigned milliseconds);
// Whether the event pump has anything to fetch: not after a wait that nothing ended, but
// for SDL's own rounds (pads plugged in, the screen saver) a few times a second.
bool SdlPumpDue();
Font* SdlCreateSysFont(VelaApp* app, const std::string& faceName, int pointSize, bool bold,
                       bool italics, bool underline);
void SdlSetCursor(unsigned cursorNum);
void SdlHideCursor();
void SdlShowCursor();
bool SdlOpenURL(const char* url);
int SdlMessageBox(const char* text, const char* title);
void SdlSetClipboard(const std::string& text);
std::string SdlGetClipboard();

}  // namespace Vela
