// Putting the command line in force before the application starts: the data folder for the
// file-system set-up, the screen mode for the settings the application reads at Init, and
// the first window's scale for the platform layer.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/FileSystem.h"
#include "framework/app/SettingsStore.h"
#include "game/CommandLine.h"
#include "game/board/GameJournal.h"
#include "game/shell/JournalStore.h"
#include "platform/WindowSettings.h"

namespace Vela {

int HandleCommandLine(int argc, const char* const* argv, CommandLineOptions* parsed) {
    const char kProgram[] = "saltreach";
    CommandLineOptions options = ParseCommandLine(argc, argv);
    int status = FinishCommandLine(options, kProgram, LinuxVersionNumber());
    if (status >= 0)
        return status;
    if (!options.dataDir.empty()) {
        std::string error;
        std::string directory = UsableDataDirectory(options.dataDir, &error);
        if (directory.empty()) {
            std::fprintf(stderr, "%s: --data-dir: %s\n", kProgram, error.c_str());
            return 2;
        }
        setenv("SALTREACH_DATA_DIR", directory.c_str(), 1);
    }
    // The application reads "ScreenMode" at Init and writes the mode in use at shutdown, so
    // the choice made here is also the one remembered.
    if (options.screen != CommandLineOptions::SCREEN_REMEMBERED) {
        SettingsStore::Shared().SetNumber(
            "ScreenMode", options.screen == CommandLineOptions::SCREEN_FULL ? 1 : 0);
    }
    // A replay that cannot be played is refused before any window opens. The program moves
    // into its data folder at start, so the file is kept by its absolute path.
    if (!options.replayFile.empty()) {
        char resolved[PATH_MAX];
        GameJournal journal;
        std::string error;
        if (!realpath(options.replayFile.c_str(), resolved))
            error = std::strerror(errno);
        else if (JournalStore::Load(resolved, journal, error))
            options.replayFile = resolved;
        if (!error.empty()) {
            std::fprintf(stderr, "Cannot replay %s: %s\n", options.replayFile.c_str(),
                         error.c_str());
            return 1;
        }
    }
    SetRequestedWindowScale(options.scale);
    SetAcceleratedPresent(options.accelerated);
    if (parsed)
        *parsed = options;
    return -1;
}

}  // namespace Vela
