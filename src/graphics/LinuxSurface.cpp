// Surface pixels, locking and copying. Presenting is handed to the platform layer.
#include "graphics/LinuxSurface.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "platform/Platform.h"

namespace Vela {

LinuxSurface::LinuxSurface(unsigned w, unsigned h)
    : pixels(new uint32_t[size_t(w) * h]()), width(w), height(h) {}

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
                 "Blt destSurface=0x%08" PRIxPTR ", destRect=(%ld,%ld,%ld,%ld) sourceSurface=0x%08" PRIxPTR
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
    if (!destRect || !source || !srcRect) return;
    const RECT& d = *destRect;
    const RECT& s = *srcRect;
    long w = s.right - s.left, h = s.bottom - s.top;
    if (d.right - d.left != w || d.bottom - d.top != h) {
        ReportUnequalRects(d, source, s);
        return;
    }
    // Rectangles outside their surfaces would read or write foreign memory: no copy.
    if (!Contains(d) || !source->Contains(s)) return;
    // The key was written to the surface through the colour conversion, so its colour
    // bits are 0x..RRGGBB; the top byte is not shown and is not compared.
    uint32_t key = source->colorKey;
    uint32_t surfaceKey = (key & 0xFF) << 16 | (key & 0xFF00) | (key >> 16 & 0xFF);
    for (long row = 0; row < h; ++row) {
        const uint32_t* from = source->pixels.get() + size_t(s.top + row) * source->width + s.left;
        uint32_t* to = pixels.get() + size_t(d.top + row) * width + d.left;
        if (!useColorKey) {
            std::memmove(to, from, size_t(w) * 4);
            continue;
        }
        for (long i = 0; i < w; ++i)
            if ((from[i] & 0xFFFFFF) != surfaceKey) to[i] = from[i];
    }
}

void LinuxSurface::CopyToFramebuffer(void* targetWindow) {
    LinuxCopyBitsToScreen(targetWindow, pixels.get(), width, height, true);
}

} // namespace Vela
