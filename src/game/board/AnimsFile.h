// AnimsFile: the reader of the animation definitions ("data/anims.txt").
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>

#include "game/board/Anim.h"

namespace Vela {

class Image;

class AnimsFile {
public:
    // Finds or loads an image by name; null when it cannot be loaded.
    using ImageResolver = std::function<Image*(const std::string& name)>;

    struct Result {
        bool ok = true;
        std::string failedImage;  // set when an image could not be loaded
    };

    static constexpr size_t kMaxLineLength = 255;
    // Rows may hold any number of frames; only an absurd total (a damaged or hostile
    // file) is refused, so that reading never exhausts memory.
    static constexpr long long kMaxFramesInFile = 1 << 22;

    // Reads the definitions in text into anims. Malformed lines (too long, a short
    // header or "hr" line, anything else inside an animation) are reported on
    // warnings as garbage and skipped. Reading stops at an image that cannot be
    // loaded; what was read before stays.
    static Result Parse(const std::string& text, std::map<std::string, Anim>& anims,
                        const ImageResolver& resolveImage, std::ostream& warnings);
};

}  // namespace Vela
