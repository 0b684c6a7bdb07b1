// SDL's video subsystem as the whole platform layer sees it: started once, with the check
// that the driver in use can really show a window, and the window events go to.
#pragma once

#include <SDL.h>

#include <string>

namespace Vela {

// Starts SDL's video (and events) once, naming the application's windows for the desktop
// and catching the termination signals (LinuxTerminationRequested). False, with a message
// for the user in `error`, when there is no display: SDL failed, or it fell back to a driver
// that shows nothing although none was asked for.
bool LinuxStartVideo(std::string* error);
// SDL's video is running.
bool VideoIsReady();
// A termination signal (SIGTERM, SIGINT, SIGHUP) has arrived since video started.
bool LinuxTerminationRequested();
// Another start of the game has asked this one to come forward since the last call.
bool LinuxTakeComeForwardRequest();
// The driver in use puts windows on a screen (not "dummy" or "offscreen").
bool VideoCanShowWindows();

// The SDL window of the platform's current window, or null.
SDL_Window* CurrentSdlWindow();

}  // namespace Vela
