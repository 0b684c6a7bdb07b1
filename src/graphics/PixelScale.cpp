// Whole-factor pixel replication. A target row is built once from its source row, with
// 16-byte loads and stores where the factor is 2 or 3, and copied for the other rows of
// its square.
#include "graphics/PixelScale.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

namespace Vela {

namespace {

uint32_t* RowOf(PixelBlock block, int y) {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<unsigned char*>(block.pixels) +
                                       size_t(y) * block.pitch);
}

const uint32_t* RowOf(ConstPixelBlock block, int y) {
    return reinterpret_cast<const uint32_t*>(reinterpret_cast<const unsigned char*>(block.pixels) +
                                             size_t(y) * block.pitch);
}

void WidenRowPlain(const uint32_t* source, uint32_t* target, int width, int factor) {
    for (int x = 0; x < width; ++x) target = std::fill_n(target, factor, source[x]);
}

// a b c d -> a a b b c c d d
void WidenRow2(const uint32_t* source, uint32_t* target, int width) {
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + 2 * x),
                         _mm_unpacklo_epi32(four, four));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + 2 * x + 4),
                         _mm_unpackhi_epi32(four, four));
    }
    WidenRowPlain(source + x, target + 2 * x, width - x, 2);
}

// a b c d -> a a a b  b b c c  c d d d
void WidenRow3(const uint32_t* source, uint32_t* target, int width) {
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x));
        auto* out = reinterpret_cast<__m128i*>(target + 3 * x);
        _mm_storeu_si128(out, _mm_shuffle_epi32(four, _MM_SHUFFLE(1, 0, 0, 0)));
        _mm_storeu_si128(out + 1, _mm_shuffle_epi32(four, _MM_SHUFFLE(2, 2, 1, 1)));
        _mm_storeu_si128(out + 2, _mm_shuffle_epi32(four, _MM_SHUFFLE(3, 3, 3, 2)));
    }
    WidenRowPlain(source + x, target + 3 * x, width - x, 3);
}

void WidenRow(const uint32_t* source, uint32_t* target, int width, int factor) {
    if (factor == 2)
        WidenRow2(source, target, width);
    else if (factor == 3)
        WidenRow3(source, target, width);
    else if (factor == 1)
        std::memcpy(target, source, size_t(width) * 4);
    else
        WidenRowPlain(source, target, width, factor);
}

}  // namespace

void ScalePixels(ConstPixelBlock source, PixelBlock target, int width, int height, int factor) {
    if (width <= 0 || height <= 0 || factor <= 0)
        return;
    const size_t rowBytes = size_t(width) * size_t(factor) * 4;
    for (int y = 0; y < height; ++y) {
        uint32_t* first = RowOf(target, y * factor);
        WidenRow(RowOf(source, y), first, width, factor);
        for (int copy = 1; copy < factor; ++copy)
            std::memcpy(RowOf(target, y * factor + copy), first, rowBytes);
    }
}

void ScalePixelsPlain(ConstPixelBlock source, PixelBlock target, int width, int height,
                      int factor) {
    if (width <= 0 || height <= 0 || factor <= 0)
        return;
    for (int y = 0; y < height * factor; ++y) {
        const uint32_t* in = RowOf(source, y / factor);
        uint32_t* out = RowOf(target, y);
        for (int x = 0; x < width * factor; ++x) out[x] = in[x / factor];
    }
}

}  // namespace Vela
