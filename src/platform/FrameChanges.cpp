// Change detection between presented pictures, and the direct present of changed bands
// into an unscaled window.
#include "platform/FrameChanges.h"

#include <algorithm>
#include <cstring>

#include "platform/LinuxWindow.h"

namespace Vela {

const std::vector<SDL_Rect>& FrameChanges::Compare(const unsigned* pixels, unsigned width,
                                                   unsigned height, ChangedParts changed) {
    bands.clear();
    size_t count = size_t(width) * height;
    if (width != lastWidth || height != lastHeight || last.size() != count) {
        last.assign(pixels, pixels + count);
        lastWidth = width;
        lastHeight = height;
        bands.push_back(SDL_Rect{0, 0, int(width), int(height)});
        return bands;
    }
    const TRect<int> picture(0, 0, int(width), int(height));
    if (changed == nullptr) {
        CompareRows(pixels, picture);
        return bands;
    }
    // Parts may overlap: a row compared twice finds its changes the first time only.
    for (const TRect<int>& part : *changed) CompareRows(pixels, part.Intersection(picture));
    return bands;
}

void FrameChanges::CompareRows(const unsigned* pixels, const TRect<int>& part) {
    partBands = bands.size();
    if (part.IsEmpty())
        return;
    for (int y = part.y; y < part.y + part.height; ++y) {
        const unsigned* row = pixels + size_t(y) * lastWidth + part.x;
        unsigned* old = last.data() + size_t(y) * lastWidth + part.x;
        if (std::memcmp(row, old, size_t(part.width) * sizeof(unsigned)) == 0)
            continue;
        int first = 0;
        while (row[first] == old[first]) ++first;
        int lastX = part.width - 1;
        while (row[lastX] == old[lastX]) --lastX;
        std::memcpy(old + first, row + first, size_t(lastX - first + 1) * sizeof(unsigned));
        AddRow(y, part.x + first, part.x + lastX);
    }
}

void FrameChanges::AddRow(int y, int firstX, int lastX) {
    if (bands.size() > partBands) {
        SDL_Rect& band = bands.back();
        if (y - (band.y + band.h) < kMergeGap) {
            int left = std::min(band.x, firstX);
            int right = std::max(band.x + band.w - 1, lastX);
            band.x = left;
            band.w = right - left + 1;
            band.h = y - band.y + 1;
            return;
        }
    }
    bands.push_back(SDL_Rect{firstX, y, lastX - firstX + 1, 1});
}

namespace {

bool ShowsPictureUnscaled(LinuxWindow* window, unsigned width, unsigned height) {
    if (window->fullscreen || window->frameRate || !window->screenTexture)
        return false;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(window->renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE))
        return false;
    int w = 0, h = 0;
    SDL_GetWindowSize(window->sdlWindow, &w, &h);
    return w == int(width) && h == int(height) && window->width == width &&
           window->height == height;
}

}  // namespace

bool PresentBandsDirectly(LinuxWindow* window, const unsigned* pixels, unsigned width,
                          unsigned height, const std::vector<SDL_Rect>& bands) {
    if (!ShowsPictureUnscaled(window, width, height))
        return false;
    SDL_Surface* surface = SDL_GetWindowSurface(window->sdlWindow);
    if (!surface || surface->w != int(width) || surface->h != int(height) ||
        (surface->format->format != SDL_PIXELFORMAT_RGB888 &&
         surface->format->format != SDL_PIXELFORMAT_ARGB8888))
        return false;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return false;
    for (const SDL_Rect& band : bands) {
        const unsigned* source = pixels + size_t(band.y) * width + band.x;
        // The texture keeps the whole picture for redraws after an expose or a resize.
        SDL_UpdateTexture(window->screenTexture, &band, source, int(width * 4));
        for (int row = 0; row < band.h; ++row) {
            auto* target = static_cast<unsigned char*>(surface->pixels) +
                           size_t(band.y + row) * surface->pitch + size_t(band.x) * 4;
            std::memcpy(target, source + size_t(row) * width, size_t(band.w) * 4);
        }
    }
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    window->hasPicture = true;
    SDL_UpdateWindowSurfaceRects(window->sdlWindow, bands.data(), int(bands.size()));
    return true;
}

}  // namespace Vela
