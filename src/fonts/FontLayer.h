// FontLayer: one layer of a font — its glyph image, per-character geometry, colour
// transform, draw mode, point-size range and the tags that select it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "fonts/CharData.h"
#include "graphics/Color.h"
#include "graphics/Rect.h"

namespace Vela {

class FontData;
class Image;

class FontLayer {
public:
    FontData* fontData = nullptr;
    std::vector<std::string> requiredTags;  // upper case
    std::vector<std::string> excludedTags;  // upper case
    std::array<CharData, 256> charData{};   // indexed by the mapped character code
    Color colorMult{255, 255, 255, 255};
    Color colorAdd{0, 0, 0, 0};
    Image* image = nullptr;  // not owned
    int drawMode = -1;       // -1 keeps the context's mode
    TPoint<int> offset;
    int spacing = 0;
    int minPointSize = -1;  // -1: no limit
    int maxPointSize = -1;
    int pointSize = 0;  // the size the glyphs are drawn at; 0: any
    int ascent = 0;
    int height = 0;
    int baseOrder = 0;

    explicit FontLayer(FontData* owner) : fontData(owner) {}
};

}  // namespace Vela
