// The program's command line: what was asked for (parsed without side effects), the texts
// printed for --help, --version and a usage error, and putting the options in force.
#pragma once

#include <string>
#include <vector>

namespace Vela {

struct CommandLineOptions {
    enum Action { RUN, SHOW_HELP, SHOW_VERSION, USAGE_ERROR, VERIFY_JOURNAL };
    enum Screen { SCREEN_REMEMBERED, SCREEN_WINDOWED, SCREEN_FULL };

    Action action = RUN;
    // --fullscreen / --windowed; the last one given wins.
    Screen screen = SCREEN_REMEMBERED;
    // --scale N: the window opens at N times 640 x 480; 0 when not given.
    int scale = 0;
    // --accelerated: present through SDL's accelerated renderer.
    bool accelerated = false;
    // --data-dir DIR, as given (empty when not given).
    std::string dataDir;
    // --verify FILE: the recorded game to check.
    std::string journalFile;
    // USAGE_ERROR only: one line saying what was wrong.
    std::string error;
};

// The largest --scale accepted.
constexpr int kMaxCommandLineScale = 16;

// Parses the arguments after the program name. Options take their value either as the next
// argument or after "=" ("--scale=2"); "--" ends the options. The game takes no other
// arguments, so anything else is a usage error.
CommandLineOptions ParseCommandLine(const std::vector<std::string>& arguments);
CommandLineOptions ParseCommandLine(int argc, const char* const* argv);

// The --help text (also printed, after the error line, on a usage error).
std::string CommandLineUsage(const std::string& programName);
// The game's keys as --help lists them.
std::string KeyGuideText();
// The --version text: the program's name and version.
std::string CommandLineVersion(const std::string& version);

// For a parse that does not run the game: prints what it asks for (help and version on
// standard output, an error with the usage on standard error) and returns the exit status:
// 0, or 2 for a usage error. Returns -1 and prints nothing when the game should run.
int FinishCommandLine(const CommandLineOptions& options, const std::string& programName,
                      const std::string& version);

// --verify: replays the journal at `path` with no window and no sound, prints its final
// level, score and enemies sunk, and returns 0 when they are the journal's, else 1 (a
// file that cannot be replayed is reported as "Cannot replay FILE: ..." on stderr).
int VerifyJournalFile(const std::string& path);

// Checks a --data-dir folder: it must exist and hold the game's images/ folder. Returns its
// absolute path (so that it survives the program's change of working directory), or an
// empty string with the reason in `error`.
std::string UsableDataDirectory(const std::string& directory, std::string* error);

// What main calls first: parses argv, prints and returns the exit status when the game is
// not to run (help, version, usage error, unusable --data-dir: status 2); otherwise puts
// the options in force for this run (the data folder, the screen mode, the window's scale)
// and returns -1.
int HandleCommandLine(int argc, const char* const* argv);

}  // namespace Vela
