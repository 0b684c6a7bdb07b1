// Process entry: keeps one heap for every thread, reads the command line, installs the SDL
// platform, checks for a display, prepares the file-system data, makes sure no other copy runs,
// then creates the game application and runs Init, Start and Shutdown before deleting it.
#include <cstdio>
#include <string>

#include "base/FileSystem.h"
#include "base/FreedMemory.h"
#include "framework/port/Platform.h"
#include "game/CommandLine.h"
#include "game/SingleInstance.h"
#include "game/shell/SRApp.h"
#include "platform/LinuxPlatform.h"

int main(int argc, char** argv) {
    Vela::ShareOneHeap();
    Vela::CommandLineOptions options;
    if (int status = Vela::HandleCommandLine(argc, argv, &options); status >= 0)
        return status;
    Vela::InstallLinuxPlatform();
    std::string error;
    if (!Vela::LinuxStartPlatform(&error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    Vela::LinuxInitializeStaticFilesystemData();
    // Held until the process ends: a second copy would clean up this one's temporaries.
    Vela::InstanceLock lock;
    if (!Vela::BecomeTheOnlyInstance(lock)) {
        Vela::LinuxStopPlatform();
        return 0;
    }
    auto* game = new Vela::SRApp();
    game->replayOnStart = options.replayFile;
    Vela::VelaApp* app = game;
    app->Init();
    app->Start();
    app->Shutdown();
    // A resource that could not be loaded has been reported; the run failed.
    bool failed = app->loadingFailed;
    delete app;
    Vela::LinuxStopPlatform();
    return failed ? 1 : 0;
}
