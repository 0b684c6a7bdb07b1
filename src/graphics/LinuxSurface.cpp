// Surface pixels, locking and copying. Presenting is handed to the platform layer.
#include "graphics/LinuxSurface.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <vector>

#include "graphics/PixelRows.h"
#include "graphics/ScreenOutput.h"

// The keyed row copy is a hot loop; let the compiler vectorise it.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("O3")
#endif

namespace Vela {

namespace {

// A short span copy: a plain loop beats a call to memcpy.
inline void CopySpan(uint32_t* __restrict to, const uint32_t* __restrict from, long count) {
    for (long i = 0; i < count; ++i) to[i] = from[i];
}

// The first of the (start, length) pairs in spans[first, last) that ends after x; last
// when none does. A row's spans are sorted and do not overlap, so a binary search finds it.
inline uint32_t FirstSpanEndingAfter(const uint32_t* spans, uint32_t first, uint32_t last, long x) {
    uint32_t low = first / 2, high = last / 2;  // pair indexes
    while (low < high) {
        const uint32_t mid = low + (high - low) / 2;
        if (long(spans[2 * mid]) + long(spans[2 * mid + 1]) <= x)
            low = mid + 1;
        else
            high = mid;
    }
    return 2 * low;
}

}  // namespace

LinuxSurface::LinuxSurface(unsigned w, unsigned h)
    : width(w), height(h), pixels(new uint32_t[size_t(w) * h]()) {}

LinuxSurface* LinuxSurface::Create(unsigned width, unsigned height, bool videoMemory) {
    (void)videoMemory;
    return new LinuxSurface(width, height);
}

int LinuxSurface::Lock(void* rect, DDSURFACEDESC* desc, unsigned long flags, void* event) {
    (void)rect, (void)flags, (void)event;
    desc->redMask = 0x00FF0000;
    desc->greenMask = 0x0000FF00;
    desc->blueMask = 0x000000FF;
    desc->bitsPerPixel = 32;
    desc->pixels = pixels.get();
    desc->pitch = long(BytesPerRow());
    return 0;
}

void LinuxSurface::AttachToWindow(void* newWindow) {
    window = newWindow;
    attached = true;
}

bool LinuxSurface::Contains(const RECT& rect) const {
    return rect.left >= 0 && rect.top >= 0 && rect.left <= rect.right && rect.top <= rect.bottom &&
           rect.right <= long(width) && rect.bottom <= long(height);
}

void LinuxSurface::ReportUnequalRects(const RECT& d, const LinuxSurface* source,
                                      const RECT& s) const {
    std::fprintf(stderr,
                 "Blt destSurface=0x%08" PRIxPTR
                 ", destRect=(%ld,%ld,%ld,%ld) sourceSurface=0x%08" PRIxPTR
                 " sourceRect=(%ld,%ld,%ld,%ld)\n",
                 reinterpret_cast<uintptr_t>(this), d.left, d.top, d.right, d.bottom,
                 reinterpret_cast<uintptr_t>(source), s.left, s.top, s.right, s.bottom);
    std::fprintf(stderr, "  source width=%d height=%d row=%d\n", int(source->width),
                 int(source->height), int(source->width));
    std::fprintf(stderr, "  dest   width=%d height=%d row=%d\n", int(width), int(height),
                 int(width));
}

void LinuxSurface::Blt(const RECT* destRect, LinuxSurface* source, const RECT* srcRect,
                       bool useColorKey) {
    if (!destRect || !source || !srcRect)
        return;
    const RECT& d = *destRect;
    const RECT& s = *srcRect;
    long w = s.right - s.left, h = s.bottom - s.top;
    if (d.right - d.left != w || d.bottom - d.top != h) {
        ReportUnequalRects(d, source, s);
        return;
    }
    // Rectangles outside their surfaces would read or write foreign memory: no copy.
    if (!Contains(d) || !source->Contains(s))
        return;
    if (useColorKey) {
        CopyKeyed(d, source, s);
        return;
    }
    // Within one surface, rows go in the order that reads each before it is overwritten.
    const bool upward = source == this && d.top > s.top;
    PrefetchRows(source->pixels.get() + size_t(s.top) * source->width + s.left,
                 size_t(source->width) * 4, int(h), size_t(w) * 4);
    PrefetchRows(pixels.get() + size_t(d.top) * width + d.left, size_t(width) * 4, int(h),
                 size_t(w) * 4, true);
    for (long i = 0; i < h; ++i) {
        const long row = upward ? h - 1 - i : i;
        const uint32_t* from = source->pixels.get() + size_t(s.top + row) * source->width + s.left;
        uint32_t* to = pixels.get() + size_t(d.top + row) * width + d.left;
        std::memmove(to, from, size_t(w) * 4);
    }
    keyRuns.valid = false;
}

// The key was written to the surface through the colour conversion, so its colour bits
// are 0x..RRGGBB; the top byte is not shown and is not compared.
uint32_t LinuxSurface::SurfaceKey() const {
    return (colorKey & 0xFF) << 16 | (colorKey & 0xFF00) | (colorKey >> 16 & 0xFF);
}

const LinuxSurface::KeyRuns& LinuxSurface::GetKeyRuns() {
    if (keyRuns.valid)
        return keyRuns;
    const uint32_t key = SurfaceKey();
    keyRuns.rowStart.assign(size_t(height) + 1, 0);
    keyRuns.spans.clear();
    for (unsigned row = 0; row < height; ++row) {
        keyRuns.rowStart[row] = uint32_t(keyRuns.spans.size());
        const uint32_t* line = pixels.get() + size_t(row) * width;
        for (unsigned x = 0; x < width;) {
            while (x < width && (line[x] & 0xFFFFFF) == key) ++x;
            unsigned start = x;
            while (x < width && (line[x] & 0xFFFFFF) != key) ++x;
            if (x > start) {
                keyRuns.spans.push_back(start);
                keyRuns.spans.push_back(x - start);
            }
        }
    }
    keyRuns.rowStart[height] = uint32_t(keyRuns.spans.size());
    keyRuns.valid = true;
    return keyRuns;
}

// Copies the spans of the source rectangle that are not the key colour.
void LinuxSurface::CopyKeyed(const RECT& d, LinuxSurface* source, const RECT& s) {
    if (source == this) {
        // Copying within one surface: test pixel by pixel, rows in an order that reads
        // each source row before it is overwritten.
        const uint32_t key = SurfaceKey();
        const long w = s.right - s.left, h = s.bottom - s.top;
        const bool upward = d.top > s.top;
        for (long i = 0; i < h; ++i) {
            const long row = upward ? h - 1 - i : i;
            const uint32_t* from = pixels.get() + size_t(s.top + row) * width + s.left;
            uint32_t* to = pixels.get() + size_t(d.top + row) * width + d.left;
            std::vector<uint32_t> line(from, from + w);
            for (long x = 0; x < w; ++x)
                if ((line[size_t(x)] & 0xFFFFFF) != key)
                    to[x] = line[size_t(x)];
        }
        keyRuns.valid = false;
        return;
    }
    const KeyRuns& runs = source->GetKeyRuns();
    // Locals, so the stores into this surface need not reload the tables after each span.
    const uint32_t* rowStart = runs.rowStart.data();
    const uint32_t* spans = runs.spans.data();
    const uint32_t* sourcePixels = source->pixels.get();
    const size_t sourceWidth = source->width;
    uint32_t* destPixels = pixels.get();
    const size_t destWidth = width;
    const long left = s.left, right = s.right, h = s.bottom - s.top;
    for (long row = 0; row < h; ++row) {
        const size_t sourceRow = size_t(s.top + row);
        const uint32_t* from = sourcePixels + sourceRow * sourceWidth;
        uint32_t* to = destPixels + size_t(d.top + row) * destWidth + d.left;
        // Only the spans that meet the rectangle: a cell of a wide sheet does not walk
        // the spans of the whole sheet row.
        const uint32_t last = rowStart[sourceRow + 1];
        for (uint32_t k = FirstSpanEndingAfter(spans, rowStart[sourceRow], last, left);
             k < last && long(spans[k]) < right; k += 2) {
            long start = std::max<long>(spans[k], left);
            long end = std::min<long>(long(spans[k]) + spans[k + 1], right);
            CopySpan(to + (start - left), from + start, end - start);
        }
    }
    keyRuns.valid = false;
}

void LinuxSurface::CopyToFramebuffer(void* targetWindow, ChangedParts changed) {
    PresentScreenBits(targetWindow, pixels.get(), width, height, true, changed);
}

}  // namespace Vela
