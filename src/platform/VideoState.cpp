// Starting SDL's video and telling a real display from SDL's invisible fallbacks; the
// window class the desktop matches to the desktop entry; the termination signals.
#include "platform/VideoState.h"

#include <csignal>
#include <cstdlib>
#include <cstring>

#include "base/InstanceLock.h"
#include "platform/Gamepads.h"

namespace Vela {

namespace {

bool videoStarted = false;
volatile std::sig_atomic_t terminationRequested = 0;
volatile std::sig_atomic_t comeForwardRequested = 0;

// The desktop entry's name without ".desktop": docks and task bars match windows to it by
// the X11 window class and the Wayland application id.
const char kApplicationId[] = "com.pelwick.saltreach";

void OnTerminationSignal(int) {
    terminationRequested = 1;
}

// SIGTERM (logging out, a system shutdown, kill), SIGINT (Control+C in a terminal) and SIGHUP
// (the terminal closed) end the game in the normal way, saving the settings, instead of
// asking the player. The handler is reset after the first signal, so a second one ends the
// process at once.
void CatchTerminationSignals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

void OnComeForwardSignal(int) {
    comeForwardRequested = 1;
}

// A second start of the game asks this one to bring its window forward; caught from the
// start, since the signal's default would end the process.
void CatchComeForwardSignal() {
    struct sigaction action {};
    action.sa_handler = OnComeForwardSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(kComeForwardSignal, &action, nullptr);
}

void NameTheApplication() {
    // The user's own setting of these wins.
    setenv("SDL_VIDEO_X11_WMCLASS", kApplicationId, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", kApplicationId, 0);
    SDL_SetHint(SDL_HINT_APP_NAME, "Saltreach");
}

bool IsInvisibleDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

bool DriverWasRequested() {
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return requested && *requested;
}

}  // namespace

bool LinuxStartVideo(std::string* error) {
    if (videoStarted)
        return true;
    NameTheApplication();
    CatchTerminationSignals();
    CatchComeForwardSignal();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) {
            *error = std::string("Saltreach cannot open a window: no display is available (") +
                     SDL_GetError() + "). Run it on an X11 or Wayland desktop.";
        }
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (IsInvisibleDriver(driver) && !DriverWasRequested()) {
        if (error) {
            *error = std::string(
                         "Saltreach cannot open a window: no display is available (SDL chose "
                         "its invisible '") +
                     driver + "' video driver). Run it on an X11 or Wayland desktop.";
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    videoStarted = true;
    LinuxStartGamepads();
    return true;
}

bool VideoIsReady() {
    return videoStarted;
}

bool LinuxTerminationRequested() {
    return terminationRequested != 0;
}

bool LinuxTakeComeForwardRequest() {
    if (!comeForwardRequested)
        return false;
    comeForwardRequested = 0;
    return true;
}

bool VideoCanShowWindows() {
    return videoStarted && !IsInvisibleDriver(SDL_GetCurrentVideoDriver());
}

}  // namespace Vela
