// Image: the base of every image, with the virtual pixel operations a Graphics hands
// its translated and clipped primitives to. The base draws nothing but outlines and spans.
#pragma once

#include <cstdint>

#include "graphics/Color.h"
#include "graphics/Rect.h"

namespace Vela {

class Graphics;

// Draw modes understood by the images; any other value makes a blit draw nothing.
inline constexpr int DRAWMODE_NORMAL = 0;
inline constexpr int DRAWMODE_ADDITIVE = 1;

class Image {
public:
    int width = 0;
    int height = 0;

    Image();
    Image(const Image& other);
    Image& operator=(const Image& other) = delete;
    virtual ~Image() = default;

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }

    // Changes whenever the pixels may have changed, and no two pictures in the program
    // share one: an image freed and another made at its address still differ.
    uint64_t GetPixelsVersion() const { return pixelsVersion; }
    void PixelsChanged();

    // A new drawing context on this image; the caller deletes it.
    Graphics* GetGraphics();

    // The rectangles given to these lie inside this image (Graphics clips them) and
    // implementations do not clip again.
    virtual void FillRect(const TRect<int>& rect, const Color& color, int drawMode);
    // Outline covering (width + 1) x (height + 1) pixels, as four FillRect calls.
    virtual void DrawRect(const TRect<int>& rect, const Color& color, int drawMode);
    virtual void DrawLine(double x1, double y1, double x2, double y2, const Color& color,
                          int drawMode);
    virtual void FillScanLines(Span* spans, int count, const Color& color, int drawMode);
    virtual void Blt(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color,
                     int drawMode);
    virtual void BltRotated(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color,
                            int drawMode, double angle, int centerX, int centerY);
    virtual void StretchBlt(Image* src, const TRect<int>& destRect, const TRect<double>& srcRect,
                            const Color& color, int drawMode, bool fast);

private:
    uint64_t pixelsVersion;
};

}  // namespace Vela
