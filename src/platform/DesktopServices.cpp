// Cursor, clipboard, browser and message box over SDL.
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "framework/port/LinuxClipboard.h"
#include "framework/port/Platform.h"
#include "platform/Latin1Text.h"
#include "platform/SdlServices.h"
#include "platform/UrlEscaping.h"
#include "platform/VideoState.h"

namespace Vela {

namespace {

// Records the last hide or show request, so repeated calls of either kind skip SDL.
bool cursorHidden = false;
// Created on first use and then kept for reuse.
SDL_Cursor* arrowCursor = nullptr;
SDL_Cursor* beamCursor = nullptr;

// Creates the cursor once per slot; if creation fails the slot stays null and the next call tries
// again.
SDL_Cursor* SystemCursor(SDL_Cursor*& slot, SDL_SystemCursor id) {
    if (!slot)
        slot = SDL_CreateSystemCursor(id);
    return slot;
}

}  // namespace

void SdlSetCursor(unsigned cursorNum) {
    if (!VideoIsReady())
        return;
    // Cursor number 3 selects the text beam; every other number gets the arrow.
    SDL_Cursor* cursor = cursorNum == 3 ? SystemCursor(beamCursor, SDL_SYSTEM_CURSOR_IBEAM)
                                        : SystemCursor(arrowCursor, SDL_SYSTEM_CURSOR_ARROW);
    if (cursor)
        SDL_SetCursor(cursor);
}

void SdlHideCursor() {
    if (cursorHidden)
        return;
    // The flag changes even without video, so it follows the requests rather than SDL's cursor.
    cursorHidden = true;
    if (VideoIsReady())
        SDL_ShowCursor(SDL_DISABLE);
}

void SdlShowCursor() {
    if (!cursorHidden)
        return;
    cursorHidden = false;
    if (VideoIsReady())
        SDL_ShowCursor(SDL_ENABLE);
}

void SdlSetClipboard(const std::string& text) {
    if (!VideoIsReady())
        return;
    // The game's text is Latin-1, while SDL's clipboard takes UTF-8.
    SDL_SetClipboardText(Latin1ToUtf8(text).c_str());
}

std::string SdlGetClipboard() {
    if (!VideoIsReady() || !SDL_HasClipboardText())
        return "";
    char* utf8 = SDL_GetClipboardText();
    // SDL's UTF-8 text is turned back into Latin-1, and SDL's own buffer is released with
    // SDL_free.
    std::string text = utf8 ? Utf8ToLatin1(utf8) : "";
    SDL_free(utf8);
    return text;
}

bool SdlOpenURL(const char* url) {
    // A null or empty URL is refused before SDL sees it.
    if (!url || !*url)
        return false;
    // SDL_OpenURL returns 0 on success.
    return SDL_OpenURL(BrowserAddressFor(url).c_str()) == 0;
}

int SdlMessageBox(const char* text, const char* title) {
    const char* safeText = text ? text : "";
    const char* safeTitle = title ? title : "";
    std::fprintf(stderr, "%s: %s\n", safeTitle, safeText);
    // Only a real display can show the alert; without one the line above is the message.
    if (!VideoCanShowWindows())
        return 0;
    std::string utf8Title = Latin1ToUtf8(safeTitle);
    std::string utf8Text = Latin1ToUtf8(safeText);
    // The current window is the box's parent; the result is 1 whatever SDL_ShowSimpleMessageBox
    // returns.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, utf8Title.c_str(), utf8Text.c_str(),
                             CurrentSdlWindow());
    return 1;
}

}  // namespace Vela
