// LetterPicker: a row of letters for typing into a text field with navigation alone (a
// game pad, or the keys without typing). Left and Right turn the row, Press types the
// letter in the middle into the field; the last choices are a space and a deletion. The
// mouse works it too: a press left or right of the middle turns it, on the middle types.
#pragma once

#include <string>

#include "framework/widgets/Widget.h"

namespace Vela {

class EditWidget;
class Font;

class LetterPicker : public Widget {
public:
    // A field the picker types into; not owned, and it must outlive the picker's use.
    explicit LetterPicker(EditWidget* field);
    ~LetterPicker() override;

    // Stores a duplicate of font; the picker owns it.
    void SetFont(Font* font);
    // The choice in the middle, as shown.
    std::string Current() const { return Label(selected); }
    // Types the middle choice into the field.
    void Choose();
    // Turns the row by `by` choices, wrapping round.
    void Turn(int by);

    bool TakesFocusRing() override { return CanTakeFocusRing(); }
    bool Navigate(NavigationAction action) override;
    bool HasTransparencies() override { return true; }
    void Draw(Graphics* g) override;
    void MouseDown(int x, int y, int clickCount) override;

    // The colour table's slots.
    enum ColorSlot : int { COLOR_LETTER, COLOR_MIDDLE, COLOR_MIDDLE_BOX };

    EditWidget* field = nullptr;
    Font* font = nullptr;
    int selected = 0;
    // Pixels from the middle of one choice to the next.
    int spacing = 30;

    static constexpr const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static constexpr int kSpace = 36;
    static constexpr int kDelete = 37;
    static constexpr int kChoices = 38;

private:
    static std::string Label(int choice);
};

}  // namespace Vela
