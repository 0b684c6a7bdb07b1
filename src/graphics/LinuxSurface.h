// The screen surface's pixel store: width x height words 0x00RRGGBB in ordinary memory,
// with locking, rectangle copies (optionally colour-keyed) and presentation in a window.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/ScreenOutput.h"

namespace Vela {

// What a surface lock reports. `size` is set to 28 by the caller before the call.
struct DDSURFACEDESC {
    unsigned long size = 0;
    uint32_t redMask = 0;
    uint32_t greenMask = 0;
    uint32_t blueMask = 0;
    int bitsPerPixel = 0;
    void* pixels = nullptr;
    long pitch = 0;  // bytes per row
};

// right and bottom are exclusive.
struct RECT {
    long left = 0;
    long top = 0;
    long right = 0;
    long bottom = 0;
};

class LinuxSurface {
public:
    // A new surface, every pixel 0 (black). The flag is not used.
    static LinuxSurface* Create(unsigned width, unsigned height, bool videoMemory);

    // Fills `desc` with the 32-bit format, the pixels and the pitch. Returns 0.
    int Lock(void* rect, DDSURFACEDESC* desc, unsigned long flags, void* event);
    void Unlock(void* rect) { (void)rect; }
    // Frees the surface and its pixels.
    void Release() { delete this; }

    unsigned BytesPerRow() const { return width * 4; }
    int BitsPerPixel() const { return 32; }
    void AttachToWindow(void* newWindow);
    // The transparent colour, in memory format (0xAABBGGRR).
    void SetColorKey(unsigned long key) {
        colorKey = static_cast<uint32_t>(key);
        keyRuns.valid = false;
    }

    // Copies srcRect of source to destRect of this surface. The rectangles must be of
    // equal size (otherwise three diagnostic lines and no copy) and inside their surfaces.
    // With the key, source pixels of the key colour are skipped.
    void Blt(const RECT* destRect, LinuxSurface* source, const RECT* srcRect, bool useColorKey);
    // Presents the pixels in the window given.
    void CopyToFramebuffer(void* targetWindow, ChangedParts changed = nullptr);

    // Writable pixels: every caller may change them, so the key runs are dropped.
    uint32_t* Pixels() {
        keyRuns.valid = false;
        return pixels.get();
    }
    const uint32_t* Pixels() const { return pixels.get(); }

    unsigned width = 0;
    unsigned height = 0;
    uint32_t colorKey = 0;
    bool attached = false;
    void* window = nullptr;

private:
    // Per row, the spans of pixels that are not the key colour: a keyed copy then copies
    // spans instead of testing every pixel. Built on the first keyed copy from this surface.
    struct KeyRuns {
        bool valid = false;
        std::vector<uint32_t> rowStart;  // height + 1 indexes into spans
        std::vector<uint32_t> spans;     // start, length pairs
    };

    LinuxSurface(unsigned w, unsigned h);
    ~LinuxSurface() = default;
    bool Contains(const RECT& rect) const;
    void ReportUnequalRects(const RECT& destRect, const LinuxSurface* source,
                            const RECT& srcRect) const;
    uint32_t SurfaceKey() const;
    const KeyRuns& GetKeyRuns();
    void CopyKeyed(const RECT& destRect, LinuxSurface* source, const RECT& srcRect);

    std::unique_ptr<uint32_t[]> pixels;
    KeyRuns keyRuns;
};

}  // namespace Vela
