// The command line: every option, the "=" and next-argument forms, and the usage errors
// with their exit status.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/CommandLine.h"

namespace Vela {
namespace {

using Options = CommandLineOptions;

// One command line the parser must accept, with the action, screen mode, scale and data directory
// it must yield. Every case that leaves out --scale expects 0, and every case that leaves out
// --data-dir expects an empty string.
struct Case {
    std::vector<std::string> arguments;
    Options::Action action;
    Options::Screen screen;
    int scale;
    std::string dataDir;
};

class CommandLineAccepts : public testing::TestWithParam<Case> {};

// Each field is checked, and the error must stay empty. The action check streams options.error, so
// a line that is refused by mistake shows the parser's own message.
TEST_P(CommandLineAccepts, Option) {
    const Case& c = GetParam();
    Options options = ParseCommandLine(c.arguments);
    EXPECT_EQ(options.action, c.action) << options.error;
    EXPECT_EQ(options.screen, c.screen);
    EXPECT_EQ(options.scale, c.scale);
    EXPECT_EQ(options.dataDir, c.dataDir);
    EXPECT_EQ(options.error, "");
}

// The later of two screen or scale options wins: "--scale 1 --scale 4" gives 4. Help outranks
// version in either order. A "--" that ends the line is accepted, and the "=" form keeps spaces in
// its value.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineAccepts,
    testing::Values(
        Case{{}, Options::RUN, Options::SCREEN_REMEMBERED, 0, ""},
        Case{{"--help"}, Options::SHOW_HELP, Options::SCREEN_REMEMBERED, 0, ""},
        Case{{"-h"}, Options::SHOW_HELP, Options::SCREEN_REMEMBERED, 0, ""},
        Case{{"--version"}, Options::SHOW_VERSION, Options::SCREEN_REMEMBERED, 0, ""},
        Case{{"--version", "--help"}, Options::SHOW_HELP, Options::SCREEN_REMEMBERED, 0, ""},
        Case{{"--help", "--version"}, Options::SHOW_HELP, Options::SCREEN_REMEMBERED, 0, ""},
        Case{{"--fullscreen"}, Options::RUN, Options::SCREEN_FULL, 0, ""},
        Case{{"--windowed"}, Options::RUN, Options::SCREEN_WINDOWED, 0, ""},
        Case{{"--windowed", "--fullscreen"}, Options::RUN, Options::SCREEN_FULL, 0, ""},
        Case{{"--scale", "2"}, Options::RUN, Options::SCREEN_REMEMBERED, 2, ""},
        Case{{"--scale=3"}, Options::RUN, Options::SCREEN_REMEMBERED, 3, ""},
        Case{{"--scale=16"}, Options::RUN, Options::SCREEN_REMEMBERED, 16, ""},
        Case{{"--scale", "1", "--scale", "4"}, Options::RUN, Options::SCREEN_REMEMBERED, 4, ""},
        Case{{"--data-dir", "/opt/sr"}, Options::RUN, Options::SCREEN_REMEMBERED, 0, "/opt/sr"},
        Case{{"--data-dir=my data"}, Options::RUN, Options::SCREEN_REMEMBERED, 0, "my data"},
        // A value that looks like an option is still the value.
        Case{{"--data-dir", "--help"}, Options::RUN, Options::SCREEN_REMEMBERED, 0, "--help"},
        Case{{"--windowed", "--scale", "2", "--data-dir", "d", "--"},
             Options::RUN,
             Options::SCREEN_WINDOWED,
             2,
             "d"}));

// errorPart is looked for with find, so the parser's message may carry more text around it.
struct BadCase {
    std::vector<std::string> arguments;
    std::string errorPart;
};

class CommandLineRefuses : public testing::TestWithParam<BadCase> {};

// Only the USAGE_ERROR action and the presence of the expected fragment are checked; the other
// fields are left free.
TEST_P(CommandLineRefuses, WithAUsageError) {
    const BadCase& c = GetParam();
    Options options = ParseCommandLine(c.arguments);
    EXPECT_EQ(options.action, Options::USAGE_ERROR);
    EXPECT_NE(options.error.find(c.errorPart), std::string::npos) << options.error;
}

// The scale must be a whole number from 1 to 16, since 16 is accepted above and 0 and 17 are
// refused here. A value too large for a 32-bit int is refused as well. A bare option with nothing
// after it and an "=" with nothing after it give different messages. Everything after "--" is an
// argument, even "--help".
INSTANTIATE_TEST_SUITE_P(
    Errors, CommandLineRefuses,
    testing::Values(BadCase{{"--frobnicate"}, "unrecognised option '--frobnicate'"},
                    BadCase{{"-x"}, "unrecognised option '-x'"},
                    BadCase{{"--Help"}, "unrecognised option '--Help'"},
                    BadCase{{"level7"}, "unexpected argument 'level7'"},
                    BadCase{{"-"}, "unexpected argument '-'"},
                    BadCase{{""}, "unexpected argument ''"},
                    BadCase{{"--", "--help"}, "unexpected argument '--help'"},
                    BadCase{{"--scale"}, "'--scale' needs a value"},
                    BadCase{{"--data-dir"}, "'--data-dir' needs a value"},
                    BadCase{{"--data-dir="}, "--data-dir needs a directory"},
                    BadCase{{"--replay"}, "'--replay' needs a value"},
                    BadCase{{"--replay="}, "--replay needs a replay file"},
                    BadCase{{"--scale", "0"}, "not '0'"}, BadCase{{"--scale", "17"}, "not '17'"},
                    BadCase{{"--scale", "-2"}, "not '-2'"},
                    BadCase{{"--scale", "2.5"}, "not '2.5'"}, BadCase{{"--scale", "x"}, "not 'x'"},
                    BadCase{{"--scale="}, "not ''"},
                    BadCase{{"--scale", "99999999999"}, "not '99999999999'"},
                    BadCase{{"--fullscreen=yes"}, "'--fullscreen' takes no value"},
                    BadCase{{"--help=1"}, "'--help' takes no value"},
                    // An error stops the parse even after a request for help.
                    BadCase{{"--help", "--bogus"}, "'--bogus'"}));

// argc counts the program name, so 5 covers argv[0] to "--accelerated"; the nullptr ends the array
// as a real argv does.
TEST(CommandLine, ReadsArgvAfterTheProgramName) {
    const char* argv[] = {"/usr/bin/saltreach", "--scale",       "2",
                          "--fullscreen",       "--accelerated", nullptr};
    Options options = ParseCommandLine(5, argv);
    EXPECT_EQ(options.action, Options::RUN);
    EXPECT_EQ(options.scale, 2);
    EXPECT_EQ(options.screen, Options::SCREEN_FULL);
    EXPECT_TRUE(options.accelerated);
    // With argc 2 the parser sees only "--scale", so "--accelerated" never reaches it and
    // accelerated must stay false.
    EXPECT_FALSE(ParseCommandLine(2, argv).accelerated) << "only when asked for";
}

// The file is taken from the next argument or after "=", a space inside it is kept, and with no
// --replay the file is empty.
TEST(CommandLine, ReplayTakesAFile) {
    EXPECT_EQ(ParseCommandLine({"--replay", "game.replay"}).replayFile, "game.replay");
    EXPECT_EQ(ParseCommandLine({"--windowed", "--replay=my game.replay"}).replayFile,
              "my game.replay");
    EXPECT_EQ(ParseCommandLine({}).replayFile, "");
}

// rfind with position 0 only matches at the start, so the usage text must begin with this line.
TEST(CommandLine, UsageNamesEveryOption) {
    std::string usage = CommandLineUsage("saltreach");
    EXPECT_EQ(usage.rfind("Usage: saltreach [OPTION]...\n", 0), 0u);
    for (const char* option : {"--fullscreen", "--windowed", "--scale N", "--accelerated",
                               "--data-dir DIR", "--replay FILE", "--help", "--version"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    // CommandLineVersion is given only the version, yet the text must start with "saltreach", so
    // the name comes from inside it.
    EXPECT_EQ(CommandLineVersion("1.2.3"), "saltreach 1.2.3\n");
}

// Runs FinishCommandLine with stdout and stderr captured.
struct Finished {
    int status;
    std::string out;
    std::string err;
};

// Both streams are captured before ParseCommandLine and FinishCommandLine run, so anything either
// prints is caught. Reading a captured stream back also ends its capture, so each call stands
// alone.
Finished Finish(const std::vector<std::string>& arguments) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int status = FinishCommandLine(ParseCommandLine(arguments), "saltreach", "1.2.3");
    Finished result{status, testing::internal::GetCapturedStdout(),
                    testing::internal::GetCapturedStderr()};
    return result;
}

// Help and version must print to stdout only, and the help text must match CommandLineUsage
// exactly, with status 0.
TEST(CommandLine, HelpAndVersionGoToStandardOutputWithStatusZero) {
    Finished help = Finish({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, CommandLineUsage("saltreach"));
    EXPECT_EQ(help.err, "");

    Finished version = Finish({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "saltreach 1.2.3\n");
    EXPECT_EQ(version.err, "");
}

// A refused line prints the program name, the parser's message and then the whole usage text, all
// on stderr, with status 2.
TEST(CommandLine, UnknownOptionPrintsUsageToStandardErrorWithStatusTwo) {
    Finished bad = Finish({"--bogus"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err,
              "saltreach: unrecognised option '--bogus'\n" + CommandLineUsage("saltreach"));
}

// A run returns -1, which is apart from the exit statuses 0 and 2, and prints nothing.
TEST(CommandLine, ARunPrintsNothing) {
    Finished run = Finish({"--windowed"});
    EXPECT_EQ(run.status, -1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
}

TEST(CommandLine, DataDirectoryMustBeTheGamesDataAndBecomesAbsolute) {
    namespace fs = std::filesystem;
    // The process id goes into the folder name, so two test runs at once use different folders.
    fs::path base = fs::temp_directory_path() / ("saltreach-cli-" + std::to_string(::getpid()));
    // "good" holds an images/ folder and "empty" holds nothing, so only "good" passes the check.
    fs::create_directories(base / "good" / "images");
    fs::create_directories(base / "empty");
    std::string error;

    // Relative names are resolved against the current directory, so the test moves into base and
    // then moves back. EXPECT failures do not stop the test, so the move back still runs.
    fs::path previous = fs::current_path();
    fs::current_path(base);
    // The result is canonical: absolute, with "./" and the trailing slash removed.
    EXPECT_EQ(UsableDataDirectory("good", &error), fs::canonical(base / "good").string());
    EXPECT_EQ(UsableDataDirectory("./good/", &error), fs::canonical(base / "good").string());
    fs::current_path(previous);

    // A failure returns an empty string and leaves the system's reason in error.
    EXPECT_EQ(UsableDataDirectory((base / "missing").string(), &error), "");
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
    EXPECT_EQ(UsableDataDirectory((base / "empty").string(), &error), "");
    EXPECT_NE(error.find("holds no images/ folder"), std::string::npos) << error;
    // "good/images/.." is resolved to "good" itself and then passes the images/ check.
    EXPECT_EQ(UsableDataDirectory((base / "good" / "images" / "..").string(), &error),
              fs::canonical(base / "good").string());
    fs::remove_all(base);
}

}  // namespace
}  // namespace Vela
