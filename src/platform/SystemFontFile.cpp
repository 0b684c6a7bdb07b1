// DejaVu Sans from Debian's fonts-dejavu-core, with the other usual places as fallbacks.
#include "platform/SystemFontFile.h"

#include <unistd.h>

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

}  // namespace Vela
