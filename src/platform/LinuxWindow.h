// The platform's window: an SDL window that shows the picture either through its own pixels
// (the default: the picture enlarged by a whole factor, changed rectangles only) or through
// SDL's accelerated renderer when that is asked for; the splash pictures and the frame-rate
// overlay.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/FrameChanges.h"
#include "platform/FrameRateOverlay.h"
#include "platform/WindowSettings.h"

namespace Vela {

struct LinuxWindow {
    SDL_Window* sdlWindow = nullptr;
    // Only with the accelerated renderer; null where the window's own pixels are written.
    SDL_Renderer* renderer = nullptr;
    // The screen image as presented, 0x00RRGGBB (the top byte is ignored).
    SDL_Texture* screenTexture = nullptr;
    // Full screen only: the picture enlarged by a whole factor with nearest pixels, which
    // is then scaled smoothly to fit the display.
    SDL_Texture* sharpTexture = nullptr;
    int sharpFactor = 0;
    unsigned width = 0;
    unsigned height = 0;
    bool fullscreen = false;
    // The window holds a picture of the application's (not just the splash).
    bool hasPicture = false;
    // The window's pixels hold the whole picture at the area below; anything else (a new or
    // resized surface, a splash) asks for a whole present.
    bool surfaceCurrent = false;
    PictureArea surfaceArea;
    // The last picture presented, to send only what changes.
    FrameChanges changes;
    // Pixels given in the other byte order, converted before they are compared.
    std::vector<unsigned> converted;
    std::unique_ptr<FrameRateOverlay> frameRate;

    ~LinuxWindow();
};

// The window the event pump dispatches for, or null.
LinuxWindow* CurrentLinuxWindow();

// The next window made is created minimised (a full-screen game dropping to a window).
void LinuxCreateNextWindowMinimised();

// Fills the window with black and shows `picture` centred on it at the picture's scale
// (only the black when null).
void ShowCentredPicture(LinuxWindow* window, SDL_Surface* picture);

// Maps a point of the window's pixels into the picture, where the window's pixels are
// written directly (the accelerated renderer maps mouse events itself).
void MapWindowPointToPicture(LinuxWindow* window, int* x, int* y);

}  // namespace Vela
