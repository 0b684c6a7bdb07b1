// Hyperlink drawing: centred text with underline rows, in the hover colour under the mouse.
#include "framework/widgets/HyperlinkWidget.h"

#include "graphics/Font.h"
#include "graphics/Graphics.h"

namespace Vela {

HyperlinkWidget::HyperlinkWidget(int id, ButtonListener* listener) : ButtonWidget(id, listener) {
    doFinger = true;
}

void HyperlinkWidget::Draw(Graphics* g) {
    EnsureFont(10, false);
    int textWidth = font->StringWidth(label);
    // The label is centred across the width, and its baseline is centred using the ascent. For
    // example, height 20 and ascent 10 give a baseline at 14.
    int x = (width - textWidth) / 2;
    int y = (font->GetAscent() + height) / 2 - 1;
    g->SetFont(font);
    g->SetColor(isOver ? overColor : color);
    g->DrawString(label, x, y);
    // underlineSize rows, each one pixel high and as wide as the text, starting underlineOffset
    // pixels below the baseline.
    for (int i = 0; i < underlineSize; ++i) g->FillRect(x, y + underlineOffset + i, textWidth, 1);
}

void HyperlinkWidget::MouseEnter() {
    ButtonWidget::MouseEnter();
    // Both hover changes redraw fully so the text switches between color and overColor.
    MarkDirtyFull();
}

void HyperlinkWidget::MouseLeave() {
    ButtonWidget::MouseLeave();
    MarkDirtyFull();
}

}  // namespace Vela
