// The letter picker: turning the row, typing a choice into its field, drawing the row.
#include "framework/widgets/LetterPicker.h"

#include "framework/widgets/EditWidget.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"

namespace Vela {

LetterPicker::LetterPicker(EditWidget* field) : field(field) {
    // Three RGBA rows in slot order: letters, the middle choice, and the box behind the middle.
    int pickerColors[3][4] = {{200, 190, 160, 255}, {0, 0, 0, 255}, {255, 236, 110, 255}};
    SetColors(pickerColors, 3);
    doFinger = true;
}

LetterPicker::~LetterPicker() {
    delete font;
}

void LetterPicker::SetFont(Font* newFont) {
    delete font;
    font = newFont ? newFont->Duplicate() : nullptr;
    MarkDirty();
}

std::string LetterPicker::Label(int choice) {
    if (choice == kSpace)
        return "Sp";
    if (choice == kDelete)
        return "Del";
    return std::string(1, kLetters[choice]);
}

void LetterPicker::Turn(int by) {
    // Adding kChoices before the second modulo keeps negative turns in 0..37. Example: selected 0
    // turned by -1 gives -1 % 38 = -1, then (-1 + 38) % 38 = 37, the deletion.
    selected = ((selected + by) % kChoices + kChoices) % kChoices;
    MarkDirtyFull();
}

void LetterPicker::Choose() {
    if (!field)
        return;
    // The deletion goes in as a Backspace key code. Letters and the space go through KeyChar,
    // exactly as typed characters would.
    if (selected == kDelete)
        field->ProcessKey(KEYCODE_BACK, 0);
    else
        field->KeyChar(selected == kSpace ? ' ' : kLetters[selected]);
}

bool LetterPicker::Navigate(NavigationAction action) {
    switch (action) {
        case NavigationAction::Left:
            Turn(-1);
            return true;
        case NavigationAction::Right:
            Turn(1);
            return true;
        case NavigationAction::Press:
            Choose();
            return true;
        default:
            return false;
    }
}

// The middle box spans middle - spacing/2 to middle + spacing/2, and each further spacing beyond
// it turns one choice more. Example: width 200 and spacing 30 put the box at 85..115, so x = 50
// turns by -1 - 35/30 = -2.
void LetterPicker::MouseDown(int x, int y, int clickCount) {
    Widget::MouseDown(x, y, clickCount);
    const int middle = width / 2;
    if (x < middle - spacing / 2)
        Turn(-1 - (middle - spacing / 2 - x) / spacing);
    else if (x >= middle + spacing / 2)
        Turn(1 + (x - middle - spacing / 2) / spacing);
    else
        Choose();
}

void LetterPicker::Draw(Graphics* g) {
    // Nothing is drawn until a font is set.
    if (!font)
        return;
    g->SetFont(font);
    const int middle = width / 2;
    const int baseline = (height + font->GetAscent()) / 2 - 1;
    // The number of choices that fit on each side of the middle box. Width 200 and spacing 30 give
    // (100 - 15) / 30 = 2, so five labels are drawn.
    const int side = (width / 2 - spacing / 2) / spacing;
    g->SetColor(colors[COLOR_MIDDLE_BOX]);
    g->FillRect(middle - spacing / 2, 2, spacing, height - 4);
    for (int k = -side; k <= side; ++k) {
        const std::string label = Label(((selected + k) % kChoices + kChoices) % kChoices);
        g->SetColor(colors[k == 0 ? COLOR_MIDDLE : COLOR_LETTER]);
        g->DrawString(label, middle + k * spacing - font->StringWidth(label) / 2, baseline);
    }
}

}  // namespace Vela
