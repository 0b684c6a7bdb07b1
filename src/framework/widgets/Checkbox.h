// Checkbox: toggles on any mouse press and reports every change, or every SetChecked.
#pragma once

#include "framework/widgets/CheckboxListener.h"
#include "framework/widgets/Widget.h"

namespace Vela {

class Image;

class Checkbox : public Widget {
public:
    Checkbox(Image* uncheckedImage, Image* checkedImage, int id, CheckboxListener* listener);

    virtual void SetChecked(bool checked);
    virtual bool IsChecked() { return checked; }

    void Draw(Graphics* g) override;
    void MouseDown(int x, int y, int clickCount) override;
    bool TakesFocusRing() override { return CanTakeFocusRing(); }
    // Press ticks or unticks the box, as a click does.
    bool Navigate(NavigationAction action) override;

    int id = 0;
    CheckboxListener* listener = nullptr;
    bool checked = false;
    Image* uncheckedImage = nullptr;
    Image* checkedImage = nullptr;

private:
    void Toggle();
};

}  // namespace Vela
