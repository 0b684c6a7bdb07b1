// SDL_ttf, opened when a system font is first wanted rather than at start: with FreeType,
// HarfBuzz and GLib it is about a megabyte of resident code, and the game's own bitmap fonts
// draw everything a session normally shows. The functions the fonts call are reached
// through this table.
#pragma once

#include <SDL_ttf.h>

namespace Vela {

struct TtfLibrary {
    decltype(&TTF_Init) init = nullptr;
    decltype(&TTF_WasInit) was_init = nullptr;
    decltype(&TTF_OpenFont) open_font = nullptr;
    decltype(&TTF_CloseFont) close_font = nullptr;
    decltype(&TTF_FontAscent) font_ascent = nullptr;
    decltype(&TTF_SizeUTF8) size_utf8 = nullptr;
    decltype(&TTF_RenderUTF8_Blended) render_utf8_blended = nullptr;

    // The library, opened and started once by the first caller; null when it cannot be
    // opened, lacks a function or does not start (said once on standard error).
    static const TtfLibrary* Get();
};

}  // namespace Vela
