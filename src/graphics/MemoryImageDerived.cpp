// MemoryImage derived data: the premultiplied display-format copy and the two
// run-length tables, built on first request and dropped by BitsChanged.
#include "graphics/MemoryImage.h"

#include <algorithm>

namespace Vela {

namespace {

// Premultiplies, then scales into the mask, with the product taken in 64 bits. Channel 255 at
// alpha 255 with mask 0xFF0000 gives 65025 >> 8 = 254, then 254 * 0xFF0000 >> 8 masked to
// 0xFD0000, so red is 253.
uint32_t ScaleIntoMask(uint32_t channel, uint32_t alpha, uint32_t mask) {
    const uint64_t premultiplied = (channel * alpha) >> 8;
    return static_cast<uint32_t>((premultiplied * mask) >> 8) & mask;
}

// Fills one byte per pixel with the length of the rest of its run of equal class within
// its row, capped at 255.
template <typename ClassOf>
std::unique_ptr<uint8_t[]> BuildRunLengths(const uint32_t* pixels, int width, int height,
                                           ClassOf classOf) {
    std::unique_ptr<uint8_t[]> runs(new uint8_t[static_cast<size_t>(width) * height]);
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels + static_cast<size_t>(y) * width;
        uint8_t* out = runs.get() + static_cast<size_t>(y) * width;
        int length = 0;
        // Walks each row right to left, so a pixel's count covers itself and the pixels after it:
        // classes A A A B give 3 2 1 1. Runs never cross rows, and a stored 255 means at least
        // that many.
        for (int x = width - 1; x >= 0; --x) {
            length = (x < width - 1 && classOf(row[x]) == classOf(row[x + 1])) ? length + 1 : 1;
            out[x] = static_cast<uint8_t>(std::min(length, 255));
        }
    }
    return runs;
}

// Class 0 is transparent, 1 is opaque and 2 is partly transparent.
int AlphaClass(uint32_t pixel) {
    const uint32_t a = pixel >> 24;
    return a == 0 ? 0 : (a == 255 ? 1 : 2);
}

// Only the colour bits count; the alpha byte is ignored.
int ColorClass(uint32_t pixel) {
    return (pixel & 0xFFFFFF) != 0 ? 1 : 0;
}

}  // namespace

void MemoryImage::DropStaleNativeData() {
    // exchange clears the flag in the same step that reads it, so a mark from another thread is
    // never lost between test and clear. The alpha run-length table is kept.
    if (nativeDataStale.exchange(false, std::memory_order_relaxed))
        DeleteNativeData();
}

uint32_t* MemoryImage::GetNativeAlphaData(int depth, uint32_t redMask, uint32_t greenMask,
                                          uint32_t blueMask) {
    CommitBits();
    DropStaleNativeData();
    // Cached data are returned whatever depth and masks are asked for. Only BitsChanged,
    // DeleteNativeData or a stale mark leads to a rebuild in a new format.
    if (nativeAlphaData)
        return nativeAlphaData.get();
    if (depth != 16 && depth != 32)
        return nullptr;
    const uint32_t* pixels = GetBits();
    if (pixels == nullptr)
        return nullptr;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    nativeAlphaData.reset(new uint32_t[count]);
    nativeIsStandard =
        depth == 32 && redMask == 0xFF0000 && greenMask == 0xFF00 && blueMask == 0xFF;
    drawingDataBuilt.fetch_add(1, std::memory_order_relaxed);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t p = pixels[i];
        const uint32_t a = p >> 24;
        nativeAlphaData[i] = ScaleIntoMask(p & 0xFF, a, redMask) |
                             ScaleIntoMask((p >> 8) & 0xFF, a, greenMask) |
                             ScaleIntoMask((p >> 16) & 0xFF, a, blueMask) | a << 24;
    }
    return nativeAlphaData.get();
}

uint8_t* MemoryImage::GetRLAlphaData() {
    if (rlAlphaData)
        return rlAlphaData.get();
    const uint32_t* pixels = GetBits();
    if (pixels == nullptr)
        return nullptr;
    rlAlphaData = BuildRunLengths(pixels, width, height, AlphaClass);
    drawingDataBuilt.fetch_add(1, std::memory_order_relaxed);
    return rlAlphaData.get();
}

uint8_t* MemoryImage::GetRLAdditiveData(int depth, uint32_t redMask, uint32_t greenMask,
                                        uint32_t blueMask) {
    // The additive table is built from the display-format copy, so it is dropped with that copy
    // when stale. It is then rebuilt through GetNativeAlphaData, which may return cached data.
    DropStaleNativeData();
    if (rlAdditiveData)
        return rlAdditiveData.get();
    const uint32_t* native = GetNativeAlphaData(depth, redMask, greenMask, blueMask);
    if (native == nullptr)
        return nullptr;
    rlAdditiveData = BuildRunLengths(native, width, height, ColorClass);
    drawingDataBuilt.fetch_add(1, std::memory_order_relaxed);
    return rlAdditiveData.get();
}

}  // namespace Vela
