// DDImage's pixel loops on the surface: fills, the copy paths, the run-length blends,
// lines and the rotated blit, each with the display's channel arithmetic.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "graphics/DDImage.h"
#include "graphics/DDInterface.h"
#include "graphics/LinuxSurface.h"
#include "graphics/PixelRows.h"
#include "graphics/SurfaceSpriteRows.h"

// These loops are the reason the surface exists; let the compiler vectorise them.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("O3")
#endif

namespace Vela {

namespace {

// The display's channels, as the loops use them.
struct Channels {
    uint32_t mask[3];
    int shift[3];
    int bits[3];
    const int* add[3];
    bool standard;  // 0x00RRGGBB: the byte-wise fast paths apply

    explicit Channels(const DDInterface& f)
        : mask{f.redMask, f.greenMask, f.blueMask},
          shift{f.redShift, f.greenShift, f.blueShift},
          bits{f.redBits, f.greenBits, f.blueBits},
          add{f.redAddTable.data(), f.greenAddTable.data(), f.blueAddTable.data()},
          standard(f.redMask == 0xFF0000 && f.greenMask == 0xFF00 && f.blueMask == 0xFF) {}
};

int ColorChannel(const Color& color, int c) {
    return c == 0 ? color.red : c == 1 ? color.green : color.blue;
}

// The value a fill writes for one 8-bit channel: ((mask / 2) + mask * c) >> 8 & mask.
uint32_t FillValue(const Channels& ch, const Color& color) {
    uint32_t value = 0;
    for (int c = 0; c < 3; ++c) {
        uint64_t m = ch.mask[c];
        value |= uint32_t(((m / 2 + m * uint64_t(ColorChannel(color, c))) >> 8) & m);
    }
    return value;
}

// The premultiplied colour of a translucent fill.
uint32_t PremultipliedFill(const Channels& ch, const Color& color) {
    uint32_t value = 0;
    uint64_t a = uint64_t(color.alpha);
    for (int c = 0; c < 3; ++c) {
        uint64_t m = ch.mask[c];
        uint64_t premultiplied = (a * uint64_t(ColorChannel(color, c)) + 128) >> 8;
        value |= uint32_t(((m / 2 + m * premultiplied) >> 8) & m);
    }
    return value;
}

// The same for any channel masks.
inline uint32_t Faded(const Channels& ch, uint32_t p, uint32_t keep) {
    if (ch.standard)
        return FadedStandard(p, keep);
    uint32_t value = 0;
    for (int c = 0; c < 3; ++c) {
        uint64_t m = ch.mask[c];
        value |= uint32_t(((m / 2 + (p & m) * uint64_t(keep)) >> 8) & m);
    }
    return value;
}

// Per channel add-table[(a) + (b)] of two values already shifted down.
inline uint32_t AddedChannels(const Channels& ch, uint32_t p, const uint32_t addend[3]) {
    uint32_t value = 0;
    for (int c = 0; c < 3; ++c) {
        uint32_t dest = (p & ch.mask[c]) >> ch.shift[c];
        value |= uint32_t(ch.add[c][dest + addend[c]]) << ch.shift[c];
    }
    return value;
}

// The surface pixels of a rectangle, row by row.
uint32_t* RowAt(LinuxSurface* surface, int x, int y) {
    return surface->Pixels() + size_t(y) * surface->width + size_t(x);
}

void BlendRowWhite(const Channels& ch, uint32_t* __restrict d, const uint32_t* __restrict n,
                   int count) {
    for (int k = 0; k < count; ++k) d[k] = n[k] + Faded(ch, d[k], 256 - (n[k] >> 24));
}

// Opaque runs of a sprite are short: a plain loop beats a call to memcpy.
void CopyRun(uint32_t* __restrict d, const uint32_t* __restrict n, int count) {
    for (int k = 0; k < count; ++k) d[k] = n[k];
}

void FadeRow(const Channels& ch, uint32_t* __restrict d, int count, uint32_t premultiplied,
             uint32_t keep) {
    if (ch.standard) {
        for (int i = 0; i < count; ++i) d[i] = premultiplied + FadedStandard(d[i], keep);
        return;
    }
    for (int i = 0; i < count; ++i) d[i] = premultiplied + Faded(ch, d[i], keep);
}

// Coloured blend of one pixel: (((ca * cc / 255) * (n & mask) + (P & mask) * (256 - ca * a / 255)
// + mask / 2) >> 8) & mask per channel.
uint32_t ColoredBlend(const Channels& ch, uint32_t p, uint32_t n, const uint32_t scaled[3],
                      uint32_t keep) {
    uint32_t value = 0;
    for (int c = 0; c < 3; ++c) {
        uint64_t m = ch.mask[c];
        uint64_t sum = uint64_t(scaled[c]) * (n & m) + uint64_t(p & m) * keep + m / 2;
        value |= uint32_t((sum >> 8) & m);
    }
    return value;
}

// Opaque run under an opaque colour: (mask / 2 + cc * (n & mask)) >> 8 & mask per channel.
uint32_t Tinted(const Channels& ch, uint32_t n, const Color& color) {
    uint32_t value = 0;
    for (int c = 0; c < 3; ++c) {
        uint64_t m = ch.mask[c];
        value |= uint32_t(((m / 2 + uint64_t(ColorChannel(color, c)) * (n & m)) >> 8) & m);
    }
    return value;
}

// A sprite's part drawn at (x, y) of the surface by one of the 0x00RRGGBB row kernels.
void DrawSpriteRows(SpriteRowsKernel kernel, LinuxSurface* surface, int x, int y,
                    const MemoryImage& source, const uint32_t* native, const uint8_t* runs,
                    const TRect<int>& srcRect, const Color& color) {
    const size_t offset = size_t(srcRect.y) * source.width + size_t(srcRect.x);
    const BlitRows rows{RowAt(surface, x, y), int(surface->width), native + offset,
                        source.width,         srcRect.width,       srcRect.height};
    // The rows under the sprite were most often just drawn; its own rows were not.
    PrefetchRows(rows.src, size_t(rows.srcStride) * 4, rows.height, size_t(rows.width) * 4);
    PrefetchRows(runs + offset, size_t(rows.srcStride), rows.height, size_t(rows.width));
    kernel(rows, runs + offset, SpriteTint(color.red, color.green, color.blue, color.alpha));
}

// The source of a surface blit as a memory image with its pixels present, or null. A
// screen image whose surface holds its pixels is not read back for it: the copy path
// takes the surface, and the other paths read the pixels back when they need them.
MemoryImage* BlitSource(Image* src) {
    auto* source = dynamic_cast<MemoryImage*>(src);
    if (!source)
        return nullptr;
    source->CommitBits();
    if (auto* screenImage = dynamic_cast<DDImage*>(source); screenImage && screenImage->surface)
        return source;
    // An image whose pixels are in its file only is drawn from its drawing data.
    return source->PixelsInFileOnly() || source->GetBits() ? source : nullptr;
}

}  // namespace

void DDImage::NormalFillRect(const TRect<int>& rect, const Color& color) {
    if (surfaceOnly || !GetSurface())
        return;
    Channels ch(*ddInterface);
    const int x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    if (color.alpha == 255) {
        const uint32_t value = FillValue(ch, color);
        FillRows(RowAt(surface, x, y), int(surface->width), w, h, value);
        return;
    }
    const uint32_t premultiplied = PremultipliedFill(ch, color);
    const uint32_t keep = uint32_t(256 - color.alpha);
    for (int j = 0; j < h; ++j) FadeRow(ch, RowAt(surface, x, y + j), w, premultiplied, keep);
}

void DDImage::AdditiveFillRect(const TRect<int>& rect, const Color& color) {
    if (surfaceOnly || !GetSurface())
        return;
    Channels ch(*ddInterface);
    uint32_t addend[3];
    for (int c = 0; c < 3; ++c) addend[c] = uint32_t(ColorChannel(color, c)) >> (8 - ch.bits[c]);
    const int x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    for (int j = 0; j < h; ++j) {
        uint32_t* d = RowAt(surface, x, y + j);
        if (ch.standard) {
            for (int i = 0; i < w; ++i) d[i] = AddStandard(d[i], addend[0], addend[1], addend[2]);
        } else {
            for (int i = 0; i < w; ++i) d[i] = AddedChannels(ch, d[i], addend);
        }
    }
}

void DDImage::NormalBlt(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color) {
    MemoryImage* source = BlitSource(src);
    if (!source || !ddInterface)
        return;
    auto* ddSource = dynamic_cast<DDImage*>(source);
    const bool white = color == Color::White;
    if (!source->hasAlpha && white && ddSource && (wantVideoMemory || !ddSource->wantVideoMemory)) {
        LinuxSurface* from = ddSource->GetSurface();
        if (from && GetSurface()) {
            RECT to{x, y, x + srcRect.width, y + srcRect.height};
            RECT part{srcRect.x, srcRect.y, srcRect.x + srcRect.width, srcRect.y + srcRect.height};
            surface->Blt(&to, from, &part, ddSource->hasTrans);
            return;
        }
    }
    if (surfaceOnly || !GetSurface())
        return;
    const DDInterface& f = *ddInterface;
    const uint32_t* native =
        source->GetNativeAlphaData(f.colorDepth, f.redMask, f.greenMask, f.blueMask);
    if (!native)
        return;
    const int sw = source->width, sx = srcRect.x, sy = srcRect.y, w = srcRect.width,
              h = srcRect.height;
    if (!source->hasAlpha && white) {
        // Plain copy; with holes, only the pixels that show.
        const bool holes = source->hasTrans;
        for (int j = 0; j < h; ++j) {
            const uint32_t* __restrict n = native + size_t(sy + j) * sw + sx;
            uint32_t* __restrict d = RowAt(surface, x, y + j);
            if (!holes) {
                std::memcpy(d, n, size_t(w) * 4);
                continue;
            }
            for (int i = 0; i < w; ++i) d[i] = (n[i] >> 24) ? n[i] : d[i];
        }
        return;
    }
    const uint8_t* runs = source->GetRLAlphaData();
    if (!runs)
        return;
    Channels ch(f);
    if (ch.standard) {
        const SurfaceSpriteKernels& kernels = SurfaceSprites();
        DrawSpriteRows(white ? kernels.blendWhite : kernels.blendTinted, surface, x, y, *source,
                       native, runs, srcRect, color);
        return;
    }
    uint32_t scaled[3];
    for (int c = 0; c < 3; ++c) scaled[c] = uint32_t(color.alpha * ColorChannel(color, c) / 255);
    const bool opaqueColor = color.alpha == 255;
    for (int j = 0; j < h; ++j) {
        const size_t rowStart = size_t(sy + j) * sw + sx;
        const uint32_t* n = native + rowStart;
        const uint8_t* r = runs + rowStart;
        uint32_t* d = RowAt(surface, x, y + j);
        for (int i = 0; i < w;) {
            const int run = std::min(int(r[i]), w - i);
            uint32_t a = n[i] >> 24;
            if (a == 0) {
                // transparent: nothing to draw
            } else if (white && a == 255) {
                CopyRun(d + i, n + i, run);
            } else if (white) {
                BlendRowWhite(ch, d + i, n + i, run);
            } else if (a == 255 && opaqueColor) {
                for (int k = i; k < i + run; ++k) d[k] = Tinted(ch, n[k], color);
            } else {
                for (int k = i; k < i + run; ++k) {
                    uint32_t keep = 256 - uint32_t(color.alpha) * (n[k] >> 24) / 255;
                    d[k] = ColoredBlend(ch, d[k], n[k], scaled, keep);
                }
            }
            i += run;
        }
    }
}

void DDImage::AdditiveBlt(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color) {
    if (surfaceOnly)
        return;
    MemoryImage* source = BlitSource(src);
    if (!source || !ddInterface || !GetSurface())
        return;
    const DDInterface& f = *ddInterface;
    const uint32_t* native =
        source->GetNativeAlphaData(f.colorDepth, f.redMask, f.greenMask, f.blueMask);
    const uint8_t* runs =
        source->GetRLAdditiveData(f.colorDepth, f.redMask, f.greenMask, f.blueMask);
    if (!native || !runs)
        return;
    Channels ch(f);
    const bool white = color == Color::White;
    const int sw = source->width, sx = srcRect.x, sy = srcRect.y, w = srcRect.width,
              h = srcRect.height;
    if (ch.standard) {
        const SurfaceSpriteKernels& kernels = SurfaceSprites();
        DrawSpriteRows(white ? kernels.addWhite : kernels.addTinted, surface, x, y, *source, native,
                       runs, srcRect, color);
        return;
    }
    uint32_t scaled[3];
    for (int c = 0; c < 3; ++c) scaled[c] = uint32_t(color.alpha * ColorChannel(color, c) / 255);
    for (int j = 0; j < h; ++j) {
        const size_t rowStart = size_t(sy + j) * sw + sx;
        const uint32_t* n = native + rowStart;
        const uint8_t* r = runs + rowStart;
        uint32_t* d = RowAt(surface, x, y + j);
        for (int i = 0; i < w;) {
            const int run = std::min(int(r[i]), w - i);
            if ((n[i] & 0xFFFFFF) == 0) {
                // no colour to add
            } else {
                for (int k = i; k < i + run; ++k) {
                    uint32_t addend[3];
                    for (int c = 0; c < 3; ++c) {
                        uint32_t sc = (n[k] & ch.mask[c]) >> ch.shift[c];
                        addend[c] = white ? sc : scaled[c] * sc / 256;
                    }
                    d[k] = AddedChannels(ch, d[k], addend);
                }
            }
            i += run;
        }
    }
}

namespace {

// Bresenham along the major axis, both end points drawn; `plot` receives each pixel.
template <typename Plot>
void WalkLine(int x1, int y1, int x2, int y2, Plot plot) {
    const bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
    if (steep) {
        std::swap(x1, y1);
        std::swap(x2, y2);
    }
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int dx = x2 - x1, dy = std::abs(y2 - y1), step = y2 > y1 ? 1 : -1;
    int error = 2 * dy - dx;
    for (int major = x1, minor = y1; major <= x2; ++major) {
        steep ? plot(minor, major) : plot(major, minor);
        if (error > 0) {
            minor += step;
            error -= 2 * dx;
        }
        error += 2 * dy;
    }
}

}  // namespace

void DDImage::NormalDrawLine(double x1, double y1, double x2, double y2, const Color& color) {
    if (surfaceOnly || !GetSurface())
        return;
    Channels ch(*ddInterface);
    const uint32_t value = color.alpha == 255 ? FillValue(ch, color) : PremultipliedFill(ch, color);
    const uint32_t keep = uint32_t(256 - color.alpha);
    const bool opaque = color.alpha == 255;
    WalkLine(int(x1), int(y1), int(x2), int(y2), [&](int px, int py) {
        uint32_t* d = RowAt(surface, px, py);
        *d = opaque ? value : value + Faded(ch, *d, keep);
    });
}

void DDImage::AdditiveDrawLine(double x1, double y1, double x2, double y2, const Color& color) {
    if (surfaceOnly || !GetSurface())
        return;
    Channels ch(*ddInterface);
    uint32_t addend[3];
    for (int c = 0; c < 3; ++c) addend[c] = uint32_t(ColorChannel(color, c)) >> (8 - ch.bits[c]);
    WalkLine(int(x1), int(y1), int(x2), int(y2), [&](int px, int py) {
        uint32_t* d = RowAt(surface, px, py);
        *d = AddedChannels(ch, *d, addend);
    });
}

void DDImage::BltRotated(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color,
                         int drawMode, double angle, int centerX, int centerY) {
    (void)drawMode;
    if (surfaceOnly || !(color == Color::White))
        return;
    MemoryImage* source = BlitSource(src);
    if (!source || !ddInterface || !GetSurface())
        return;
    CommitBits();
    const uint32_t* pixels = source->GetBits();
    if (!pixels)
        return;
    const int sw = source->width, sh = source->height;
    const double cosA = std::cos(angle), sinA = std::sin(angle);
    Channels ch(*ddInterface);
    for (int j = 0; j < srcRect.height; ++j) {
        const double py = srcRect.y + j - centerY;
        uint32_t* d = RowAt(surface, x, y + j);
        for (int i = 0; i < srcRect.width; ++i) {
            // Each pixel's sample is worked out from its own place in the box, so that a part
            // of the box drawn alone gets the same pixels as the whole.
            const double px = srcRect.x + i - centerX;
            const int64_t sx = int64_t((cosA * px - sinA * py + centerX + 0.5) * 65536);
            const int64_t sy = int64_t((cosA * py + sinA * px + centerY + 0.5) * 65536);
            // Sample positions are pixel centres: the 2 x 2 neighbourhood starts half a pixel
            // up-left.
            const int64_t fx = sx - 32768, fy = sy - 32768;
            const int64_t col = fx >> 16, row = fy >> 16;
            if (col < 0 || row < 0 || col + 1 >= sw || row + 1 >= sh)
                continue;
            const uint32_t u = uint32_t(fx & 0xFFFF) >> 8, v = uint32_t(fy & 0xFFFF) >> 8;
            const uint32_t* s0 = pixels + size_t(row) * sw + size_t(col);
            const uint32_t* quad[4] = {s0, s0 + 1, s0 + sw, s0 + sw + 1};
            const uint32_t weight[4] = {(256 - u) * (256 - v), u * (256 - v), (256 - u) * v, u * v};
            uint32_t w[4], total = 0;
            for (int k = 0; k < 4; ++k) {
                w[k] = (weight[k] >> 8) * (*quad[k] >> 24) / 255;
                total += w[k];
            }
            if (total == 0)
                continue;
            if (total > 256)
                total = 256;
            uint32_t out = 0;
            for (int c = 0; c < 3; ++c) {
                // Memory pixels are 0xAABBGGRR: red is byte 0.
                uint32_t sum = 0;
                for (int k = 0; k < 4; ++k) sum += ((*quad[k] >> (8 * c)) & 0xFF) * w[k];
                uint64_t m = ch.mask[c];
                uint32_t sourcePart = uint32_t(((uint64_t(sum / 256) * m) / 255) & m);
                uint32_t destPart = uint32_t((uint64_t(d[i] & m) * (256 - total) / 256) & m);
                out |= (sourcePart + destPart) & uint32_t(m);
            }
            d[i] = out;
        }
    }
    DropBitsAfterSurfaceDraw();
}

}  // namespace Vela
