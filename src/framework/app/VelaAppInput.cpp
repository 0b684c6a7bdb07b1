// The one entry of input into the application: a plain event turned into the mouse, key
// and character calls of VelaApp, and pad events into PadInput, whose stick steps through
// the menus.
#include "framework/app/PadMapping.h"
#include "framework/app/VelaApp.h"
#include "framework/port/InputEvent.h"
#include "framework/widgets/WidgetManager.h"

namespace Vela {

// Returns whether the event was handled, and any kind not listed falls through to false. The
// button mask is read once and serves both the press and the release cases.
bool VelaApp::DispatchInputEvent(const InputEvent& event) {
    const bool left = (event.buttons & InputEvent::BUTTON_LEFT) != 0;
    const bool right = (event.buttons & InputEvent::BUTTON_RIGHT) != 0;
    switch (event.kind) {
        case InputEvent::MOUSE_DOWN:
            // With both buttons down, only the left press is delivered; the right one is dropped
            // for this event.
            if (left)
                return LeftButtondown(event.x, event.y);
            // With neither button in the mask, the && stops at false and no handler is called.
            return right && RightButtondown(event.x, event.y);
        case InputEvent::MOUSE_UP:
            if (left)
                return LeftButtonup(event.x, event.y);
            return right && RightButtonup(event.x, event.y);
        case InputEvent::MOUSE_MOVE:
            // A drag with the right button moves, as the framework has no right drag.
            return left ? MouseDrag(event.x, event.y) : MouseMove(event.x, event.y);
        case InputEvent::KEY_DOWN:
            // A repeat skips KeyDown's focus ring and dialog answer keys and goes straight to the
            // widget manager, so holding Return or Escape does not answer a dialog again.
            return event.repeat ? KeyRepeat(event.keyCode) : KeyDown(event.keyCode);
        case InputEvent::KEY_UP:
            return KeyUp(event.keyCode);
        case InputEvent::CHARACTER:
            return Character(event.character);
        case InputEvent::PAD_ADDED:
            attachedPads.insert(event.pad);
            return PadInput(event);
        case InputEvent::PAD_REMOVED:
            attachedPads.erase(event.pad);
            // The stick state is cleared so that a deflection held on the removed pad stops
            // producing menu steps.
            menuStick = MenuStick{};
            return PadInput(event);
        case InputEvent::PAD_BUTTON_DOWN:
        case InputEvent::PAD_BUTTON_UP:
        case InputEvent::PAD_STICK:
            return PadInput(event);
    }
    return false;
}

// Unlike KeyDown, this does no Control check, no navigation and no Return/Escape handling.
bool VelaApp::KeyRepeat(int keyCode) {
    return widgetManager && widgetManager->KeyDown(static_cast<KeyCode>(keyCode));
}

bool VelaApp::PadInput(const InputEvent& event) {
    if (event.kind == InputEvent::PAD_STICK) {
        // The stick's state is updated on every stick event, even when the pad does not drive the
        // menus; in that case the step is spent instead of acted on.
        const NavigationAction step = menuStick.Moved(event.stickX, event.stickY);
        if (!PadDrivesMenus()) {
            menuStick.Spend();
            return false;
        }
        return step != NavigationAction::None && NavigationInput(step);
    }
    // A pad button becomes a key code, and 0 means it is unmapped. Pad added and removed events
    // end here, reaching false at the end unless the key is 0 first.
    const int key = PadMenuKey(event.padButton);
    if (key == 0)
        return false;
    if (event.kind == InputEvent::PAD_BUTTON_DOWN)
        return KeyDown(key);
    if (event.kind == InputEvent::PAD_BUTTON_UP)
        return KeyUp(key);
    return false;
}

// The per-frame counterpart of PadInput's stick branch: while the stick stays deflected,
// Held(frameTime) may give another step, which goes to the menus or is spent.
void VelaApp::StepMenuStick() {
    const NavigationAction step = menuStick.Held(frameTime);
    if (step == NavigationAction::None)
        return;
    if (PadDrivesMenus())
        NavigationInput(step);
    else
        menuStick.Spend();
}

}  // namespace Vela
