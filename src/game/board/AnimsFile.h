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
        int failedLine = 0;       // set, from 1, when a line went beyond a limit
        std::string error;        // what was beyond which limit, with the line number
    };

    static constexpr size_t kMaxLineLength = 255;
    // Limits no real animation comes near: the largest the game ships has 16 frames in one
    // row under one header, in a file of ten. They keep a damaged or hostile file from
    // holding the reader (a row of a million frames is 30 bytes) or exhausting memory.
    static constexpr long long kMaxFramesPerRow = 256;
    static constexpr int kMaxRowsPerAnim = 64;
    static constexpr int kMaxHeadersPerAnim = 16;  // a header and its continuations
    static constexpr long long kMaxFramesPerAnim = 1024;
    static constexpr int kMaxAnims = 256;
    static constexpr long long kMaxFramesInFile = kMaxAnims * kMaxFramesPerAnim;

    // Reads the definitions in text into anims. Malformed lines (too long, a short
    // header or "hr" line, anything else inside an animation) are reported on
    // warnings as garbage and skipped. Reading stops at an image that cannot be
    // loaded, and at a line beyond one of the limits (the file is then refused, with
    // that line's number); what was read before stays.
    static Result Parse(const std::string& text, std::map<std::string, Anim>& anims,
                        const ImageResolver& resolveImage, std::ostream& warnings);
};

}  // namespace Vela
