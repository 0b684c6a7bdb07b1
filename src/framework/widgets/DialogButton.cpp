// DialogButton drawing: the box image stretched over the button, the label on top.
#include "framework/widgets/DialogButton.h"

#include "graphics/Graphics.h"

namespace Vela {

// The label gets one colour row, white; it is the COLOR_LABEL slot that Draw uses.
DialogButton::DialogButton(Image* componentImage, int id, ButtonListener* listener)
    : ButtonWidget(id, listener), componentImage(componentImage) {
    doFinger = true;
    int labelColors[1][3] = {{255, 255, 255}};
    SetColors(labelColors, 1);
}

void DialogButton::Draw(Graphics* g) {
    EnsureFont(12, true);
    // A held button is drawn one pixel down and right. The translation is undone at the end so
    // later drawing keeps its origin.
    int shift = IsButtonDown() ? 1 : 0;
    g->Translate(shift, shift);
    g->DrawImageBox(TRect<int>(0, 0, width, height), componentImage);
    // The label is drawn with image colourising on, and it is switched off again before returning.
    g->SetColorizeImages(true);
    g->SetColor(colors[COLOR_LABEL]);
    g->SetFont(font);
    TPoint<int> at = LabelPosition();
    g->DrawString(label, at.x, at.y);
    g->SetColorizeImages(false);
    g->Translate(-shift, -shift);
}

}  // namespace Vela
