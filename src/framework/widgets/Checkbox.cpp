// Checkbox behaviour and drawing.
#include "framework/widgets/Checkbox.h"

#include "graphics/Graphics.h"

namespace Vela {

Checkbox::Checkbox(Image* uncheckedImage, Image* checkedImage, int id, CheckboxListener* listener)
    : id(id), listener(listener), uncheckedImage(uncheckedImage), checkedImage(checkedImage) {
    doFinger = true;
}

void Checkbox::SetChecked(bool newChecked) {
    // Reports to the listener even when the value does not change.
    checked = newChecked;
    listener->CheckboxChecked(id, checked);
    MarkDirty();
}

void Checkbox::MouseDown(int x, int y, int clickCount) {
    Widget::MouseDown(x, y, clickCount);
    // Toggles on every press whatever the click count, so a double click toggles twice.
    Toggle();
}

bool Checkbox::Navigate(NavigationAction action) {
    if (action != NavigationAction::Press)
        return false;
    Toggle();
    return true;
}

void Checkbox::Toggle() {
    checked = !checked;
    listener->CheckboxChecked(id, checked);
    MarkDirty();
}

void Checkbox::Draw(Graphics* g) {
    // Drawn only from the two images, at the widget's origin.
    g->DrawImage(checked ? checkedImage : uncheckedImage, 0, 0);
}

}  // namespace Vela
