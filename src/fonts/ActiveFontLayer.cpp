// ActiveFontLayer copying: a rescaled glyph image is copied, the layer's own shared.
#include "fonts/ActiveFontLayer.h"

namespace Vela {

ActiveFontLayer::ActiveFontLayer(const ActiveFontLayer& other)
    : baseLayer(other.baseLayer),
      scaledImage(other.scaledImage),
      scaledCharRects(other.scaledCharRects) {
    if (other.ownedImage != nullptr)
        SetOwnedImage(new MemoryImage(*other.ownedImage));
}

void ActiveFontLayer::SetOwnedImage(MemoryImage* image) {
    ownedImage.reset(image);
    scaledImage = image;
    ownsImage = image != nullptr;
}

}  // namespace Vela
