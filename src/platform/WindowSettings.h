// The window's size and scaling decisions, free of SDL so that they can be tested alone,
// and the settings the platform layer keeps itself: "ShowFrameRate" and the window's
// remembered size.
#pragma once

#include <optional>

namespace Vela {

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// Where the picture lies in the window, in window pixels, and the factor it is drawn at.
struct PictureArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int scale = 1;
    bool operator==(const PictureArea&) const = default;
};

// The largest whole factor by which `picture` fits into `area`; 0 when it does not fit
// even once.
int WholeScaleThatFits(WindowSize area, WindowSize picture);

// The picture at the largest whole factor that fits the window (at least 1), centred, with
// the rest of the window left as borders.
PictureArea LetterboxedArea(WindowSize window, WindowSize picture);

// A point of the window mapped back into the picture (floor division, so every window pixel
// of a scaled picture pixel maps to that pixel; points on the borders fall outside).
void WindowPointToPicture(const PictureArea& area, int windowX, int windowY, int* pictureX,
                          int* pictureY);

// The size of the first window on a desktop whose usable area is `usable`:
// - `requestedScale` (> 0) times the picture, reduced to the largest whole factor that fits
//   the usable area when it does not (`*reduced` tells);
// - else the remembered size, kept between the picture's size and the usable area;
// - else the picture at the largest whole factor that fits the usable area comfortably, with
//   room left for the window's frame and the desktop's panels (2 on a 1920 x 1080 desktop).
WindowSize FirstWindowSize(WindowSize picture, WindowSize usable, int requestedScale,
                           std::optional<WindowSize> remembered, bool* reduced = nullptr);

// The boolean "ShowFrameRate" of the settings store (false when absent).
bool ReadShowFrameRateSetting();

// The window size kept in the settings store ("WindowWidth", "WindowHeight"), or nothing
// when absent or not a pair of positive numbers.
std::optional<WindowSize> ReadRememberedWindowSize();
// Keeps a windowed size in the settings store; it reaches the disk with the other settings.
void RememberWindowSize(WindowSize size);

// The factor the first window of this run opens at (the command line's --scale); 0 leaves
// the choice to FirstWindowSize.
void SetRequestedWindowScale(int scale);
int RequestedWindowScale();

// Whether windows present through SDL's accelerated renderer (the command line's
// --accelerated) rather than by copying into the window's own pixels. The renderer scales
// on the GPU where there is one, but loads an OpenGL stack either way, and on a display
// without a GPU it rasterises on the processor.
void SetAcceleratedPresent(bool accelerated);
bool AcceleratedPresent();

}  // namespace Vela
