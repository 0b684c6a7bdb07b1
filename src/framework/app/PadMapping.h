// What a pad's controls mean to the framework: the direction its stick points in (one of
// eight, or none inside the dead zone) and the key a button stands for in menus.
#pragma once

#include "framework/widgets/Navigation.h"

namespace Vela {

// Stick positions nearer the centre than this (of InputEvent::STICK_MAX) count as no
// direction: a stick at rest never sits exactly at the centre.
constexpr int STICK_DEAD_ZONE = 10000;

struct StickDirection {
    int dx = 0;  // -1 west, 1 east
    int dy = 0;  // -1 north, 1 south
    bool operator==(const StickDirection&) const = default;
};

// Each of the eight directions owns the 45-degree sector centred on it, so the edges lie
// at 22.5, 67.5, 112.5 ... degrees. Axes run right and down, as the pad reports them.
StickDirection StickToDirection(int x, int y, int deadZone = STICK_DEAD_ZONE);

// The key a pad button stands for in menus and dialogs: the D-pad the arrow keys, A
// Return (the first button), B Escape (back, a dialog's cancel); 0 for the others.
int PadMenuKey(int padButton);

// The steps a stick takes through menus: one as it leaves the centre or turns to another
// direction, then, while it stays, one after kRepeatDelayMs and one every kRepeatEveryMs
// after that. Of the eight directions a diagonal steps along the axis the stick leans
// further toward. Once pushed, the stick counts as back at the centre only within half the dead
// zone, so that a stick resting near the edge of the dead zone does not step again.
class MenuStick {
public:
    static constexpr int kRepeatDelayMs = 400;
    static constexpr int kRepeatEveryMs = 150;

    // The stick is now at (x, y): the step due at once, or None.
    NavigationAction Moved(int x, int y);
    // `ms` milliseconds passed with the stick where it is: the repeated step due, or None.
    NavigationAction Held(int ms);
    // The push under way steps no more (the menus did not have the pad); the next does.
    void Spend() { spent = true; }

private:
    NavigationAction direction = NavigationAction::None;
    int heldMs = 0;
    bool spent = false;
};

}  // namespace Vela
