// Waiting for input between the main loop's passes: on the X display's connection itself,
// right after the event pump has emptied it. SDL's own wait would pump all of its event
// sources once more first, which costs more than the wait saves.
#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

#include "platform/SdlServices.h"
#include "platform/VideoState.h"

namespace Vela {

namespace {

// The last wait ended with nothing arriving on the connection.
bool quietWait = false;
Uint32 lastPump = 0;

}  // namespace

bool SdlPumpDue() {
    constexpr Uint32 kPumpAtLeastEvery = 200;
    const Uint32 now = SDL_GetTicks();
    const bool due = !quietWait || now - lastPump >= kPumpAtLeastEvery;
    quietWait = false;
    if (due)
        lastPump = now;
    return due;
}

bool SdlWaitForEvents(unsigned milliseconds) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_Window* window = CurrentSdlWindow();
    // Pads are read by polling: with one attached the loop keeps its short steps.
    if (!VideoIsReady() || window == nullptr || SDL_NumJoysticks() > 0)
        return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    Display* display = info.info.x11.display;
    // Events already read off the connection (while presenting) or queued inside SDL are
    // not waited for.
    if (QLength(display) > 0 || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))
        return true;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    quietWait = poll(&connection, 1, static_cast<int>(milliseconds)) == 0;
    return true;
#else
    (void)milliseconds;
    return false;
#endif
}

}  // namespace Vela
