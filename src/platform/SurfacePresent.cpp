// The window's own pixels as the screen: whole-factor enlargement of changed rectangles,
// black borders, and the window-surface updates that send just those rectangles.
#include "platform/SurfacePresent.h"

#include <algorithm>

#include "graphics/PixelRows.h"
#include "graphics/PixelScale.h"
#include "platform/LinuxWindow.h"

namespace Vela {

namespace {

// Formats whose pixels are 0x00RRGGBB words, as the picture's are.
bool TakesPicturePixels(const SDL_Surface* surface) {
    return surface->format->format == SDL_PIXELFORMAT_RGB888 ||
           surface->format->format == SDL_PIXELFORMAT_ARGB8888;
}

SDL_Rect ScaledRect(const PictureArea& area, const SDL_Rect& rect) {
    return SDL_Rect{area.x + rect.x * area.scale, area.y + rect.y * area.scale, rect.w * area.scale,
                    rect.h * area.scale};
}

// Writes one rectangle of the picture, enlarged, into the surface (locked by the caller).
void WriteScaledRect(SDL_Surface* surface, const PictureArea& area, const unsigned* picture,
                     unsigned pictureWidth, const SDL_Rect& rect) {
    const ConstPixelBlock source{picture + size_t(rect.y) * pictureWidth + rect.x,
                                 size_t(pictureWidth) * 4};
    const SDL_Rect target = ScaledRect(area, rect);
    if (TakesPicturePixels(surface)) {
        auto* first = static_cast<unsigned char*>(surface->pixels) +
                      size_t(target.y) * surface->pitch + size_t(target.x) * 4;
        PrefetchRows(first, size_t(surface->pitch), target.h, size_t(target.w) * 4, true);
        ScalePixels(source, PixelBlock{reinterpret_cast<uint32_t*>(first), size_t(surface->pitch)},
                    rect.w, rect.h, area.scale);
        return;
    }
    // Another pixel format: enlarged first, then converted.
    std::vector<uint32_t> scaled(size_t(target.w) * target.h);
    ScalePixels(source, PixelBlock{scaled.data(), size_t(target.w) * 4}, rect.w, rect.h,
                area.scale);
    auto* first = static_cast<unsigned char*>(surface->pixels) + size_t(target.y) * surface->pitch +
                  size_t(target.x) * surface->format->BytesPerPixel;
    SDL_ConvertPixels(target.w, target.h, SDL_PIXELFORMAT_RGB888, scaled.data(), target.w * 4,
                      surface->format->format, first, surface->pitch);
}

// The black around the picture's area.
void FillBorders(SDL_Surface* surface, const PictureArea& area) {
    const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
    const int right = area.x + area.width, bottom = area.y + area.height;
    const SDL_Rect borders[] = {{0, 0, surface->w, area.y},
                                {0, bottom, surface->w, surface->h - bottom},
                                {0, area.y, area.x, area.height},
                                {right, area.y, surface->w - right, area.height}};
    for (const SDL_Rect& border : borders)
        if (border.w > 0 && border.h > 0)
            SDL_FillRect(surface, &border, black);
}

bool Lock(SDL_Surface* surface) {
    return !SDL_MUSTLOCK(surface) || SDL_LockSurface(surface) == 0;
}

void Unlock(SDL_Surface* surface) {
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
}

// The frame-rate overlay is drawn over the picture: the next present repaints it whole.
void DrawFrameRate(LinuxWindow* window, SDL_Surface* surface, const PictureArea& area) {
    if (!window->frameRate)
        return;
    window->frameRate->PresentAndDraw(surface, SDL_Rect{area.x, area.y, area.width, area.height},
                                      double(area.scale));
    window->surfaceCurrent = false;
}

}  // namespace

SDL_Surface* PrepareWindowSurface(SDL_Window* window) {
    // The window's own pixels in memory shared with the display server, not a GPU texture
    // standing in for them. SDL decides that on the first call after it starts; the presents
    // that follow ask SDL for the pixels only, not paying for the hint each time.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_GetWindowSurface(window);
}

PictureArea SurfacePictureArea(LinuxWindow* window) {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window->sdlWindow, &w, &h);
    return LetterboxedArea(WindowSize{w, h}, WindowSize{int(window->width), int(window->height)});
}

bool PresentWholeSurface(LinuxWindow* window) {
    SDL_Surface* surface = SDL_GetWindowSurface(window->sdlWindow);
    const unsigned* picture = window->changes.Picture();
    if (!surface || !Lock(surface))
        return false;
    PictureArea area = LetterboxedArea(WindowSize{surface->w, surface->h},
                                       WindowSize{int(window->width), int(window->height)});
    // A window smaller than the picture (while it is being made) shows its top left part.
    area.width = std::min(area.width, surface->w);
    area.height = std::min(area.height, surface->h);
    FillBorders(surface, area);
    if (picture) {
        const SDL_Rect whole{0, 0, area.width / area.scale, area.height / area.scale};
        WriteScaledRect(surface, area, picture, window->width, whole);
    } else {
        const SDL_Rect all{area.x, area.y, area.width, area.height};
        SDL_FillRect(surface, &all, SDL_MapRGB(surface->format, 0, 0, 0));
    }
    Unlock(surface);
    window->surfaceArea = area;
    window->surfaceCurrent = picture != nullptr;
    DrawFrameRate(window, surface, area);
    return SDL_UpdateWindowSurface(window->sdlWindow) == 0;
}

bool PresentSurfaceBands(LinuxWindow* window, const std::vector<SDL_Rect>& bands) {
    SDL_Surface* surface = SDL_GetWindowSurface(window->sdlWindow);
    const unsigned* picture = window->changes.Picture();
    if (!surface || !picture)
        return false;
    const PictureArea area = LetterboxedArea(WindowSize{surface->w, surface->h},
                                             WindowSize{int(window->width), int(window->height)});
    const bool fits = area.width <= surface->w && area.height <= surface->h;
    if (!window->surfaceCurrent || !(area == window->surfaceArea) || !fits || window->frameRate)
        return PresentWholeSurface(window);
    if (!Lock(surface))
        return false;
    std::vector<SDL_Rect> sent;
    sent.reserve(bands.size());
    for (const SDL_Rect& band : bands) {
        WriteScaledRect(surface, area, picture, window->width, band);
        sent.push_back(ScaledRect(area, band));
    }
    Unlock(surface);
    return SDL_UpdateWindowSurfaceRects(window->sdlWindow, sent.data(), int(sent.size())) == 0;
}

void ShowSurfacePicture(LinuxWindow* window, SDL_Surface* picture) {
    SDL_Surface* surface = PrepareWindowSurface(window->sdlWindow);
    if (!surface)
        return;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    window->surfaceCurrent = false;
    SDL_Surface* converted =
        picture ? SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGB888, 0) : nullptr;
    const PictureArea area = SurfacePictureArea(window);
    if (converted && Lock(surface)) {
        // Centred on the picture's area as the picture's pixels, enlarged with them.
        const int w = std::min(converted->w, int(window->width));
        const int h = std::min(converted->h, int(window->height));
        const SDL_Rect where{(int(window->width) - w) / 2, (int(window->height) - h) / 2, w, h};
        std::vector<unsigned> canvas(size_t(window->width) * window->height, 0);
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const unsigned*>(
                static_cast<const unsigned char*>(converted->pixels) +
                size_t(y) * converted->pitch);
            std::copy_n(row, w, canvas.begin() + (size_t(where.y + y) * window->width + where.x));
        }
        if (area.width <= surface->w && area.height <= surface->h)
            WriteScaledRect(surface, area, canvas.data(), window->width, where);
        Unlock(surface);
    }
    SDL_FreeSurface(converted);
    SDL_UpdateWindowSurface(window->sdlWindow);
}

}  // namespace Vela
