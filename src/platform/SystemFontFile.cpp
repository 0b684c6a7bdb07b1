// DejaVu Sans from Debian's fonts-dejavu-core, with the other usual places as fallbacks.
#include "platform/SystemFontFile.h"

#include <SDL_ttf.h>
#include <unistd.h>

#include <cstdio>

namespace Vela {

std::string SystemFontPath() {
    static const char* const kCandidates[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
        "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
    };
    for (const char* path : kCandidates)
        if (access(path, R_OK) == 0)
            return path;
    return "";
}

bool EnsureTtfStarted() {
    static bool started = false;
    static bool reported = false;
    if (started || TTF_WasInit())
        return started = true;
    if (TTF_Init() == 0)
        return started = true;
    if (!reported)
        std::fprintf(stderr, "SDL_ttf could not start: %s\n", TTF_GetError());
    reported = true;
    return false;
}

}  // namespace Vela
