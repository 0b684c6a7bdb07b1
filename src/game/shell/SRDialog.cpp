// The game's generic dialog and the drawing pieces its dialogs share.
#include "game/shell/SRDialog.h"

#include <algorithm>

#include "fonts/Font.h"
#include "framework/widgets/TextHelpers.h"
#include "game/shell/SRApp.h"
#include "graphics/Graphics.h"

namespace Vela {

SRDialog::SRDialog(SRApp* app, Image* componentImage, Image* buttonComponentImage, int id,
                   bool isModal, const std::string& dialogHeader, const std::string& dialogLines,
                   const std::string& dialogFooter, int buttonMode)
    : Dialog(componentImage, buttonComponentImage, id, isModal, dialogHeader, dialogLines,
             dialogFooter, buttonMode),
      app(app) {}

void SRDialog::Draw(Graphics* g) {
    Dialog::Draw(g);
    g->DrawImage(app->images[IMAGE_DIALOGSKULL], width / 2 - 20, 0);
    // Dialog::Draw paints first, so both the skull and this second header drawing land on top of
    // it; the plate is only drawn when a plate image, a font and a non-empty header all exist.
    if (headerPlate && headerFont && !dialogHeader.empty())
        DrawHeaderOnPlate(g);
}

void SRDialog::DrawHeaderOnPlate(Graphics* g) {
    const int padding = 16;
    const int textWidth = headerFont->StringWidth(dialogHeader);
    // The plate is the text plus 16 pixels each side, capped by the dialog's inner width plus 16.
    // For example, text 100 wide in a 400-wide dialog with left inset 50 gives min(132, 316) =
    // 132, placed at x = 134.
    const int plateWidth = std::min(textWidth + 2 * padding, width - 2 * contentInsets.left + 16);
    // The plate starts 5 pixels above the header's top inset and is 8 pixels taller than a line of
    // the font.
    const int plateHeight = headerFont->GetHeight() + 8;
    g->DrawImageBox(
        TRect<int>((width - plateWidth) / 2, contentInsets.top - 5, plateWidth, plateHeight),
        headerPlate);
    // The header's baseline is the top inset plus the font's ascent, so the text sits inside the
    // plate.
    DrawCentredLine(g, headerFont, colors[0], dialogHeader,
                    contentInsets.top + headerFont->GetAscent());
}

void SRDialog::DrawWoodFrame(Graphics* g) {
    g->DrawImageBox(TRect<int>(0, 55, width, height - 55), app->images[IMAGE_DIALOG]);
    g->DrawImage(app->images[IMAGE_MERMAIDS], width / 2 - 83, 0);
    g->DrawImage(app->images[IMAGE_DIALOGSKULL], width / 2 - 20, height - 31);
}

void SRDialog::PressWithClick(int id) {
    // The application clicks for the dialog's own buttons; the others click here, once.
    if (IsOwnButton(id))
        Dialog::ButtonPress(id);
    else
        app->PlaySample(SOUND_CLICK);
}

// Static, so subclasses can use it without touching the dialog's own state; it sets the font and
// colour on g before drawing.
void SRDialog::DrawLine(Graphics* g, Font* font, const Color& color, const std::string& text, int x,
                        int y) {
    g->SetFont(font);
    g->SetColor(color);
    g->DrawString(text, x, y);
}

void SRDialog::DrawCentredLine(Graphics* g, Font* font, const Color& color, const std::string& text,
                               int y) {
    g->SetFont(font);
    g->SetColor(color);
    // The line is centred across the dialog's full width, not between the content insets.
    WriteCenteredLine(g, width, y, text);
}

}  // namespace Vela
