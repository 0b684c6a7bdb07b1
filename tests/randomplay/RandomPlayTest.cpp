// The game under random input. The seed and the number of events come from the
// environment (SALTREACH_RANDOM_SEED, SALTREACH_RANDOM_EVENTS) so that CI and
// tools/random-play.sh can run longer plays, and a reported failure can be replayed.
// SALTREACH_RANDOM_MUST_SEE lists screens and dialogs (as printed at the end, separated by
// commas) that the play must have passed through.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "base/FileSystem.h"
#include "framework/app/SettingsStore.h"
#include "game/shell/HighScoreWidget.h"
#include "platform/null/NullPlatform.h"
#include "randomplay/RandomPlay.h"
#include "support/TempFolder.h"

namespace Vela {
namespace {

long FromEnvironment(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

TEST(RandomPlayTest, InvariantsHoldUnderRandomInput) {
    const auto seed = static_cast<uint32_t>(FromEnvironment("SALTREACH_RANDOM_SEED", 1));
    const long events = FromEnvironment("SALTREACH_RANDOM_EVENTS", 1500);
    TempFolder home("saltreach-random-");
    setenv("SALTREACH_DATA_DIR", SALTREACH_SOURCE_RESOURCES, 1);
    setenv("XDG_DATA_HOME", (home.Path() / "data").c_str(), 1);
    LinuxInitializeStaticFilesystemData();
    SettingsStore::Shared().SetPath((home.Path() / "config" / "settings").string());
    HighScoreWidget::mFilePath = (home.Path() / "data" / "hiscores.dat").string();
    NullPlatform::Reset();

    const auto start = std::chrono::steady_clock::now();
    RandomPlay play(seed, events);
    bool clean = play.Run();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(clean) << play.Failure();

    std::cout << "Random play, seed " << seed << ": " << play.EventsSent() << " events, "
              << play.UpdatesRun() << " updates, " << play.ApplicationsRun()
              << " starts of the game, " << seconds << " s\n";
    for (const auto& [name, updates] : play.Visited())
        std::cout << "  " << name << ": " << updates << " updates from event "
                  << play.FirstSeen().at(name) << "\n";
    std::stringstream mustSee(
        std::getenv("SALTREACH_RANDOM_MUST_SEE") ? std::getenv("SALTREACH_RANDOM_MUST_SEE") : "");
    for (std::string name; std::getline(mustSee, name, ',');)
        EXPECT_TRUE(play.Visited().count(name)) << "the play never reached: " << name;
    SettingsStore::Shared().SetPath((home.Path() / "unused").string());
    HighScoreWidget::mFilePath.clear();
}

}  // namespace
}  // namespace Vela
