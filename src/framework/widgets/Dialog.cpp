// Dialog: construction of its buttons, layout, frame and text drawing, dragging, and the
// forwarding of its buttons' ids to the application.
#include "framework/widgets/Dialog.h"

#include <algorithm>

#include "framework/widgets/DialogButton.h"
#include "framework/widgets/TextHelpers.h"
#include "framework/widgets/WidgetHost.h"
#include "framework/widgets/WidgetManager.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"

namespace Vela {

namespace {
// How far a dragged dialog may leave the screen, and how far inside it the grab point stays.
constexpr int kScreenMargin = 8;

Font* DuplicateOrNull(Font* font) {
    // The dialog owns the duplicate; the caller keeps its own font.
    return font ? font->Duplicate() : nullptr;
}
}  // namespace

Dialog::Dialog(Image* componentImage, Image* buttonComponentImage, int id, bool isModal,
               const std::string& dialogHeader, const std::string& dialogLines,
               const std::string& dialogFooter, int buttonMode)
    : componentImage(componentImage),
      dialogHeader(dialogHeader),
      dialogFooter(dialogFooter),
      dialogLines(dialogLines),
      buttonMode(buttonMode),
      id(id),
      isModal(isModal) {
    // Drawn from a frame image with soft or see-through parts, so what lies under the dialog is
    // drawn first.
    hasTransparencies = true;
    hasAlpha = true;
    int textColors[4][3] = {{255, 255, 255}, {255, 255, 0}, {255, 255, 255}, {255, 255, 255}};
    SetColors(textColors, 4);
    // The buttons are made here, so they exist before AddedToManager adds them.
    MakeButtons(buttonComponentImage);
}

Dialog::~Dialog() {
    // The dialog owns its buttons and fonts, even while the buttons are in a manager.
    delete yesButton;
    delete noButton;
    delete headerFont;
    delete linesFont;
}

void Dialog::MakeButtons(Image* buttonComponentImage) {
    // Mode 1 gives YES and NO, mode 2 OK and CANCEL, mode 3 one button labelled with the footer,
    // any other no buttons. Ids are offset from the dialog's: id 5 gives 2005 and 3005. The dialog
    // itself is their listener and forwards those ids.
    if (buttonMode == 1 || buttonMode == 2) {
        yesButton = new DialogButton(buttonComponentImage, id + 2000, this);
        noButton = new DialogButton(buttonComponentImage, id + 3000, this);
        yesButton->label = buttonMode == 1 ? "YES" : "OK";
        noButton->label = buttonMode == 1 ? "NO" : "CANCEL";
    } else if (buttonMode == 3) {
        yesButton = new DialogButton(buttonComponentImage, id + 2000, this);
        yesButton->label = dialogFooter;
    }
}

void Dialog::SetButtonFont(Font* font) {
    // Each button keeps its own duplicate of the font.
    if (yesButton)
        yesButton->SetFont(font);
    if (noButton)
        noButton->SetFont(font);
}

void Dialog::SetHeaderFont(Font* font) {
    delete headerFont;
    headerFont = DuplicateOrNull(font);
}

void Dialog::SetLinesFont(Font* font) {
    delete linesFont;
    linesFont = DuplicateOrNull(font);
}

void Dialog::AddedToManager(WidgetManager* manager) {
    Widget::AddedToManager(manager);
    // The buttons are separate widgets of the same manager, added after the dialog and removed
    // with it.
    if (yesButton)
        manager->AddWidget(yesButton);
    if (noButton)
        manager->AddWidget(noButton);
}

void Dialog::RemovedFromManager(WidgetManager* manager) {
    Widget::RemovedFromManager(manager);
    if (yesButton)
        manager->RemoveWidget(yesButton);
    if (noButton)
        manager->RemoveWidget(noButton);
}

void Dialog::SetColor(int index, const Color& color) {
    Widget::SetColor(index, color);
    // Only the button-text slot is passed on, into each button's label slot.
    if (index != COLOR_BUTTON_TEXT)
        return;
    if (yesButton)
        yesButton->SetColor(DialogButton::COLOR_LABEL, color);
    if (noButton)
        noButton->SetColor(DialogButton::COLOR_LABEL, color);
}

void Dialog::Resize(int newX, int newY, int newWidth, int newHeight) {
    Widget::Resize(newX, newY, newWidth, newHeight);
    // The buttons are placed in screen coordinates, so every resize places them again.
    LayoutButtons();
}

void Dialog::LayoutButtons() {
    if (!yesButton)
        return;
    const Insets& in = contentInsets;
    Image* buttonImage = yesButton->componentImage;
    int bh = buttonImage ? buttonImage->GetHeight() : 0;
    // Example: width 300, side insets 20, bottom inset 16, button image 30 high: with two buttons
    // bw is (300-40-8)/2 = 126, so yes starts at x+20 and no at x+154, both at y+height-46.
    int by = y + height - in.bottom - bh;
    if (noButton) {
        int bw = (width - in.left - in.right - 8) / 2;
        yesButton->Resize(x + in.left, by, bw, bh);
        noButton->Resize(x + in.left + bw + 8, by, bw, bh);
    } else {
        yesButton->Resize(x + in.left, by, width - in.left - in.right, bh);
    }
}

void Dialog::EnsureFonts() {
    if (!headerFont)
        headerFont = CreateWidgetFont(14, true);
    if (!linesFont)
        linesFont = CreateWidgetFont(12, true);
}

void Dialog::DrawFrame(Graphics* g) {
    // The frame image is a 3x3 grid: corner cells go in the corners, edge and centre cells are
    // tiled. A 48x48 image gives 16-pixel cells, and width 100 gives across (100-16-1)/16 = 5
    // tiles.
    int w3 = componentImage->GetWidth() / 3;
    int h3 = componentImage->GetHeight() / 3;
    // An image smaller than 3 pixels in either direction has no cells; nothing is drawn.
    if (w3 <= 0 || h3 <= 0)
        return;
    auto cell = [&](int col, int row) { return TRect<int>(col * w3, row * h3, w3, h3); };
    int across = (width - w3 - 1) / w3;
    int down = (height - h3 - 1) / h3;

    g->DrawImage(componentImage, 0, 0, cell(0, 0));
    g->DrawImage(componentImage, width - w3, 0, cell(2, 0));
    g->DrawImage(componentImage, 0, height - h3, cell(0, 2));
    g->DrawImage(componentImage, width - w3, height - h3, cell(2, 2));

    // Each copy of the graphics is clipped, so the last tile of a row or column stops short of the
    // opposite corner.
    Graphics horizontal(*g);
    horizontal.ClipRect(w3, 0, width - 2 * w3, height);
    for (int k = 0; k < across; ++k) {
        horizontal.DrawImage(componentImage, w3 * (k + 1), 0, cell(1, 0));
        horizontal.DrawImage(componentImage, w3 * (k + 1), height - h3, cell(1, 2));
    }
    Graphics vertical(*g);
    vertical.ClipRect(0, h3, width, height - 2 * h3);
    for (int l = 0; l < down; ++l) {
        vertical.DrawImage(componentImage, 0, h3 * (l + 1), cell(0, 1));
        vertical.DrawImage(componentImage, width - w3, h3 * (l + 1), cell(2, 1));
    }
    Graphics centre(*g);
    centre.ClipRect(w3, h3, width - 2 * w3, height - 2 * h3);
    for (int k = 0; k < across; ++k) {
        for (int l = 0; l < down; ++l)
            centre.DrawImage(componentImage, w3 * (1 + k), h3 * (1 + l), cell(1, 1));
    }
}

void Dialog::Draw(Graphics* g) {
    EnsureFonts();
    DrawFrame(g);
    const Insets& in = contentInsets;
    int textY = in.top;
    if (!dialogHeader.empty()) {
        g->SetFont(headerFont);
        g->SetColor(colors[COLOR_HEADER]);
        // The header's baseline is one ascent below the top inset; the lines start 10 pixels below
        // the header's height.
        WriteCenteredLine(g, width, textY + headerFont->GetAscent(), dialogHeader);
        textY += headerFont->GetHeight() + 10;
    }
    g->SetFont(linesFont);
    g->SetColor(colors[COLOR_LINES]);
    // Wrapped inside the side insets less 2 pixels each side; the returned height places the
    // footer below the lines.
    int textHeight =
        WriteWordWrapped(g, TRect<int>(in.left + 2, textY, width - in.left - in.right - 4, 0),
                         dialogLines, -1, textAlign);
    // In mode 3 the footer is the button's label, so it is not drawn as text.
    if (!dialogFooter.empty() && buttonMode != 3) {
        g->SetFont(headerFont);
        g->SetColor(colors[COLOR_FOOTER]);
        WriteCenteredLine(g, width, textY + textHeight + headerFont->GetHeight() + 8, dialogFooter);
    }
}

int Dialog::GetPreferredHeight(int forWidth) {
    const Insets& in = contentInsets;
    int h = in.top + in.bottom;
    bool any = false;
    // Stacked like Draw, but gaps are added only between parts that are present. Header and footer
    // count only once their fonts exist, which Draw ensures.
    if (!dialogHeader.empty() && headerFont) {
        h += headerFont->GetHeight();
        any = true;
    }
    if (!dialogLines.empty()) {
        if (any)
            h += 10;
        Graphics measure;
        measure.SetFont(linesFont);
        h += GetWordWrappedHeight(&measure, forWidth - in.left - in.right - 4, dialogLines, -1);
        any = true;
    }
    if (!dialogFooter.empty() && buttonMode != 3 && headerFont) {
        if (any)
            h += 8;
        h += headerFont->GetHeight();
        any = true;
    }
    if (yesButton) {
        if (any)
            h += 8;
        // The button row is the button image's height plus an 8-pixel margin.
        h += (yesButton->componentImage ? yesButton->componentImage->GetHeight() : 0) + 8;
    }
    return h;
}

bool Dialog::IsOwnButton(int buttonId) const {
    // Only ids of this dialog's own buttons are forwarded to the host.
    return buttonId == id + 2000 || buttonId == id + 3000;
}

void Dialog::ButtonPress(int buttonId) {
    WidgetHost* host = Host();
    if (IsOwnButton(buttonId) && host)
        host->ButtonPress(buttonId);
}

void Dialog::ButtonDepress(int buttonId) {
    WidgetHost* host = Host();
    if (IsOwnButton(buttonId) && host)
        host->ButtonDepress(buttonId);
}

void Dialog::ButtonDownTick(int buttonId) {
    WidgetHost* host = Host();
    if (IsOwnButton(buttonId) && host)
        host->ButtonDownTick(buttonId);
}

bool Dialog::AnswerKey(KeyCode key) {
    DialogButton* button = nullptr;
    // Return presses the yes button; Escape presses no, or yes when it is the only button. A
    // disabled or hidden button leaves the key unanswered.
    if (key == KEYCODE_RETURN)
        button = yesButton;
    else if (key == KEYCODE_ESCAPE)
        button = noButton ? noButton : yesButton;
    if (!button || button->disabled || !button->visible)
        return false;
    // The listener may close this dialog; its deletion waits for the end of the pass.
    const int buttonId = button->id;
    button->listener->ButtonPress(buttonId, 1);
    button->listener->ButtonDepress(buttonId);
    return true;
}

void Dialog::Update() {
    Widget::Update();
}

void Dialog::MouseDown(int mouseX, int mouseY, int clickCount) {
    // Only a single click starts a drag.
    if (clickCount != 1)
        return;
    // Cursor 2 is shown for the whole drag; release sets 0.
    SetAppCursor(2);
    dragMouseX = mouseX;
    dragMouseY = mouseY;
    dragging = true;
}

void Dialog::MouseDrag(int mouseX, int mouseY) {
    if (!dragging || !widgetManager)
        return;
    int screenW = widgetManager->width;
    int screenH = widgetManager->height;
    // The new position keeps the grab offset. The dialog may then leave each screen edge by at
    // most kScreenMargin pixels.
    int nx = x + mouseX - dragMouseX;
    int ny = y + mouseY - dragMouseY;
    if (nx < -kScreenMargin) {
        nx = -kScreenMargin;
    } else if (nx + width > screenW + kScreenMargin) {
        nx = screenW + kScreenMargin - width;
    }
    if (ny < -kScreenMargin) {
        ny = -kScreenMargin;
    } else if (ny + height > screenH + kScreenMargin) {
        ny = screenH + kScreenMargin - height;
    }
    // The grab point is recomputed where the mouse now lies in the moved dialog, kept 8 pixels
    // inside. Example: screen 640, width 200, x 400, grab 50, mouse at 150: nx 500 is clamped to
    // 448, and the grab becomes 102.
    dragMouseX = std::clamp(x + mouseX - nx, kScreenMargin, std::max(kScreenMargin, width - 9));
    dragMouseY = std::clamp(y + mouseY - ny, kScreenMargin, std::max(kScreenMargin, height - 9));
    Move(nx, ny);
}

void Dialog::MouseUp(int mouseX, int mouseY) {
    (void)mouseX, (void)mouseY;
    // A release with no drag in progress leaves the cursor alone.
    if (!dragging)
        return;
    SetAppCursor(0);
    dragging = false;
}

}  // namespace Vela
