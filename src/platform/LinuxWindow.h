// The platform's window: an SDL window with its renderer, the streaming texture the screen
// image is presented through, the splash pictures and the frame-rate overlay.
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/FrameChanges.h"
#include "platform/FrameRateOverlay.h"

namespace Vela {

struct LinuxWindow {
    SDL_Window* sdlWindow = nullptr;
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
    // The screen texture holds a picture of the application's (not just the splash).
    bool hasPicture = false;
    // The last picture presented, to send only what changes.
    FrameChanges changes;
    std::unique_ptr<FrameRateOverlay> frameRate;

    ~LinuxWindow();
};

// The window the event pump dispatches for, or null.
LinuxWindow* CurrentLinuxWindow();

// The next window made is created minimised (a full-screen game dropping to a window).
void LinuxCreateNextWindowMinimised();

// Fills the window with black and shows `picture` centred on it (nothing when null).
void ShowCentredPicture(LinuxWindow* window, SDL_Texture* picture);

}  // namespace Vela
