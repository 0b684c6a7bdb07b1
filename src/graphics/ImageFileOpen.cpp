// Image files are looked up as any other file: exactly, then ignoring letter case.
#include "graphics/ImageFileOpen.h"

#include "base/FileSystem.h"

namespace Vela::ImageLib {

FILE* OpenImageFile(const std::string& path) {
    return fiopen(path.c_str(), "rb");
}

}  // namespace Vela::ImageLib
