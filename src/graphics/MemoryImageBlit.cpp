// MemoryImage fills and blits: the opaque and blended fill, the normal (alpha) blit and
// the additive blit, each walking whole rows through the kernels of PixelRows.
#include "graphics/MemoryImage.h"

#include <algorithm>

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
    return static_cast<uint32_t>(color.red & 0xFF) |
           static_cast<uint32_t>(color.green & 0xFF) << 8 |
           static_cast<uint32_t>(color.blue & 0xFF) << 16;
}

}  // namespace

void MemoryImage::FillRect(const TRect<int>& rect, const Color& color, int) {
    const TRect<int> r = rect.Intersection(TRect<int>(0, 0, width, height));
    if (r.IsEmpty() || color.alpha <= 0)
        return;
    uint32_t* pixels = GetBits();  // null for an image that may not be drawn into pixel by pixel
    if (pixels == nullptr)
        return;
    uint32_t* first = pixels + static_cast<size_t>(r.y) * width + r.x;
    const uint32_t packed = color.ToInt();
    if ((packed >> 24) == 255 || color.alpha > 255)
        FillRows(first, width, r.width, r.height, packed);
    else
        BlendFillRows(first, width, r.width, r.height, PackedColor(color),
                      static_cast<uint32_t>(color.alpha));
    BitsChanged();
}

void MemoryImage::Blt(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color,
                      int drawMode) {
    if (drawMode == DRAWMODE_NORMAL)
        NormalBlt(src, x, y, srcRect, color);
    else if (drawMode == DRAWMODE_ADDITIVE)
        AdditiveBlt(src, x, y, srcRect, color);
}

bool MemoryImage::PrepareBlit(Image* src, int x, int y, const TRect<int>& srcRect, BlitRows& rows,
                              size_t& srcOffset) {
    const uint32_t* srcPixels = SourcePixels(src);
    if (srcPixels == nullptr)
        return false;
    const BlitArea area = ClipBlit(*this, *src, x, y, srcRect);
    if (area.width <= 0 || area.height <= 0)
        return false;
    uint32_t* pixels = GetBits();  // null for an image that may not be drawn into pixel by pixel
    if (pixels == nullptr)
        return false;
    srcOffset = static_cast<size_t>(area.srcY) * src->GetWidth() + area.srcX;
    rows.dest = pixels + static_cast<size_t>(area.destY) * width + area.destX;
    rows.destStride = width;
    rows.src = srcPixels + srcOffset;
    rows.srcStride = src->GetWidth();
    rows.width = area.width;
    rows.height = area.height;
    return true;
}

void MemoryImage::NormalBlt(Image* src, int x, int y, const TRect<int>& srcRect,
                            const Color& color) {
    BlitRows rows;
    size_t srcOffset = 0;
    if (!PrepareBlit(src, x, y, srcRect, rows, srcOffset))
        return;
    auto* source = static_cast<MemoryImage*>(src);
    if (color == Color::White) {
        source->CommitBits();
        if (!source->forcedMode && !source->hasTrans && !source->hasAlpha) {
            OpaqueOverRows(rows);
        } else {
            // The source's run-length table is kept until its pixels change.
            const uint8_t* runs = source->GetRLAlphaData();
            BlendRows(rows, runs != nullptr ? runs + srcOffset : nullptr);
        }
    } else {
        BlendRowsColored(rows, ColorModulation(color.red, color.green, color.blue, color.alpha));
    }
    BitsChanged();
}

void MemoryImage::AdditiveBlt(Image* src, int x, int y, const TRect<int>& srcRect,
                              const Color& color) {
    BlitRows rows;
    size_t srcOffset = 0;
    if (!PrepareBlit(src, x, y, srcRect, rows, srcOffset))
        return;
    if (color == Color::White)
        AddRows(rows);
    else
        AddRowsColored(rows, ColorModulation(color.red, color.green, color.blue, color.alpha));
    BitsChanged();
}

}  // namespace Vela
