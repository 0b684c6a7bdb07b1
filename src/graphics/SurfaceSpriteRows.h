// Row kernels of sprites drawn onto the screen surface in its 0x00RRGGBB format: the
// white and tinted blends and the white and tinted adds. The source is the sprite's
// premultiplied display-format copy with its run-length table at the same offset; the
// runs that draw nothing (transparent for a blend, colourless for an add) are jumped
// over, the rest is drawn eight pixels at a time where the processor has AVX2, four with
// SSE2, and pixel by pixel in the last few of a row. Every path gives the one-pixel
// formulas below exactly, the unseen top byte included.
#pragma once

#include <algorithm>
#include <cstdint>

#include "graphics/PixelRows.h"

namespace Vela {

// The destination kept at weight (256 - a): per channel ((c * keep) + 127) >> 8 in its
// own byte, red and blue sharing one multiply; the top byte comes out 0.
inline uint32_t FadedStandard(uint32_t p, uint32_t keep) {
    uint32_t rb = (((p & 0xFF00FF) * keep + 0x7F007F) >> 8) & 0xFF00FF;
    uint32_t g = (((p & 0xFF00) * keep + 0x7F00) >> 8) & 0xFF00;
    return rb | g;
}

// Saturating per-channel add; the top byte comes out 0.
inline uint32_t AddStandard(uint32_t d, uint32_t r, uint32_t g, uint32_t b) {
    return std::min((d >> 16 & 0xFF) + r, 255u) << 16 | std::min((d >> 8 & 0xFF) + g, 255u) << 8 |
           std::min((d & 0xFF) + b, 255u);
}

// The colour a sprite is drawn under, channels red, green, blue.
struct SpriteTint {
    uint32_t color[3] = {255, 255, 255};
    uint32_t alpha = 255;
    uint32_t scaled[3] = {255, 255, 255};  // alpha * colour / 255

    SpriteTint(uint32_t red, uint32_t green, uint32_t blue, uint32_t tintAlpha);
};

// One kind of row drawing over a whole blit; `runs` is the source's run-length table at
// the same offset as rows.src.
using SpriteRowsKernel = void (*)(const BlitRows& rows, const uint8_t* runs,
                                  const SpriteTint& tint);

struct SurfaceSpriteKernels {
    SpriteRowsKernel blendWhite;   // tint unused
    SpriteRowsKernel blendTinted;  // tint as given, white included
    SpriteRowsKernel addWhite;     // tint unused
    SpriteRowsKernel addTinted;
};

// The widest kernels this processor runs.
const SurfaceSpriteKernels& SurfaceSprites();
// Four pixels at a time (or one by one without SSE2), on any processor.
const SurfaceSpriteKernels& SurfaceSpritesNarrow();
// Eight pixels at a time; null where the processor or the build lacks AVX2.
const SurfaceSpriteKernels* SurfaceSpritesWide();

}  // namespace Vela
