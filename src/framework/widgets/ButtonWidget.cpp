// Push button: input states, bevel and image looks, label placement.
#include "framework/widgets/ButtonWidget.h"

#include "framework/widgets/WidgetHost.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"

namespace Vela {

namespace {
// The grey fill of the bevel face and the darker inner shadow line drawn by DrawBevel.
const Color kBevelFace(212, 212, 212);
const Color kBevelShadow(132, 132, 132);
}  // namespace

ButtonWidget::ButtonWidget(int id, ButtonListener* listener) : id(id), listener(listener) {
    // One colour slot, COLOR_LABEL, black by default.
    int labelColors[1][3] = {{0, 0, 0}};
    SetColors(labelColors, 1);
}

ButtonWidget::~ButtonWidget() {
    // The font is always owned: either a duplicate made by SetFont or one made by EnsureFont.
    delete font;
}

void ButtonWidget::SetFont(Font* newFont) {
    // The old font is freed before the new duplicate is stored; the caller keeps its own font.
    // Null leaves no font, and Draw makes the default one again when there is a label.
    delete font;
    font = newFont ? newFont->Duplicate() : nullptr;
}

bool ButtonWidget::IsButtonDown() {
    return isDown && isOver && !disabled;
}

void ButtonWidget::SetDisabled(bool newDisabled) {
    Widget::SetDisabled(newDisabled);
    // Only a disabled image changes the picture with this flag, so only then is a repaint asked
    // for.
    if (disabledImage)
        MarkDirty();
}

bool ButtonWidget::HasTransparencies() {
    // Seen through when the flag says so, when the button draws nothing, or when it is drawn from
    // images.
    const bool drawnFromImages = buttonImage || downImage;
    return hasTransparencies || btnNoDraw || drawnFromImages;
}

void ButtonWidget::Update() {
    Widget::Update();
    // Ticks once per update for as long as IsButtonDown holds.
    if (IsButtonDown())
        listener->ButtonDownTick(id);
}

// Held down, the button tells its listener at every update.
int ButtonWidget::UpdatesUntilPictureDue() const {
    // The same test as IsButtonDown, spelled out because this method is const; 1 keeps a picture
    // due every update while held.
    return isDown && isOver && !disabled ? 1 : kNoPictureDue;
}

void ButtonWidget::MouseEnter() {
    Widget::MouseEnter();
    // Entering or leaving changes the look only when held, since the pressed look depends on
    // isOver, or when an over image exists.
    if (isDown || overImage)
        MarkDirtyFull();
}

void ButtonWidget::MouseLeave() {
    Widget::MouseLeave();
    if (isDown || overImage)
        MarkDirtyFull();
}

void ButtonWidget::MouseDown(int x, int y, int clickCount) {
    Widget::MouseDown(x, y, clickCount);
    // A disabled button still repaints but reports nothing.
    if (!disabled)
        listener->ButtonPress(id, clickCount);
    MarkDirtyFull();
}

void ButtonWidget::MouseUp(int x, int y) {
    Widget::MouseUp(x, y);
    // Releasing away from the button reports no depress, which cancels the click.
    if (isOver && !disabled)
        listener->ButtonDepress(id);
    MarkDirtyFull();
}

bool ButtonWidget::Navigate(NavigationAction action) {
    if (action != NavigationAction::Press || disabled || !listener)
        return false;
    // The listener may close what holds this button; its deletion waits for the pass's end.
    ButtonListener* told = listener;
    const int buttonId = id;
    // Click count 1 then a depress, the same pair a single click released over the button
    // produces.
    told->ButtonPress(buttonId, 1);
    told->ButtonDepress(buttonId);
    return true;
}

void ButtonWidget::EnsureFont(int pointSize, bool bold) {
    if (!font)
        font = CreateWidgetFont(pointSize, bold);
}

TPoint<int> ButtonWidget::LabelPosition() {
    if (!font)
        return TPoint<int>(0, 0);
    int ascent = font->GetAscent();
    // Example: width 100, height 20, ascent 10, label 40 wide gives x (100-40)/2 = 30 and baseline
    // y (20+10-1-1)/2 = 14, since 10/6 is 1.
    return TPoint<int>((width - font->StringWidth(label)) / 2,
                       (height + ascent - ascent / 6 - 1) / 2);
}

void ButtonWidget::Draw(Graphics* g) {
    if (btnNoDraw)
        return;
    // A font is made only when there is a label to draw: 10 points, not bold.
    if (!label.empty())
        EnsureFont(10, false);
    bool pressed = IsButtonDown();
    g->SetFont(font);
    if (!buttonImage && !downImage) {
        DrawBevel(g, pressed);
    } else {
        DrawWithImages(g, pressed);
        g->SetColor(colors[COLOR_LABEL]);
    }
    TPoint<int> at = LabelPosition();
    // The label moves one pixel down and right whenever the sunken look is drawn, that is when
    // pressed differs from inverted.
    bool shifted = pressed != inverted;
    g->DrawString(label, at.x + (shifted ? 1 : 0), at.y + (shifted ? 1 : 0));
}

void ButtonWidget::DrawBevel(Graphics* g, bool pressed) {
    g->SetColor(kBevelFace);
    g->FillRect(0, 0, width, height);
    // Raised look when pressed matches inverted: light top-left edges, dark bottom-right, shadow
    // one pixel inside the bottom-right. Otherwise it is reversed, with the shadow inside the
    // top-left.
    bool normalLook = pressed == inverted;
    const Color& topLeft = normalLook ? Color::White : Color::Black;
    const Color& bottomRight = normalLook ? Color::Black : Color::White;
    g->SetColor(topLeft);
    g->FillRect(0, 0, width - 1, 1);
    g->FillRect(0, 0, 1, height - 1);
    g->SetColor(bottomRight);
    // The bottom-right edges run full length, so they cover the corners the top-left edges stop
    // short of.
    g->FillRect(0, height - 1, width, 1);
    g->FillRect(width - 1, 0, 1, height);
    g->SetColor(kBevelShadow);
    if (normalLook) {
        g->FillRect(1, height - 2, width - 2, 1);
        g->FillRect(width - 2, 1, 1, height - 2);
    } else {
        g->FillRect(1, 1, width - 3, 1);
        g->FillRect(1, 1, 1, height - 3);
    }
    // Leaves black as the label colour on the bevel path, where COLOR_LABEL is not applied.
    g->SetColor(Color::Black);
}

void ButtonWidget::DrawWithImages(Graphics* g, bool pressed) {
    // The unpressed look prefers the disabled image when disabled, then the over image while
    // hovered or held, else the normal image.
    if (pressed == inverted) {
        Image* look = buttonImage;
        if (disabled && disabledImage) {
            look = disabledImage;
        } else if ((isOver || isDown) && overImage) {
            look = overImage;
        }
        if (look)
            g->DrawImage(look, 0, 0);
    } else if (downImage) {
        g->DrawImage(downImage, 0, 0);
    } else if (buttonImage) {
        // Without a down image, the normal image shifted one pixel stands for the pressed look.
        g->DrawImage(buttonImage, 1, 1);
    }
}

}  // namespace Vela
