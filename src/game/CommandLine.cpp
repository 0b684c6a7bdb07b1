// Command-line parsing in the manner of other Linux programs: long options, "--opt=value"
// or "--opt value", "--" as the end of the options, status 2 for a usage error.
#include "game/CommandLine.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "game/board/KeyGuide.h"

namespace Vela {

namespace {

// Every field but the action and the message keeps its default. FinishCommandLine then prints the
// message and the usage text on stderr and returns status 2.
CommandLineOptions UsageError(const std::string& message) {
    CommandLineOptions options;
    options.action = CommandLineOptions::USAGE_ERROR;
    options.error = message;
    return options;
}

// A whole number 1..kMaxCommandLineScale written in decimal digits only.
std::optional<int> ParseScale(const std::string& text) {
    // Anything over three characters is refused before the loop, so the sum is at most 999 and
    // cannot overflow. Signs, spaces and "0x" fail the digit test. "016" passes as 16; "17" and
    // "0" fail the range check, given kMaxCommandLineScale of 16.
    if (text.empty() || text.size() > 3)
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > kMaxCommandLineScale)
        return std::nullopt;
    return value;
}

// Splits "--name=value" into its two halves; `hasValue` tells "--name=" from "--name".
void SplitOption(const std::string& argument, std::string* name, std::string* value,
                 bool* hasValue) {
    // The split is at the first '=', so "--data-dir=a=b" gives the name "--data-dir" and the value
    // "a=b". Without '=', substr(0, npos) keeps the whole argument as the name.
    std::size_t equals = argument.find('=');
    *hasValue = equals != std::string::npos;
    *name = argument.substr(0, equals);
    *value = *hasValue ? argument.substr(equals + 1) : std::string();
}

}  // namespace

CommandLineOptions ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLineOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // The game takes no positional arguments, so anything after "--" is an error. A trailing
        // "--" on its own only ends the loop.
        if (argument == "--") {
            if (i + 1 < arguments.size())
                return UsageError("unexpected argument '" + arguments[i + 1] + "'");
            break;
        }
        // This refuses a lone "-" and anything not starting with '-'. A null argv entry reaches
        // here as "" and is reported as "unexpected argument ''".
        if (argument.size() < 2 || argument[0] != '-')
            return UsageError("unexpected argument '" + argument + "'");
        std::string name, value;
        bool hasValue = false;
        SplitOption(argument, &name, &value, &hasValue);
        // Only these three names take a value, so "-h=1" or "--help=x" fails below with "takes no
        // value". So does an unknown "--bogus=1", which never reaches the "unrecognised option"
        // message.
        bool takesValue = name == "--scale" || name == "--data-dir" || name == "--verify";
        if (hasValue && !takesValue)
            return UsageError("option '" + name + "' takes no value");
        // The next argument is taken as the value even if it starts with '-'. "--scale --help"
        // makes "--help" the scale, and ParseScale refuses it. "--data-dir --help" sets dataDir to
        // "--help".
        if (takesValue && !hasValue) {
            if (i + 1 >= arguments.size())
                return UsageError("option '" + name + "' needs a value");
            value = arguments[++i];
        }
        // Help is set unconditionally, so it wins wherever it appears. Version replaces anything
        // but help, and verify only replaces RUN. So "--verify f --version" and "--version
        // --verify f" both show the version.
        if (name == "--help" || name == "-h") {
            options.action = CommandLineOptions::SHOW_HELP;
        } else if (name == "--version") {
            if (options.action != CommandLineOptions::SHOW_HELP)
                options.action = CommandLineOptions::SHOW_VERSION;
        } else if (name == "--fullscreen") {
            options.screen = CommandLineOptions::SCREEN_FULL;
        } else if (name == "--windowed") {
            options.screen = CommandLineOptions::SCREEN_WINDOWED;
        } else if (name == "--accelerated") {
            options.accelerated = true;
        } else if (name == "--scale") {
            // A later --scale overrides an earlier one.
            std::optional<int> scale = ParseScale(value);
            if (!scale) {
                return UsageError("--scale needs a whole number from 1 to " +
                                  std::to_string(kMaxCommandLineScale) + ", not '" + value + "'");
            }
            options.scale = *scale;
        } else if (name == "--data-dir") {
            // An empty value comes from "--data-dir=" or from an empty next argument.
            if (value.empty())
                return UsageError("--data-dir needs a directory");
            options.dataDir = value;
        } else if (name == "--verify") {
            if (value.empty())
                return UsageError("--verify needs a game journal file");
            // The file is stored even when help or version wins, and a repeated --verify keeps the
            // last file.
            if (options.action == CommandLineOptions::RUN)
                options.action = CommandLineOptions::VERIFY_JOURNAL;
            options.journalFile = value;
        } else {
            return UsageError("unrecognised option '" + argument + "'");
        }
    }
    // With no arguments the result is RUN with every default.
    return options;
}

CommandLineOptions ParseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    // Index 0 is the program name and is skipped. A null entry becomes an empty string, so it is
    // refused by the parser rather than dereferenced.
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i] ? argv[i] : "");
    return ParseCommandLine(arguments);
}

// The program name appears in the first line only; the key guide is appended after the options.
std::string CommandLineUsage(const std::string& programName) {
    return "Usage: " + programName +
           " [OPTION]...\n"
           "Saltreach: a turn-based pirate puzzle game.\n"
           "\n"
           "  --fullscreen      start full screen\n"
           "  --windowed        start in a window\n"
           "  --scale N         open the window at N times 640 x 480 (1 to " +
           std::to_string(kMaxCommandLineScale) +
           ")\n"
           "  --accelerated     draw the window through the graphics card (OpenGL): smooth\n"
           "                    full screen, but slower without a graphics card\n"
           "  --data-dir DIR    read the game's pictures, sounds and music from DIR\n"
           "  --verify FILE     replay a recorded game without a window and check that it\n"
           "                    reaches the level, score and sinkings it records\n"
           "  -h, --help        show this help and exit\n"
           "      --version     show the version and exit\n"
           "\n"
           "Without --fullscreen or --windowed the game starts the way it was last left.\n"
           "\n"
           "Keys (the mouse plays too: click a square next to the ship, or the ship to fire):\n" +
           KeyGuideText();
}

// One row a key group: the keys, then what they do, indented under them.
std::string KeyGuideText() {
    // Each row gives two lines: the keys indented by two spaces, then the action indented by six.
    std::string text;
    for (const KeyGuideRow& row : KeyGuide())
        text += std::string("  ") + row.keys + "\n      " + row.action + "\n";
    return text;
}

std::string CommandLineVersion(const std::string& version) {
    return "saltreach " + version + "\n";
}

int FinishCommandLine(const CommandLineOptions& options, const std::string& programName,
                      const std::string& version) {
    // RUN returns -1 so that the caller goes on to start the game. USAGE_ERROR breaks out to the
    // error printing below the switch.
    switch (options.action) {
        case CommandLineOptions::RUN:
            return -1;
        case CommandLineOptions::SHOW_HELP:
            std::fputs(CommandLineUsage(programName).c_str(), stdout);
            return 0;
        case CommandLineOptions::SHOW_VERSION:
            std::fputs(CommandLineVersion(version).c_str(), stdout);
            return 0;
        case CommandLineOptions::VERIFY_JOURNAL:
            return VerifyJournalFile(options.journalFile);
        case CommandLineOptions::USAGE_ERROR:
            break;
    }
    // The one-line error comes first, prefixed with the program name, then the whole usage text,
    // all on stderr.
    std::fprintf(stderr, "%s: %s\n%s", programName.c_str(), options.error.c_str(),
                 CommandLineUsage(programName).c_str());
    return 2;
}

std::string UsableDataDirectory(const std::string& directory, std::string* error) {
    char resolved[PATH_MAX];
    // realpath resolves relative parts and symbolic links, and fails for a path that does not
    // exist. The reason then comes from errno. The buffer is PATH_MAX bytes, as realpath requires.
    if (!realpath(directory.c_str(), resolved)) {
        *error = "cannot use '" + directory + "': " + std::strerror(errno);
        return std::string();
    }
    struct stat status {};
    std::string path(resolved);
    // The resolved path can still name a plain file, so it is checked with stat.
    if (stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        *error = "'" + directory + "' is not a directory";
        return std::string();
    }
    // An images/ subfolder is the sign that the folder holds the game's data.
    if (stat((path + "/images").c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        *error = "'" + directory + "' holds no images/ folder: it is not the game's data";
        return std::string();
    }
    // The absolute path is returned, so it still works after the working directory changes.
    return path;
}

}  // namespace Vela
