// Slider: a horizontal track with a thumb dragged between 0.0 (left) and 1.0 (right). A
// press on the track away from the thumb moves the thumb's middle there and drags on.
#pragma once

#include "framework/widgets/SliderListener.h"
#include "framework/widgets/Widget.h"

namespace Vela {

class Image;

class Slider : public Widget {
public:
    Slider(Image* trackImage, Image* thumbImage, int id, SliderListener* listener);

    // Stores the value as given (no clamping, no report).
    virtual void SetValue(double value);

    bool HasTransparencies() override { return true; }
    void Draw(Graphics* g) override;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseMove(int x, int y) override;
    void MouseDrag(int x, int y) override;
    void MouseUp(int x, int y) override;
    void MouseLeave() override;
    bool TakesFocusRing() override { return CanTakeFocusRing(); }
    // Left and Right move the thumb by a twentieth, reported as a settled drag.
    bool Navigate(NavigationAction action) override;

    static constexpr double kKeyStep = 0.05;

    SliderListener* listener = nullptr;
    double value = 0.0;
    int id = 0;
    Image* trackImage = nullptr;
    Image* thumbImage = nullptr;
    bool dragging = false;
    int relX = 0;
    // The current drag changed the value (reported as settled on release).
    bool changedInDrag = false;

private:
    int ThumbX();
    bool OverThumb(int x);
    // Moves the thumb so that x lies relX into it; reports a changed value.
    void DragThumbTo(int x);
};

}  // namespace Vela
