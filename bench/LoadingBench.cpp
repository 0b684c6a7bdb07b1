// Loading the game from its files on disk to the title screen's play link: the images and
// fonts of Init, then the sounds, arrows and animations of the loading thread, on the null
// platform (no window, no audio device; the main loop yields while the loader works, as a
// real one sleeps). Wall-clock time, once with the decoders on every core and once on one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>

#include "base/FileSystem.h"
#include "base/ParallelFor.h"
#include "framework/app/SettingsStore.h"
#include "game/shell/HighScoreWidget.h"
#include "game/shell/SRApp.h"
#include "game/shell/TitleScreen.h"
#include "platform/null/NullPlatform.h"
#include "support/TempFolder.h"

namespace Vela {
namespace {

TempFolder& Home() {
    static TempFolder home("saltreach-loading-bench-");
    return home;
}

void PrepareFolders() {
    setenv("SALTREACH_DATA_DIR", SALTREACH_SOURCE_RESOURCES, 1);
    setenv("XDG_DATA_HOME", (Home().Path() / "data").c_str(), 1);
    LinuxInitializeStaticFilesystemData();
    SettingsStore::Shared().SetPath((Home().Path() / "config" / "settings").string());
    HighScoreWidget::mFilePath = (Home().Path() / "data" / "hiscores.dat").string();
}

// One start of the game until the play link shows; false if it never got there.
bool LoadToPlayLink() {
    NullPlatform::Reset();
    auto* app = new SRApp();
    app->Init();
    bool shown = false;
    NullPlatform::Get().onProcessEvents = [app, &shown] {
        if (app->titleScreen && app->titleScreen->loadingDone) {
            shown = true;
            app->Shutdown();
        } else if (app->loadingFailed || app->shutdown) {
            app->Shutdown();
        } else if (!app->loadingThreadCompleted) {
            usleep(100);  // the null clock does not wait: leave the cores to the loader
        }
    };
    if (!app->shutdown)
        app->Start();
    NullPlatform::Get().onProcessEvents = nullptr;
    delete app;
    return shown;
}

void Loading(benchmark::State& state, unsigned cores) {
    PrepareFolders();
    char cwd[4096];
    const std::string workingDir = getcwd(cwd, sizeof cwd) ? cwd : ".";
    SetCoreLimit(cores);
    for (auto _ : state) {
        if (!LoadToPlayLink())
            state.SkipWithError("the play link never showed");
        // Init makes the per-user folder the working directory.
        if (chdir(workingDir.c_str()) != 0)
            state.SkipWithError("cannot return to the working directory");
    }
    SetCoreLimit(0);
    state.counters["cores"] = double(cores ? cores : CoreCount());
}

void BM_LoadingAllCores(benchmark::State& state) {
    Loading(state, 0);
}
void BM_LoadingOneCore(benchmark::State& state) {
    Loading(state, 1);
}

BENCHMARK(BM_LoadingAllCores)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_LoadingOneCore)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
}  // namespace Vela
