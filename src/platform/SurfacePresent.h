// Presenting through the window's own pixels, with no renderer: the picture enlarged by the
// largest whole factor that fits, centred on black, and only the changed rectangles sent to
// the display server. No OpenGL stack is loaded for it.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/WindowSettings.h"

namespace Vela {

struct LinuxWindow;

// The window's pixels, made ready for writing; null when SDL cannot give them. Called first
// for each new window.
SDL_Surface* PrepareWindowSurface(SDL_Window* window);

// Where the picture lies in the window's pixels now.
PictureArea SurfacePictureArea(LinuxWindow* window);

// Draws the whole kept picture with its borders and presents the whole window (a new or
// resized window, an expose). False when the window's pixels cannot be had.
bool PresentWholeSurface(LinuxWindow* window);

// Presents the kept picture's changed bands (picture pixels); the whole window instead when
// its pixels no longer hold the picture.
bool PresentSurfaceBands(LinuxWindow* window, const std::vector<SDL_Rect>& bands);

// Black window pixels with `picture` centred on the picture's area, enlarged by its factor.
void ShowSurfacePicture(LinuxWindow* window, SDL_Surface* picture);

}  // namespace Vela
