// Frame-rate ring and its yellow text.
#include "platform/FrameRateOverlay.h"

#include <cstdio>

#include "platform/SystemFontFile.h"
#include "platform/TtfLibrary.h"

namespace Vela {

// Without the TrueType library or the font the overlay keeps recording intervals but draws
// nothing.
FrameRateOverlay::FrameRateOverlay() {
    if (const TtfLibrary* ttf = TtfLibrary::Get())
        font = ttf->open_font(SystemFontPath().c_str(), 18);
}

FrameRateOverlay::~FrameRateOverlay() {
    if (font)
        TtfLibrary::Get()->close_font(font);
}

void FrameRateOverlay::RecordInterval(double seconds) {
    intervals[next] = seconds;
    // The slot index wraps at 32, so each new interval overwrites the oldest one.
    next = (next + 1) % intervals.size();
}

double FrameRateOverlay::Rate() const {
    double sum = 0;
    for (double seconds : intervals) sum += seconds;
    // Example: 32 intervals of 1/60 s sum to about 0.533 s, giving 60.0; a sum of 0 yields 0.
    return sum > 0 ? intervals.size() / sum : 0.0;
}

SDL_Surface* FrameRateOverlay::NextText() {
    uint64_t now = SDL_GetPerformanceCounter();
    // The first call has no earlier present to measure from, so it only stores the timestamp.
    if (lastPresent != 0)
        RecordInterval(double(now - lastPresent) / double(SDL_GetPerformanceFrequency()));
    lastPresent = now;
    if (!font)
        return nullptr;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", Rate());
    // The returned surface belongs to the caller, which frees it after drawing.
    return TtfLibrary::Get()->render_utf8_blended(font, text, SDL_Color{255, 255, 0, 255});
}

namespace {

SDL_Rect TextPlace(const SDL_Surface* text, SDL_Rect area, double scale) {
    // The 10-pixel margin and the text size both grow with the scale: at 2.0 a 40x22 text is drawn
    // 80x44 at area.x + 20, area.y + 20.
    return SDL_Rect{area.x + int(10 * scale), area.y + int(10 * scale), int(text->w * scale),
                    int(text->h * scale)};
}

}  // namespace

void FrameRateOverlay::PresentAndDraw(SDL_Renderer* renderer, SDL_Rect area, double scale) {
    SDL_Surface* rendered = NextText();
    if (!rendered)
        return;
    // A texture is made and destroyed on every call; the surface is freed whether or not the
    // texture could be made.
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, rendered);
    if (texture) {
        SDL_Rect where = TextPlace(rendered, area, scale);
        SDL_RenderCopy(renderer, texture, nullptr, &where);
        SDL_DestroyTexture(texture);
    }
    SDL_FreeSurface(rendered);
}

void FrameRateOverlay::PresentAndDraw(SDL_Surface* target, SDL_Rect area, double scale) {
    SDL_Surface* rendered = NextText();
    if (!rendered)
        return;
    SDL_Rect where = TextPlace(rendered, area, scale);
    SDL_BlitScaled(rendered, nullptr, target, &where);
    SDL_FreeSurface(rendered);
}

}  // namespace Vela
