// Where the system font ("SansSerif": DejaVu Sans) is found.
#pragma once

#include <string>

namespace Vela {

// The TrueType file standing for "SansSerif"; empty when none is installed.
std::string SystemFontPath();

}  // namespace Vela
