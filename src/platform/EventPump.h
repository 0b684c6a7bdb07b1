// The SDL event pump's view for the rest of the layer: how many key presses it has
// dispatched, and the state of the process for quit requests.
#pragma once

#include <SDL.h>

namespace Vela {

// Key-down events dispatched so far (the splash ends at the first one).
unsigned LinuxKeyDownCount();
// Set once the game application has ended: a quit request is then granted.
void LinuxSetTerminating(bool terminating);
bool LinuxIsTerminating();
// Handles one event as SdlProcessEvents does (tests feed events through it too).
void LinuxDispatchEvent(const SDL_Event& event);

}  // namespace Vela
