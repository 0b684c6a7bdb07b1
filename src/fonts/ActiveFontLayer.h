// ActiveFontLayer: a font layer chosen for the current point size and tags, with its
// glyph image (the layer's own, or a rescaled copy it owns) and glyph rectangles.
#pragma once

#include <array>
#include <memory>

#include "graphics/MemoryImage.h"
#include "graphics/Rect.h"

namespace Vela {

class FontLayer;

class ActiveFontLayer {
public:
    explicit ActiveFontLayer(FontLayer* layer) : baseLayer(layer) {}
    ActiveFontLayer(const ActiveFontLayer& other);
    ActiveFontLayer& operator=(const ActiveFontLayer& other) = delete;
    ActiveFontLayer(ActiveFontLayer&&) = default;

    // Takes ownership of a rescaled glyph image.
    void SetOwnedImage(MemoryImage* image);

    FontLayer* baseLayer = nullptr;
    Image* scaledImage = nullptr;  // the layer image, or ownedImage
    bool ownsImage = false;
    std::array<TRect<int>, 256> scaledCharRects{};

private:
    std::unique_ptr<MemoryImage> ownedImage;
};

}  // namespace Vela
