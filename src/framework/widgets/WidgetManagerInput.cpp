// Input routing of the widget manager: hit testing, hover, mouse capture, the key table,
// keyboard focus, the modal barrier and the popup command widget.
#include "framework/widgets/CursorWidget.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"

namespace Vela {

namespace {
// Casting to unsigned turns a negative code into a huge value, so one comparison rejects both
// negative and too-large codes; -1, for instance, fails the test.
bool IsRecordedKey(int key) {
    return static_cast<unsigned>(key) < static_cast<unsigned>(KEYCODE_TABLE_SIZE);
}
}  // namespace

// Walks from the top of the stacking order down. The first visible, mouse-visible widget whose
// inset rectangle holds the point wins, but a disabled one returns null instead of passing the
// point to what lies beneath.
Widget* WidgetManager::GetWidgetAt(int px, int py) {
    for (auto node = widgets.rbegin(); node != widgets.rend(); ++node) {
        Widget* w = *node;
        if (w->visible && w->mouseVisible && w->GetInsetRect().Contains(px, py))
            return w->disabled ? nullptr : w;
        // Widgets below the modal barrier are never hit.
        if (w == baseModalWidget)
            break;
    }
    return nullptr;
}

// Hover is updated here. The same widget at the same point does nothing, the same widget at a new
// point gets a move in its own coordinates, and a change of widget sends the leave before the
// enter.
void WidgetManager::MousePosition(int px, int py) {
    int oldX = lastMouseX;
    int oldY = lastMouseY;
    lastMouseX = px;
    lastMouseY = py;
    Widget* w = GetWidgetAt(px, py);
    if (w == overWidget) {
        if (oldX == px && oldY == py)
            return;
        if (w)
            w->MouseMove(px - w->x, py - w->y);
    } else {
        Widget* old = overWidget;
        // Cleared before the handler runs, so a handler that calls back in sees no stale hover.
        overWidget = nullptr;
        if (old)
            old->MouseLeave();
        // The leave handler may have taken w away.
        if (w && HasWidget(w)) {
            overWidget = w;
            w->MouseEnter();
            w->MouseMove(px - w->x, py - w->y);
        }
    }
    // The custom cursor follows every move, also onto another widget.
    if (cursorActive)
        MoveCursorToMouse(px, py);
}

// Replays the last point so hover follows widgets that moved or vanished, but only while the mouse
// is inside.
void WidgetManager::RehupMouse() {
    if (mouseIn)
        MousePosition(lastMouseX, lastMouseY);
}

// A press hides the focus ring, updates hover and closes the popup when the press lands outside
// it. It always returns true.
bool WidgetManager::MouseDown(int px, int py, int clickCount) {
    HideFocusRing();
    MousePosition(px, py);
    if (popupCommandWidget && !popupCommandWidget->Contains(px, py))
        RemovePopupCommandWidget();
    if (Widget* held = lastDownWidget) {
        // A second button press ends the first capture.
        lastDownWidget = nullptr;
        held->MouseUp(px - held->x, py - held->y);
    }
    Widget* w = GetWidgetAt(px, py);
    // Capture is set even to null, so a later release goes to no widget.
    lastDownWidget = w;
    if (w) {
        if (w->WantsFocus())
            SetFocus(w);
        w->MouseDown(px - w->x, py - w->y, clickCount);
    }
    return true;
}

// The release reaches the captured widget before any leave or enter caused by the new position.
bool WidgetManager::MouseUp(int px, int py) {
    if (Widget* w = lastDownWidget) {
        lastDownWidget = nullptr;
        w->MouseUp(px - w->x, py - w->y);
    }
    MousePosition(px, py);
    return true;
}

bool WidgetManager::MouseMove(int px, int py) {
    // Only a real move hides the ring; an event repeating the last point keeps it.
    if (px != lastMouseX || py != lastMouseY)
        HideFocusRing();
    mouseIn = true;
    MousePosition(px, py);
    return true;
}

// Hover here does not use hit testing: only the captured widget can hold it, and any other hovered
// widget loses it.
bool WidgetManager::MouseDrag(int px, int py) {
    lastMouseX = px;
    lastMouseY = py;
    mouseIn = true;
    if (overWidget && overWidget != lastDownWidget) {
        Widget* old = overWidget;
        overWidget = nullptr;
        old->MouseLeave();
    }
    if (Widget* w = lastDownWidget) {
        w->MouseDrag(px - w->x, py - w->y);
        // A held button shows its pressed look only while the mouse is over it.
        if (lastDownWidget == w) {
            if (!w->Contains(px, py)) {
                if (Widget* old = overWidget) {
                    overWidget = nullptr;
                    old->MouseLeave();
                }
            } else if (!overWidget) {
                overWidget = w;
                w->MouseEnter();
            }
        }
    }
    if (cursorActive)
        MoveCursorToMouse(px, py);
    return true;
}

bool WidgetManager::MouseExit(int, int) {
    mouseIn = false;
    if (Widget* old = overWidget) {
        overWidget = nullptr;
        old->MouseLeave();
    }
    return true;
}

// The table tracks held keys for the Control+Tab check; codes outside it still reach the focus
// widget.
bool WidgetManager::KeyDown(KeyCode key) {
    if (IsRecordedKey(key))
        keyDown[key] = true;
    if (focusWidget)
        focusWidget->KeyDown(key);
    return true;
}

bool WidgetManager::KeyUp(KeyCode key) {
    if (IsRecordedKey(key))
        keyDown[key] = false;
    // With Control held, Tab is routed to defaultTab by KeyChar, so its release is swallowed here.
    if (key == KEYCODE_TAB && keyDown[KEYCODE_CONTROL])
        return true;
    if (focusWidget)
        focusWidget->KeyUp(key);
    return true;
}

bool WidgetManager::KeyChar(char ch) {
    if (ch == KEYCODE_TAB && keyDown[KEYCODE_CONTROL]) {
        if (defaultTab)
            defaultTab->KeyChar(ch);
    } else if (focusWidget) {
        focusWidget->KeyChar(ch);
    }
    return true;
}

// The old widget loses focus first, even when it is w again. A widget not in the list leaves
// nothing focused, and GotFocus waits for the application to have focus.
void WidgetManager::SetFocus(Widget* w) {
    if (Widget* old = focusWidget) {
        focusWidget = nullptr;
        old->LostFocus();
    }
    if (w && HasWidget(w)) {
        focusWidget = w;
        if (hasFocus)
            w->GotFocus();
    }
}

void WidgetManager::GotFocus() {
    if (hasFocus)
        return;
    hasFocus = true;
    if (focusWidget)
        focusWidget->GotFocus();
}

void WidgetManager::LostFocus() {
    if (!hasFocus)
        return;
    hasFocus = false;
    if (focusWidget)
        focusWidget->LostFocus();
}

// A null widget lifts the barrier without giving back anything taken earlier. Otherwise widgets
// below lose hover, capture and focus, each field cleared before its handler runs.
void WidgetManager::SetBaseModal(Widget* w) {
    baseModalWidget = w;
    if (!w)
        return;
    if (overWidget && IsBelow(overWidget, w)) {
        Widget* old = overWidget;
        overWidget = nullptr;
        old->MouseLeave();
    }
    if (lastDownWidget && IsBelow(lastDownWidget, w)) {
        Widget* held = lastDownWidget;
        lastDownWidget = nullptr;
        held->MouseUp(lastMouseX - held->x, lastMouseY - held->y);
    }
    if (focusWidget && IsBelow(focusWidget, w)) {
        Widget* focused = focusWidget;
        focusWidget = nullptr;
        focused->LostFocus();
    }
    // The ring under a modal widget goes; the next key shows it in front of the barrier.
    if (ringShown && IsBelow(ringWidget, w))
        HideFocusRing();
}

void WidgetManager::DisableWidget(Widget* w) {
    if (overWidget == w) {
        overWidget = nullptr;
        w->MouseLeave();
    }
    if (lastDownWidget == w) {
        lastDownWidget = nullptr;
        w->MouseUp(lastMouseX - w->x, lastMouseY - w->y);
    }
    if (focusWidget == w) {
        focusWidget = nullptr;
        w->LostFocus();
    }
    if (baseModalWidget == w)
        baseModalWidget = nullptr;
    if (ringWidget == w) {
        PutRing(nullptr, false);
        ringWidget = nullptr;
    }
}

void WidgetManager::SetPopupCommandWidget(Widget* w) {
    popupCommandWidget = w;
    AddWidget(w);
}

// The field is cleared before removal, so a re-entrant call finds no popup.
void WidgetManager::RemovePopupCommandWidget() {
    if (Widget* popup = popupCommandWidget) {
        popupCommandWidget = nullptr;
        RemoveWidget(popup);
    }
}

}  // namespace Vela
