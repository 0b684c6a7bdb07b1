// The window's icon: the desktop icon's 64-pixel picture, compiled into the program so that
// the window shows it wherever the program runs from.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace Vela {

// The icon's pixels, 0xAABBGGRR, `*size` x `*size`; false when the picture cannot be decoded.
bool DecodeWindowIcon(std::vector<uint32_t>* pixels, int* size);

// Gives the window the icon; without one the window keeps the desktop's default.
void SetWindowIcon(SDL_Window* window);

}  // namespace Vela
