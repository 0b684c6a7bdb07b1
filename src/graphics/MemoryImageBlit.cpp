// MemoryImage fills and blits: the opaque and blended fill, the normal (alpha) blit and
// the additive blit, each walking whole rows through the kernels of PixelRows.
#include "graphics/MemoryImage.h"

#include <algorithm>
#include <optional>

#include "graphics/PixelRows.h"

namespace Vela {

namespace {

// A blit cut to both images, so that a rectangle from an untrusted caller can never
// reach outside either pixel array.
struct BlitArea {
    int destX = 0;
    int destY = 0;
    int srcX = 0;
    int srcY = 0;
    int width = 0;
    int height = 0;
};

BlitArea ClipBlit(const Image& dest, const Image& src, int x, int y, const TRect<int>& srcRect) {
    TRect<int> s = srcRect.Intersection(TRect<int>(0, 0, src.GetWidth(), src.GetHeight()));
    TRect<int> d = TRect<int>(x + s.x - srcRect.x, y + s.y - srcRect.y, s.width, s.height)
                       .Intersection(TRect<int>(0, 0, dest.GetWidth(), dest.GetHeight()));
    BlitArea area;
    area.destX = d.x;
    area.destY = d.y;
    area.srcX = s.x + (d.x - (x + s.x - srcRect.x));
    area.srcY = s.y + (d.y - (y + s.y - srcRect.y));
    area.width = d.width;
    area.height = d.height;
    return area;
}

uint32_t PackedColor(const Color& color) {
    return static_cast<uint32_t>(color.red & 0xFF) | static_cast<uint32_t>(color.green & 0xFF) << 8 |
           static_cast<uint32_t>(color.blue & 0xFF) << 16;
}

} // namespace

void MemoryImage::FillRect(const TRect<int>& rect, const Color& color, int) {
    const TRect<int> r = rect.Intersection(TRect<int>(0, 0, width, height));
    if (r.IsEmpty() || color.alpha <= 0)
        return;
    uint32_t* pixels = GetBits();
    const uint32_t packed = color.ToInt();
    const bool opaque = (packed >> 24) == 255 || color.alpha > 255;
    for (int j = 0; j < r.height; ++j) {
        uint32_t* row = pixels + static_cast<size_t>(r.y + j) * width + r.x;
        if (opaque)
            FillRow(row, r.width, packed);
        else
            BlendFillRow(row, r.width, PackedColor(color), static_cast<uint32_t>(color.alpha));
    }
    BitsChanged();
}

void MemoryImage::Blt(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color,
                      int drawMode) {
    if (drawMode == DRAWMODE_NORMAL)
        NormalBlt(src, x, y, srcRect, color);
    else if (drawMode == DRAWMODE_ADDITIVE)
        AdditiveBlt(src, x, y, srcRect, color);
}

void MemoryImage::NormalBlt(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color) {
    const uint32_t* srcPixels = SourcePixels(src);
    if (srcPixels == nullptr)
        return;
    const BlitArea area = ClipBlit(*this, *src, x, y, srcRect);
    if (area.width <= 0 || area.height <= 0)
        return;
    uint32_t* pixels = GetBits();
    const bool white = color == Color::White;
    std::optional<ColorModulation> modulation;
    if (!white)
        modulation.emplace(color.red, color.green, color.blue, color.alpha);
    // White blits walk the source's runs: its run-length table is kept until it changes.
    const uint8_t* runs = white ? static_cast<MemoryImage*>(src)->GetRLAlphaData() : nullptr;
    for (int j = 0; j < area.height; ++j) {
        const size_t srcOffset = static_cast<size_t>(area.srcY + j) * src->GetWidth() + area.srcX;
        uint32_t* d = pixels + static_cast<size_t>(area.destY + j) * width + area.destX;
        if (runs != nullptr)
            BlendRowByRuns(d, srcPixels + srcOffset, runs + srcOffset, area.width);
        else if (white)
            BlendRow(d, srcPixels + srcOffset, area.width);
        else
            BlendRowColored(d, srcPixels + srcOffset, area.width, *modulation);
    }
    BitsChanged();
}

void MemoryImage::AdditiveBlt(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color) {
    const uint32_t* srcPixels = SourcePixels(src);
    if (srcPixels == nullptr)
        return;
    const BlitArea area = ClipBlit(*this, *src, x, y, srcRect);
    if (area.width <= 0 || area.height <= 0)
        return;
    uint32_t* pixels = GetBits();
    const bool white = color == Color::White;
    std::optional<ColorModulation> modulation;
    if (!white)
        modulation.emplace(color.red, color.green, color.blue, color.alpha);
    for (int j = 0; j < area.height; ++j) {
        uint32_t* d = pixels + static_cast<size_t>(area.destY + j) * width + area.destX;
        const uint32_t* s = srcPixels + static_cast<size_t>(area.srcY + j) * src->GetWidth() + area.srcX;
        if (white)
            AddRow(d, s, area.width);
        else
            AddRowColored(d, s, area.width, *modulation);
    }
    BitsChanged();
}

} // namespace Vela
