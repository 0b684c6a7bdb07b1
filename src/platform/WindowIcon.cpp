// A 32 x 32 icon computed pixel by pixel, so the window needs no icon file.
#include "platform/WindowIcon.h"

#include <cstdint>
#include <vector>

namespace Vela {

namespace {

constexpr int kSize = 32;

uint32_t IconPixel(int x, int y) {
    int dx = 2 * x + 1 - kSize, dy = 2 * y + 1 - kSize;
    if (dx * dx + dy * dy > kSize * kSize)
        return 0;  // outside the disc
    bool sail = y >= 6 && y <= 22 && x >= 12 && x <= 12 + (y - 6) * 3 / 4;
    bool hull = y >= 23 && y <= 26 && x >= 7 + (y - 23) && x <= 25 - (y - 23);
    if (sail)
        return 0xFFFFFFFFu;
    if (hull)
        return 0xFF5A3A1Eu;
    return 0xFF1E6EB4u;  // sea blue
}

}  // namespace

void SetWindowIcon(SDL_Window* window) {
    std::vector<uint32_t> pixels(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) pixels[y * kSize + x] = IconPixel(x, y);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kSize, kSize, 32,
                                                           kSize * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon)
        return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace Vela
