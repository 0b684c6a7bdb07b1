// ButtonWidget: the push button. Fires ButtonPress on a press, ButtonDepress on a release
// over itself and ButtonDownTick every update step while held over itself.
#pragma once

#include <string>

#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/Widget.h"

namespace Vela {

class Font;
class Image;

class ButtonWidget : public Widget {
public:
    // The colour table's one slot.
    enum ColorSlot : int { COLOR_LABEL };

    ButtonWidget(int id, ButtonListener* listener);
    ~ButtonWidget() override;

    // Stores a duplicate of font; the button owns it.
    virtual void SetFont(Font* font);
    // Held down over itself and enabled.
    virtual bool IsButtonDown();

    void SetDisabled(bool disabled) override;
    // A button drawn from images may leave pixels alone (no image for a state, soft or
    // see-through edges): what lies under it shows there.
    bool HasTransparencies() override;
    void Draw(Graphics* g) override;
    void Update() override;
    int UpdatesUntilPictureDue() const override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseUp(int x, int y) override;
    bool TakesFocusRing() override { return CanTakeFocusRing(); }
    // Press answers as a click does: ButtonPress, then ButtonDepress.
    bool Navigate(NavigationAction action) override;

    int id = 0;
    std::string label;
    Font* font = nullptr;
    Image* buttonImage = nullptr;
    Image* overImage = nullptr;
    Image* downImage = nullptr;
    Image* disabledImage = nullptr;
    bool inverted = false;
    bool btnNoDraw = false;
    ButtonListener* listener = nullptr;

protected:
    // Makes the system font "SansSerif" at the given size when there is no font yet.
    void EnsureFont(int pointSize, bool bold);
    // Where the label's baseline starts: centred, nudged up by a sixth of the ascent.
    TPoint<int> LabelPosition();

private:
    void DrawBevel(Graphics* g, bool pressed);
    void DrawWithImages(Graphics* g, bool pressed);
};

}  // namespace Vela
