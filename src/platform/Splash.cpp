// Splash pictures from resources/; a missing or unreadable picture is simply not shown.
#include "platform/Splash.h"

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>

#include "base/FileSystem.h"
#include "framework/app/VelaApp.h"
#include "framework/port/Platform.h"
#include "graphics/ImageLib.h"
#include "platform/EventPump.h"
#include "platform/LinuxWindow.h"
#include "platform/SdlServices.h"

namespace Vela {

namespace {

// Cleared by the first ShowSplashIfFirstTime call that gets both pointers. From then on the timed
// first picture and the second picture are not shown again, unless LinuxResetFirstSplash sets this
// back.
bool firstSplashPending = true;
unsigned windowedSplashMs = 3000;
unsigned fullscreenSplashMs = 3500;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Returns null on any failure: no resource path, no file, an undecodable JPEG, or SDL failing to
// wrap or convert. Only the decode failure is reported on standard error.
SurfacePtr LoadSplashPicture(const char* name) {
    std::string resources = LinuxGetBundleResourcePath();
    if (resources.empty())
        return nullptr;
    std::string path = resources + name;
    FILE* file = fiopen(path.c_str(), "rb");
    if (!file)
        return nullptr;
    // The file can be closed right after decoding, because the image holds its own pixels from
    // here on.
    std::unique_ptr<ImageLib::Image> image(ImageLib::ReadJPEG(file));
    std::fclose(file);
    if (!image) {
        std::fprintf(stderr, "Splash picture %s could not be read.\n", path.c_str());
        return nullptr;
    }
    // Packed 0xAABBGGRR words are R, G, B, A bytes in memory: SDL's ABGR8888 here.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(image->GetBits()), image->GetWidth(), image->GetHeight(), 32,
        image->GetWidth() * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface)
        return nullptr;
    // A copy of its own: the decoded image goes away here.
    SurfacePtr picture(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0));
    // The wrapping surface only borrows the image's pixels, so it is freed once converted. The
    // returned surface owns a copy that outlives the image.
    SDL_FreeSurface(surface);
    return picture;
}

// Dispatches events until the deadline, a key press, or the application shutting down.
void WaitWithEvents(VelaApp* app, unsigned durationMs) {
    // Unsigned subtraction keeps the elapsed time right across a wrap of the tick count: with
    // start 0xFFFFFF00 and now 0x100, it gives 0x200.
    unsigned start = GetTickCount();
    // A key press is seen as any change in the count, whatever the count was before.
    unsigned keysBefore = LinuxKeyDownCount();
    while (GetTickCount() - start < durationMs) {
        SdlProcessEvents();
        if (LinuxKeyDownCount() != keysBefore || app->shutdown)
            return;
        // Ten milliseconds between rounds, so the deadline and a key press are noticed within
        // about one step.
        SDL_Delay(10);
    }
}

}  // namespace

void ShowSplashIfFirstTime(VelaApp* app, LinuxWindow* window) {
    if (!app || !window)
        return;
    SurfacePtr makerLogo = LoadSplashPicture("loader_pelwick.jpg");
    if (firstSplashPending) {
        firstSplashPending = false;
        if (makerLogo) {
            ShowCentredPicture(window, makerLogo.get());
            // Only the first picture is waited on. If it fails to load, the second picture is
            // shown at once.
            WaitWithEvents(app, window->fullscreen ? fullscreenSplashMs : windowedSplashMs);
        }
        SurfacePtr partnerLogo = LoadSplashPicture("haldenlogo.jpg");
        ShowCentredPicture(window, partnerLogo.get());
        return;
    }
    // Later calls, such as for a new window, show the first picture again without waiting.
    ShowCentredPicture(window, makerLogo.get());
}

void LinuxSetSplashDurations(unsigned windowedMs, unsigned fullscreenMs) {
    windowedSplashMs = windowedMs;
    fullscreenSplashMs = fullscreenMs;
}

void LinuxResetFirstSplash() {
    firstSplashPending = true;
}

}  // namespace Vela
