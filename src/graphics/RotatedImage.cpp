// Graphics::DrawImageRotated: the rotated image's bounding box, clipped, handed to the
// destination image with the rotation centre at the image's centre.
#include <cmath>

#include "graphics/Graphics.h"

namespace Vela {

void Graphics::DrawImageRotated(Image* image, int x, int y, double angle) {
    if (image == nullptr)
        return;
    int w = image->GetWidth();
    int h = image->GetHeight();
    double c = std::fabs(std::cos(angle));
    double s = std::fabs(std::sin(angle));
    int padX = int((w * c + h * s - w) / 2 + 0.5);
    int padY = int((w * s + h * c - h) / 2 + 0.5);
    int left = x + transX;
    int top = y + transY;
    TRect<int> box(left - padX, top - padY, w + 2 * padX, h + 2 * padY);
    TRect<int> clipped = box.Intersection(clipRect);
    if (clipped.IsEmpty())
        return;
    TRect<int> relative(clipped.x - left, clipped.y - top, clipped.width, clipped.height);
    destImage->BltRotated(image, clipped.x, clipped.y, relative, ImageColor(), drawMode, angle,
                          w / 2, h / 2);
}

}  // namespace Vela
