// The base image's drawing operations: nothing, except outlines and spans, which
// become filled rectangles.
#include "graphics/Image.h"

#include <atomic>

#include "graphics/Graphics.h"

namespace Vela {

namespace {

// Images are made and drawn on the loading thread too. Each thread takes its numbers in
// blocks, so that the drawing, which renews the screen's number at every primitive, does
// not meet the other threads at every primitive.
uint64_t NextPixelsVersion() {
    constexpr uint64_t kBlock = 1 << 16;
    static std::atomic<uint64_t> blocks{0};
    thread_local uint64_t next = 0;
    thread_local uint64_t end = 0;
    if (next == end) {
        next = blocks.fetch_add(1, std::memory_order_relaxed) * kBlock + 1;
        end = next + kBlock - 1;
    }
    return next++;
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
