// The base image's drawing operations: nothing, except outlines and spans, which
// become filled rectangles.
#include "graphics/Image.h"

#include <atomic>

#include "graphics/Graphics.h"

namespace Vela {

namespace {

// Images are made on the loading thread too.
uint64_t NextPixelsVersion() {
    static std::atomic<uint64_t> counter{0};
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

Image::Image() : pixelsVersion(NextPixelsVersion()) {}

Image::Image(const Image& other)
    : width(other.width), height(other.height), pixelsVersion(NextPixelsVersion()) {}

void Image::PixelsChanged() {
    pixelsVersion = NextPixelsVersion();
}

Graphics* Image::GetGraphics() {
    return new Graphics(this);
}

void Image::FillRect(const TRect<int>&, const Color&, int) {}

void Image::DrawRect(const TRect<int>& rect, const Color& color, int drawMode) {
    const int x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    FillRect(TRect<int>(x, y, w + 1, 1), color, drawMode);
    FillRect(TRect<int>(x, y + h, w + 1, 1), color, drawMode);
    FillRect(TRect<int>(x, y + 1, 1, h - 1), color, drawMode);
    FillRect(TRect<int>(x + w, y + 1, 1, h - 1), color, drawMode);
}

void Image::DrawLine(double, double, double, double, const Color&, int) {}

void Image::FillScanLines(Span* spans, int count, const Color& color, int drawMode) {
    for (int i = 0; i < count; ++i)
        FillRect(TRect<int>(spans[i].x, spans[i].y, spans[i].width, 1), color, drawMode);
}

void Image::Blt(Image*, int, int, const TRect<int>&, const Color&, int) {}

void Image::BltRotated(Image*, int, int, const TRect<int>&, const Color&, int, double, int, int) {}

void Image::StretchBlt(Image*, const TRect<int>&, const TRect<double>&, const Color&, int, bool) {}

}  // namespace Vela
