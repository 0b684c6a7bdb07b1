// Process entry: checks for a display, prepares the file-system data, then creates the
// application and runs Init, Start and Shutdown before deleting it.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "framework/app/FileSystem.h"
#include "platform/DemoApp.h"
#include "platform/EventPump.h"
#include "platform/VideoState.h"

namespace {

// The application this program runs; the demo stands in until the game exists.
Vela::VelaApp* CreateApplication() {
    return new Vela::DemoApp();
}

}  // namespace

int main() {
    std::string error;
    if (!Vela::LinuxStartVideo(&error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    Vela::LinuxInitializeStaticFilesystemData();
    Vela::VelaApp* app = CreateApplication();
    app->Init();
    app->Start();
    app->Shutdown();
    delete app;
    Vela::LinuxSetTerminating(true);
    SDL_Quit();
    return 0;
}
