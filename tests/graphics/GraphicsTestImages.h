// Test helpers for the graphics tests: memory images made from pixel lists, and an
// image that records the primitives a Graphics hands it.
#pragma once

#include <memory>
#include <vector>

#include "graphics/Image.h"
#include "graphics/MemoryImage.h"

namespace Vela {

inline std::unique_ptr<MemoryImage> MakeImage(int width, int height,
                                              const std::vector<uint32_t>& pixels = {}) {
    auto image = std::make_unique<MemoryImage>(nullptr);
    if (pixels.empty())
        image->Create(width, height);
    else
        image->SetBits(pixels.data(), width, height);
    return image;
}

inline std::unique_ptr<MemoryImage> MakeFilledImage(int width, int height, uint32_t pixel) {
    return MakeImage(width, height,
                     std::vector<uint32_t>(static_cast<size_t>(width) * height, pixel));
}

inline uint32_t PixelAt(MemoryImage& image, int x, int y) {
    return image.GetBits()[static_cast<size_t>(y) * image.GetWidth() + x];
}

// Records every FillRect, Blt and StretchBlt it receives; DrawRect keeps the base outline.
class RecordingImage : public Image {
public:
    struct Call {
        TRect<int> rect;     // the fill or destination rectangle
        TRect<int> srcRect;  // Blt's source rectangle
        TRect<double> stretchSrc;
        Color color;
        int drawMode = 0;
        bool fast = false;
    };
    std::vector<Call> fills;
    std::vector<Call> blits;
    std::vector<Call> stretches;
    int drawRectCalls = 0;

    RecordingImage(int w, int h) {
        width = w;
        height = h;
    }
    void FillRect(const TRect<int>& rect, const Color& color, int drawMode) override {
        fills.push_back({rect, {}, {}, color, drawMode, false});
    }
    void DrawRect(const TRect<int>& rect, const Color& color, int drawMode) override {
        ++drawRectCalls;
        Image::DrawRect(rect, color, drawMode);
    }
    void Blt(Image*, int x, int y, const TRect<int>& srcRect, const Color& color,
             int drawMode) override {
        blits.push_back(
            {TRect<int>(x, y, srcRect.width, srcRect.height), srcRect, {}, color, drawMode, false});
    }
    void StretchBlt(Image*, const TRect<int>& destRect, const TRect<double>& srcRect,
                    const Color& color, int drawMode, bool fast) override {
        stretches.push_back({destRect, {}, srcRect, color, drawMode, fast});
    }
};

}  // namespace Vela
