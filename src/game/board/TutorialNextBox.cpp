// The tutorial's NEXT box as a stop of the focus ring.
#include "game/board/TutorialNextBox.h"

#include "framework/widgets/ButtonListener.h"

namespace Vela {

TutorialNextBox::TutorialNextBox(int id, ButtonListener* listener) : id(id), listener(listener) {
    mouseVisible = false;
    hasTransparencies = true;
}

bool TutorialNextBox::TakesFocusRing() {
    return widgetManager && visible && !disabled && width > 0 && height > 0;
}

bool TutorialNextBox::Navigate(NavigationAction action) {
    if (action != NavigationAction::Press || !listener)
        return false;
    listener->ButtonDepress(id);
    return true;
}

}  // namespace Vela
