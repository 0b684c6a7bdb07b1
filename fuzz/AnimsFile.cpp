// Fuzz target: the animation file reader on arbitrary text.
#include <cstddef>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>

#include "game/board/AnimsFile.h"

using namespace Vela;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, Anim> anims;
    std::ostringstream warnings;
    static int someImage;
    auto resolve = [](const std::string& name) -> Image* {
        // Names starting with '!' stand for images that fail to load.
        return !name.empty() && name[0] == '!' ? nullptr : reinterpret_cast<Image*>(&someImage);
    };
    AnimsFile::Parse(text, anims, resolve, warnings);
    // Every animation has its image and keeps within its limits, and so does the file.
    long long frames = 0;
    for (const auto& [name, anim] : anims) {
        if (anim.image == nullptr || anim.frames.size() > size_t(AnimsFile::kMaxFramesPerAnim))
            __builtin_trap();
        frames += static_cast<long long>(anim.frames.size());
    }
    if (anims.size() > size_t(AnimsFile::kMaxAnims))
        __builtin_trap();
    if (frames > AnimsFile::kMaxFramesInFile)
        __builtin_trap();
    return 0;
}
