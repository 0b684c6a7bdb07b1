// Opening SDL_ttf by its run-time name, looking its functions up and starting it.
#include "platform/TtfLibrary.h"

#include <cstdio>
#include <mutex>

#include "base/RuntimeLibrary.h"

namespace Vela {

namespace {

// The library's name for programs built against SDL_ttf 2.0.
const char kLibraryName[] = "libSDL2_ttf-2.0.so.0";

const char kWithout[] = "text in the system font is not shown";

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
    return FindRuntimeFunction(library, kLibraryName, name, kWithout, function);
}

bool Open(TtfLibrary& ttf) {
    void* library = OpenRuntimeLibrary(kLibraryName, kWithout);
    if (!library)
        return false;
    // Kept open to the end of the process: fonts may be closed as late as that.
    bool found = Find(library, "TTF_Init", ttf.init) &&
                 Find(library, "TTF_WasInit", ttf.was_init) &&
                 Find(library, "TTF_OpenFont", ttf.open_font) &&
                 Find(library, "TTF_CloseFont", ttf.close_font) &&
                 Find(library, "TTF_FontAscent", ttf.font_ascent) &&
                 Find(library, "TTF_SizeUTF8", ttf.size_utf8) &&
                 Find(library, "TTF_RenderUTF8_Blended", ttf.render_utf8_blended);
    if (found && !ttf.was_init() && ttf.init() != 0) {
        std::fprintf(stderr, "SDL_ttf could not start: %s\n", TTF_GetError());
        found = false;
    }
    return found;
}

}  // namespace

const TtfLibrary* TtfLibrary::Get() {
    static TtfLibrary ttf;
    static bool usable = false;
    static std::once_flag once;
    std::call_once(once, [] { usable = Open(ttf); });
    return usable ? &ttf : nullptr;
}

}  // namespace Vela
