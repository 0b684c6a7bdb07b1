// Opening an image file whose name may differ in letter case from the one asked for.
#pragma once

#include <cstdio>
#include <string>

namespace Vela::ImageLib {

// The file at path opened "rb", or else the first whose name matches it ignoring letter
// case; null when none does.
FILE* OpenImageFile(const std::string& path);

}  // namespace Vela::ImageLib
