// The window icon, drawn in code: a white sail on a sea-blue disc.
#pragma once

#include <SDL.h>

namespace Vela {

void SetWindowIcon(SDL_Window* window);

}  // namespace Vela
