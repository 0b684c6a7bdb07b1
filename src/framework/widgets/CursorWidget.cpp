// The custom cursor widget: an image drawn at the mouse, never hit by it.
#include "framework/widgets/CursorWidget.h"

#include "graphics/Graphics.h"
#include "graphics/Image.h"

namespace Vela {

CursorWidget::CursorWidget() {
    mouseVisible = false;
    // Cursor images have soft, see-through edges: wherever the cursor is drawn, what lies
    // under it is drawn first, or its edges would blend over their own last drawing.
    hasAlpha = true;
    hasTransparencies = true;
}

void CursorWidget::SetImage(Image* newImage) {
    if (newImage == image)
        return;
    // Another image of the same size changes no rectangle, but all of its pixels.
    MarkDirtyFull();
    image = newImage;
    if (image)
        Resize(x, y, image->GetWidth(), image->GetHeight());
}

TPoint<int> CursorWidget::GetHotspot() {
    if (!image)
        return TPoint<int>(0, 0);
    return TPoint<int>(image->GetWidth() / 2, image->GetHeight() / 2);
}

void CursorWidget::Draw(Graphics* g) {
    if (image)
        g->DrawImage(image, 0, 0);
}

}  // namespace Vela
