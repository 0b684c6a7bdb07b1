// The window icon, decoded from the PNG bytes the build compiles in (WindowIconData).
#include "platform/WindowIcon.h"

#include <cstdio>
#include <memory>

#include "graphics/ImageLib.h"

namespace Vela {

// Written by the build from dist/icons/hicolor/64x64/apps/com.pelwick.saltreach.png.
extern const unsigned char kWindowIconPng[];
extern const unsigned long kWindowIconPngSize;

bool DecodeWindowIcon(std::vector<uint32_t>* pixels, int* size) {
    FILE* file = fmemopen(const_cast<unsigned char*>(kWindowIconPng), kWindowIconPngSize, "rb");
    if (!file)
        return false;
    std::unique_ptr<ImageLib::Image> image(ImageLib::ReadPNG(file));
    std::fclose(file);
    if (!image || image->GetWidth() != image->GetHeight())
        return false;
    *size = image->GetWidth();
    pixels->assign(image->GetBits(), image->GetBits() + size_t(*size) * *size);
    return true;
}

void SetWindowIcon(SDL_Window* window) {
    std::vector<uint32_t> pixels;
    int size = 0;
    if (!DecodeWindowIcon(&pixels, &size))
        return;
    // 0xAABBGGRR words are SDL's ABGR8888.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size, size, 32, size * 4,
                                                           SDL_PIXELFORMAT_ABGR8888);
    if (!icon)
        return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace Vela
