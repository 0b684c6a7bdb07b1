// The one entry of input into the application: a plain event turned into the mouse, key
// and character calls of VelaApp.
#include "framework/app/VelaApp.h"
#include "framework/port/InputEvent.h"

namespace Vela {

bool VelaApp::DispatchInputEvent(const InputEvent& event) {
    const bool left = (event.buttons & InputEvent::BUTTON_LEFT) != 0;
    const bool right = (event.buttons & InputEvent::BUTTON_RIGHT) != 0;
    switch (event.kind) {
        case InputEvent::MOUSE_DOWN:
            if (left)
                return LeftButtondown(event.x, event.y);
            return right && RightButtondown(event.x, event.y);
        case InputEvent::MOUSE_UP:
            if (left)
                return LeftButtonup(event.x, event.y);
            return right && RightButtonup(event.x, event.y);
        case InputEvent::MOUSE_MOVE:
            // A drag with the right button moves, as the framework has no right drag.
            return left ? MouseDrag(event.x, event.y) : MouseMove(event.x, event.y);
        case InputEvent::KEY_DOWN:
            return KeyDown(event.keyCode);
        case InputEvent::KEY_UP:
            return KeyUp(event.keyCode);
        case InputEvent::CHARACTER:
            return Character(event.character);
    }
    return false;
}

}  // namespace Vela
