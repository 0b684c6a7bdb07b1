// Starting SDL's video and telling a real display from SDL's invisible fallbacks.
#include "platform/VideoState.h"

#include <cstdlib>
#include <cstring>

namespace Vela {

namespace {

bool videoStarted = false;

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
    return true;
}

bool VideoIsReady() {
    return videoStarted;
}

bool VideoCanShowWindows() {
    return videoStarted && !IsInvisibleDriver(SDL_GetCurrentVideoDriver());
}

}  // namespace Vela
