// Draws the custom mouse cursor image; the widget manager keeps it on top, under the mouse.
#pragma once

#include "framework/widgets/Widget.h"

namespace Vela {

class Image;

class CursorWidget : public Widget {
public:
    CursorWidget();

    // Stores the image (not owned) and takes its size.
    void SetImage(Image* image);
    // The point of the image that lies under the mouse: its centre, (0, 0) without one.
    TPoint<int> GetHotspot();
    void Draw(Graphics* g) override;

    Image* image = nullptr;
};

}  // namespace Vela
