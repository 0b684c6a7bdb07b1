// Enlarging 32-bit pixels by a whole factor, each pixel repeated into a factor x factor
// square: the scaled present sends changed rectangles of the picture through these.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Vela {

// A block of 32-bit pixels; `pitch` is the distance between rows in bytes.
struct PixelBlock {
    uint32_t* pixels = nullptr;
    size_t pitch = 0;
};
struct ConstPixelBlock {
    const uint32_t* pixels = nullptr;
    size_t pitch = 0;
};

// Writes width x height source pixels as (width * factor) x (height * factor) target
// pixels. Factors 2 and 3 take vector kernels; others, and factor 1, a plain copy loop.
void ScalePixels(ConstPixelBlock source, PixelBlock target, int width, int height, int factor);

// The same by the plain loop alone (a pixel at a time), for comparison.
void ScalePixelsPlain(ConstPixelBlock source, PixelBlock target, int width, int height, int factor);

}  // namespace Vela
