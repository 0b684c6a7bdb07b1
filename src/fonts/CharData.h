// CharData: the geometry of one character in one font layer.
#pragma once

#include <array>
#include <cstdint>

#include "graphics/Rect.h"

namespace Vela {

struct CharData {
    TRect<int> imageRect;                       // the glyph within the layer image
    TPoint<int> offset;                         // added to the drawing position
    std::array<uint8_t, 256> kerningOffsets{};  // extra advance before character i
    int width = 0;                              // the advance
    int order = 0;                              // drawing priority offset
};

}  // namespace Vela
