// The keys of navigation. This is the only place that says which key moves the focus ring.
#include "framework/widgets/Navigation.h"

namespace Vela {

NavigationAction NavigationActionForKey(KeyCode key, bool shiftHeld) {
    switch (key) {
        case KEYCODE_TAB:
            return shiftHeld ? NavigationAction::Previous : NavigationAction::Next;
        case KEYCODE_UP:
            return NavigationAction::Up;
        case KEYCODE_DOWN:
            return NavigationAction::Down;
        case KEYCODE_LEFT:
            return NavigationAction::Left;
        case KEYCODE_RIGHT:
            return NavigationAction::Right;
        case KEYCODE_RETURN:
        case KEYCODE_SPACE:
            return NavigationAction::Press;
        case KEYCODE_ESCAPE:
            return NavigationAction::Back;
        default:
            return NavigationAction::None;
    }
}

}  // namespace Vela
