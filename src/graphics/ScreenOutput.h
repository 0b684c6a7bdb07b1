// The seam between the screen surface and the window that shows it: the platform installs
// the function that presents a frame; without one, presenting does nothing.
#pragma once

#include <vector>

#include "graphics/Rect.h"

namespace Vela {

// The parts of a picture that can differ from the picture presented before it, or null
// when any part can.
using ChangedParts = const std::vector<TRect<int>>*;

// Presents width x height pixels in `window`. Native pixels are 0x00RRGGBB; others are
// 0xAABBGGRR and are converted first.
using ScreenPresentFunction = void (*)(void* window, const unsigned* pixels, unsigned width,
                                       unsigned height, bool isNative, ChangedParts changed);

// Installs the present function; null removes it.
void InstallScreenOutput(ScreenPresentFunction present);
// Presents through the installed function.
void PresentScreenBits(void* window, const unsigned* pixels, unsigned width, unsigned height,
                       bool isNative, ChangedParts changed = nullptr);

}  // namespace Vela
