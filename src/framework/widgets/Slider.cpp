// Slider: drawing the three-part track and thumb, dragging the thumb and pressing the track.
#include "framework/widgets/Slider.h"

#include <algorithm>
#include <cmath>

#include "framework/widgets/WidgetManager.h"
#include "graphics/Graphics.h"

namespace Vela {

Slider::Slider(Image* trackImage, Image* thumbImage, int id, SliderListener* listener)
    : listener(listener), id(id), trackImage(trackImage), thumbImage(thumbImage) {}

void Slider::SetValue(double newValue) {
    value = newValue;
    MarkDirtyFull();
}

int Slider::ThumbX() {
    return static_cast<int>(value * (width - thumbImage->GetWidth()));
}

bool Slider::OverThumb(int x) {
    int thumbX = ThumbX();
    return x >= thumbX && x < thumbX + thumbImage->GetWidth();
}

// The track image is cut into three equal thirds: a left cap, a middle piece that is tiled, and a
// right cap. With a 60-pixel track image and width 150, w3 is 20 and copies is (130 - 1) / 20 = 6,
// giving tiles at x 20 to 120 that are clipped to x 20..130, where the right cap begins.
void Slider::Draw(Graphics* g) {
    int trackHeight = trackImage->GetHeight();
    int w3 = trackImage->GetWidth() / 3;
    int ty = (height - trackHeight) / 2;
    g->DrawImage(trackImage, 0, ty, TRect<int>(0, 0, w3, trackHeight));
    if (w3 > 0) {
        // A copy of g, so the clip limits only the tiles and not the right cap and thumb drawn
        // through g.
        Graphics middle(*g);
        middle.ClipRect(w3, ty, width - 2 * w3, trackHeight);
        int copies = ((width - w3) - 1) / w3;
        for (int i = 0; i < copies; ++i) {
            middle.DrawImage(trackImage, w3 * (i + 1), ty, TRect<int>(w3, 0, w3, trackHeight));
        }
    }
    g->DrawImage(trackImage, width - w3, ty, TRect<int>(2 * w3, 0, w3, trackHeight));
    g->DrawImage(thumbImage, ThumbX(), (height - thumbImage->GetHeight()) / 2);
}

// Cursor 2 is the grab cursor. A press on the thumb keeps the grab offset so the thumb does not
// jump, and a press elsewhere puts the thumb's middle under the pointer at once.
void Slider::MouseDown(int x, int y, int clickCount) {
    (void)y, (void)clickCount;
    SetAppCursor(2);
    dragging = true;
    changedInDrag = false;
    if (OverThumb(x)) {
        relX = x - ThumbX();
        return;
    }
    relX = thumbImage->GetWidth() / 2;
    DragThumbTo(x);
}

void Slider::MouseMove(int x, int y) {
    (void)y;
    SetAppCursor(OverThumb(x) ? 2 : 0);
}

void Slider::MouseDrag(int x, int y) {
    (void)y;
    if (dragging)
        DragThumbTo(x);
}

void Slider::DragThumbTo(int x) {
    double before = value;
    int travel = width - thumbImage->GetWidth();
    // With width 200 and a 20-pixel thumb, travel is 180, so relX 10 and x 100 give 90 / 180 =
    // 0.5. A slider no wider than its thumb always yields 0.
    double wanted = travel > 0 ? static_cast<double>(x - relX) / travel : 0.0;
    value = std::clamp(wanted, 0.0, 1.0);
    if (value != before) {
        changedInDrag = true;
        listener->SliderVal(id, value);
        MarkDirtyFull();
    }
}

void Slider::MouseUp(int x, int y) {
    (void)x, (void)y;
    // Only a drag that changed the value is reported as settled, so a click that leaves the thumb
    // in place reports nothing.
    const bool settled = dragging && changedInDrag;
    dragging = false;
    changedInDrag = false;
    SetAppCursor(0);
    if (settled)
        listener->SliderSettled(id, value);
}

bool Slider::Navigate(NavigationAction action) {
    if (action != NavigationAction::Left && action != NavigationAction::Right)
        return false;
    const double step = action == NavigationAction::Left ? -kKeyStep : kKeyStep;
    // Rounded to whole steps, so that a value set by the mouse lands on the keys' grid.
    const double wanted = std::round((value + step) / kKeyStep) * kKeyStep;
    // For example, 0.33 stepped right gives 0.38 / 0.05 = 7.6, which rounds to 8, so the value
    // becomes 0.40.
    const double before = value;
    value = std::clamp(wanted, 0.0, 1.0);
    if (value != before) {
        listener->SliderVal(id, value);
        listener->SliderSettled(id, value);
        MarkDirtyFull();
    }
    // True is returned even when the value is already at 0.0 or 1.0 and nothing changed.
    return true;
}

void Slider::MouseLeave() {
    Widget::MouseLeave();
    // During a drag the grab cursor stays as the pointer leaves the widget, and MouseUp resets it.
    if (!dragging)
        SetAppCursor(0);
}

}  // namespace Vela
