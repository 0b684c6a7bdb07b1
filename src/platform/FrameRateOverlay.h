// The "ShowFrameRate" overlay: the rate of the last 32 presents, drawn at (10, 10) in the
// system font at 18 points in yellow.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>

namespace Vela {

class FrameRateOverlay {
public:
    FrameRateOverlay();
    ~FrameRateOverlay();
    FrameRateOverlay(const FrameRateOverlay&) = delete;
    FrameRateOverlay& operator=(const FrameRateOverlay&) = delete;

    // Records the time since the previous present and draws the rate at (10, 10) of the
    // picture, which lies at `area` scaled by `scale` (an empty area: the logical picture).
    void PresentAndDraw(SDL_Renderer* renderer, SDL_Rect area, double scale);
    // The same drawn into the window's own pixels.
    void PresentAndDraw(SDL_Surface* target, SDL_Rect area, double scale);
    // Presents per second over the ring: 32 / (sum of the 32 slots).
    double Rate() const;
    void RecordInterval(double seconds);

private:
    // Records the interval and renders the rate's text; null without a font.
    SDL_Surface* NextText();

    std::array<double, 32> intervals{};
    size_t next = 0;
    uint64_t lastPresent = 0;
    TTF_Font* font = nullptr;
};

}  // namespace Vela
