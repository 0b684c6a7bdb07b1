// Where the system font ("SansSerif": DejaVu Sans) is found, and SDL_ttf's start-up.
#pragma once

#include <string>

namespace Vela {

// The TrueType file standing for "SansSerif"; empty when none is installed.
std::string SystemFontPath();
// Starts SDL_ttf once; false (with one line on standard error) when it cannot start.
bool EnsureTtfStarted();

}  // namespace Vela
