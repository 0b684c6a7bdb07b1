// Game pads through SDL's game-controller layer: pads are opened as they attach (also
// during a game) and closed as they go, and their buttons and left stick reach the
// application as InputEvents of the PAD_ kinds, never as SDL types.
#pragma once

#include <SDL.h>

namespace Vela {

class VelaApp;

// Starts SDL's game-controller layer, with the extra pad descriptions of an optional
// "gamecontrollerdb.txt" beside the settings file. Without it, or without any pad, the
// game runs as before. False, after one line of debug output, when the layer cannot start.
bool LinuxStartGamepads();
// Closes every pad and the layer.
void LinuxStopGamepads();

// Handles one SDL controller event; false for any other event.
bool LinuxHandleGamepadEvent(VelaApp* app, const SDL_Event& event);

// The pad button an SDL game-controller button stands for (PAD_BUTTON_NONE for the rest).
int PadButtonFromSdl(int sdlButton);

}  // namespace Vela
