// The eight move arrows, derived pixel by pixel from the up and up-right pictures.
#include "game/board/BoardDrawArrowImages.h"

#include <cstdint>

#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"

namespace Vela {

namespace {

constexpr int kStraightW = 31;  // the up arrow; left and right are its transposition
constexpr int kStraightH = 41;
constexpr int kDiagW = 32;
constexpr int kDiagH = 34;

// The source pixel, or transparent outside the image.
uint32_t PixelOf(MemoryImage& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight())
        return 0;
    return image.GetBits()[static_cast<size_t>(y) * image.GetWidth() + x];
}

// A picture drawn whole into a new transparent image of the given size.
MemoryImage* Redrawn(GraphicsHost* host, Image* picture, int width, int height) {
    auto* image = new MemoryImage(host);
    image->Create(width, height);
    Graphics g(image);
    g.DrawImage(picture, 0, 0);
    return image;
}

// A new transparent image whose pixels from (1, 1) to the last row given are taken
// from the source at the place the rule names.
template <typename Rule>
MemoryImage* Derived(GraphicsHost* host, MemoryImage& source, int width, int height, int lastRow,
                     Rule rule) {
    auto* image = new MemoryImage(host);
    image->Create(width, height);
    uint32_t* bits = image->GetBits();
    for (int y = 1; y <= lastRow; ++y) {
        for (int x = 1; x < width; ++x) {
            int sx = 0, sy = 0;
            rule(x, y, sx, sy);
            bits[static_cast<size_t>(y) * width + x] = PixelOf(source, sx, sy);
        }
    }
    image->BitsChanged();
    return image;
}

}  // namespace

void BuildArrowImages(GraphicsHost* host, Image* arrowVert, Image* arrowDiag,
                      MemoryImage* (&arrows)[3][3]) {
    MemoryImage*& up = arrows[1][0];
    MemoryImage*& left = arrows[0][1];
    MemoryImage*& down = arrows[1][2];
    MemoryImage*& right = arrows[2][1];
    MemoryImage*& upRight = arrows[2][0];
    MemoryImage*& upLeft = arrows[0][0];
    MemoryImage*& downLeft = arrows[0][2];
    MemoryImage*& downRight = arrows[2][2];
    arrows[1][1] = nullptr;

    up = Redrawn(host, arrowVert, kStraightW, kStraightH);
    left = Derived(host, *up, kStraightH, kStraightW, kStraightW - 1,
                   [](int x, int y, int& sx, int& sy) {
                       sx = y;
                       sy = x;
                   });
    down = Derived(host, *up, kStraightW, kStraightH, kStraightH - 1,
                   [](int x, int y, int& sx, int& sy) {
                       sx = x;
                       sy = kStraightH - y;
                   });
    right = Derived(host, *left, kStraightH, kStraightW, kStraightW - 1,
                    [](int x, int y, int& sx, int& sy) {
                        sx = kStraightH - x;
                        sy = y;
                    });
    upRight = Redrawn(host, arrowDiag, kDiagW, kDiagH);
    // Rows 1 to 32 only: the up-left arrow leaves its last row transparent.
    upLeft =
        Derived(host, *upRight, kDiagW, kDiagH, kDiagH - 2, [](int x, int y, int& sx, int& sy) {
            sx = kDiagW - x;
            sy = y;
        });
    downLeft =
        Derived(host, *upLeft, kDiagW, kDiagH, kDiagH - 1, [](int x, int y, int& sx, int& sy) {
            sx = x;
            sy = kDiagH - y;
        });
    downRight =
        Derived(host, *downLeft, kDiagW, kDiagH, kDiagH - 1, [](int x, int y, int& sx, int& sy) {
            sx = kDiagW - x;
            sy = y;
        });
}

}  // namespace Vela
