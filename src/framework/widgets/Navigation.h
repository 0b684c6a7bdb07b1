// Moving between controls without a mouse: the actions, and the one table of keys that
// give them. A game pad's buttons reach the same actions through NavigationActionForKey's
// callers, so every screen is driven the same way by keys and by a pad.
#pragma once

#include "framework/widgets/KeyCode.h"

namespace Vela {

enum class NavigationAction : int {
    None,
    Next,      // Tab
    Previous,  // Shift+Tab
    Up,
    Down,
    Left,
    Right,
    Press,  // Return, keypad Enter, Space
    Back,   // Escape: a dialog's cancel
};

// The navigation action of a key, given whether Shift is held; None for other keys.
NavigationAction NavigationActionForKey(KeyCode key, bool shiftHeld);

// Up, Down, Left or Right.
inline bool IsDirection(NavigationAction action) {
    return action == NavigationAction::Up || action == NavigationAction::Down ||
           action == NavigationAction::Left || action == NavigationAction::Right;
}

}  // namespace Vela
