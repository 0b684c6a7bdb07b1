// Case-insensitive image file lookup through a glob pattern ("a" -> "[aA]").
#include "graphics/ImageFileOpen.h"

#include <glob.h>

#include <vector>

#include "base/FileSystem.h"

namespace Vela::ImageLib {

FILE* OpenImageFile(const std::string& path) {
    std::vector<char> pattern(path.size() * 4 + 1);
    char* end = _MakeCaseInsensitivePattern(path.c_str(), pattern.data());
    if (end - pattern.data() >= MAX_PATTERN_BYTES)
        return nullptr;  // would not fit the pattern buffer
    glob_t matches{};
    int result = glob(pattern.data(), GLOB_NOSORT, nullptr, &matches);
    FILE* file = nullptr;
    // No match is the ordinary answer while extensions and alpha companions are tried.
    if (result == 0 && matches.gl_pathc > 0)
        file = std::fopen(matches.gl_pathv[0], "rb");
    else if (result != GLOB_NOMATCH)
        std::perror("glob");
    globfree(&matches);
    return file;
}

}  // namespace Vela::ImageLib
