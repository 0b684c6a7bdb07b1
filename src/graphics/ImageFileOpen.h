// Opening an image file whose name may differ in letter case from the one asked for.
#pragma once

#include <cstdio>
#include <string>

namespace Vela::ImageLib {

// The first file matching path case-insensitively, opened "rb"; null when none
// matches (the failed lookup is reported on standard error).
FILE* OpenImageFile(const std::string& path);

}  // namespace Vela::ImageLib
