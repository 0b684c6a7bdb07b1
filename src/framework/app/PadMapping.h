// What a pad's controls mean to the framework: the direction its stick points in (one of
// eight, or none inside the dead zone) and the key a button stands for in menus.
#pragma once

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

}  // namespace Vela
