// The seam between the screen surface and the window that shows it: the platform installs
// the function that presents a frame; without one, presenting does nothing.
#pragma once

namespace Vela {

// Presents width x height pixels in `window`. Native pixels are 0x00RRGGBB; others are
// 0xAABBGGRR and are converted first.
using ScreenPresentFunction = void (*)(void* window, const unsigned* pixels, unsigned width,
                                       unsigned height, bool isNative);

// Installs the present function; null removes it.
void InstallScreenOutput(ScreenPresentFunction present);
// Presents through the installed function.
void PresentScreenBits(void* window, const unsigned* pixels, unsigned width, unsigned height,
                       bool isNative);

}  // namespace Vela
