// A game kept between runs, through the whole application: quit at a table of moments,
// start a new application on the same folders, continue from the intro, and the board is
// the one a game that never quit has, and stays so over the next five commands. Also the
// intro's offer, the question before a new game, and the notice for a save set aside.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/SaveAndContinueFixture.h"

namespace Vela {
namespace {

struct Moment {
    const char* name;
    void (SaveAndContinue::*reach)();
};

const Moment kMoments[] = {
    {"cannonballs in flight", &SaveAndContinue::CannonballsInFlight},
    {"right after a whirlpool trip", &SaveAndContinue::AfterAWhirlpoolTrip},
    {"a bonus level mid-dig", &SaveAndContinue::BonusLevelMidDig},
    {"the level-complete notice open", &SaveAndContinue::LevelCompleteNoticeOpen},
    {"in the tutorial", &SaveAndContinue::InTheTutorial},
    {"the tutorial's last pirate sunk", &SaveAndContinue::TutorialSeaCleared},
    {"a ship sinking with one left", &SaveAndContinue::ShipSinkingOneLeft},
    {"the ship sunk with the level's last pirate", &SaveAndContinue::LevelEndedWithTheShipSunk},
};

constexpr int kCommands = 5;

TEST_F(SaveAndContinue, AContinuedGameIsTheGameThatNeverQuit) {
    for (const Moment& moment : kMoments) {
        SCOPED_TRACE(moment.name);
        // The game that never quits: its turn played out where the quit would play it.
        (this->*moment.reach)();
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(B()->Settle());
        std::vector<SavedGame> never = {Snapshot()};
        for (int n = 0; n < kCommands; ++n) {
            PlayCommand(n);
            never.push_back(Snapshot());
        }
        StopApp();

        // The same game, quit at the same moment, and continued in a new run.
        (this->*moment.reach)();
        StopApp(true);
        ASSERT_TRUE(std::filesystem::exists(SavedGamePath()));
        {
            SavedGame g;
            std::ifstream f(SavedGamePath(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(f)),
                              std::istreambuf_iterator<char>());
            ReadSavedGame(bytes, g);
        }
        ContinueInNewRun();
        ASSERT_FALSE(HasFailure());
        if (never[0].sea.phase == PHASE_LEVEL_DONE) {
            EXPECT_NE(app->GetDialog(DIALOG_NEXT_LEVEL), nullptr) << "the notice is up again";
        }
        ExpectSameGame(never[0], Snapshot(), "continued");
        for (int n = 0; n < kCommands; ++n) {
            PlayCommand(n);
            ExpectSameGame(never[n + 1], Snapshot(), ("command " + std::to_string(n + 1)).c_str());
        }
        StopApp();
    }
}

}  // namespace
}  // namespace Vela

namespace Vela {
namespace {

// The smallest rectangle holding every presented pixel right of the sidebar, from `top` down,
// that the test takes for the given ink.
template <typename Ink>
Rect InkUnderTheButtons(const std::vector<uint32_t>& pixels, int top, Ink ink) {
    int left = 640, right = -1, upper = 480, lower = -1;
    for (int y = top; y < 480; ++y)
        for (int x = kBoardX; x < 640; ++x) {
            const uint32_t p = pixels[static_cast<size_t>(y * 640 + x)];
            if (!ink(static_cast<int>(p & 0xFF), static_cast<int>(p >> 8 & 0xFF),
                     static_cast<int>(p >> 16 & 0xFF)))
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            upper = std::min(upper, y);
            lower = std::max(lower, y);
        }
    return right < 0 ? Rect() : Rect(left, upper, right - left + 1, lower - upper + 1);
}

// Text beside today's sea: all of it on the screen, clear of the button, under play.
void ExpectBesideTodaysSea(const Rect& text, const IntroScreen& intro, const char* what) {
    SCOPED_TRACE(what);
    const Rect daily = intro.dailyButton->GetRect();
    const Rect play = intro.playButton->GetRect();
    ASSERT_GT(text.width, 0) << "the text shows";
    EXPECT_GE(text.x, daily.x + daily.width + 4) << "clear of today's sea";
    EXPECT_LE(text.x + text.width, 640);
    EXPECT_GE(text.y, play.y + play.height);
    EXPECT_LT(text.x, play.x + play.width / 2);
    EXPECT_GT(text.x + text.width, play.x + play.width / 2) << "under play";
}

TEST_F(SaveAndContinue, TheIntroOffersTheSaveAndANewGameAsksFirst) {
    ToBoard();
    const int level = B()->level, score = B()->score;
    StopApp(true);
    StartApp();
    FinishLoading();
    ClickPlayLink();
    WaitForIntroReady();
    ASSERT_NE(app->savedGame, nullptr);
    EXPECT_EQ(app->savedGame->sea.level, level);
    EXPECT_EQ(app->savedGame->sea.score, score);
    EXPECT_GT(YellowPixels(app->introScreen->continueLink->GetRect()), 20) << "CONTINUE shows";
    Screenshot("intro-continue");
    {
        // CONTINUE is centred under play, its level and score under it, beside today's sea.
        const IntroScreen& intro = *app->introScreen;
        const std::vector<uint32_t> pixels = Presented();
        const int top = intro.dailyButton->GetRect().y;
        const Rect word = InkUnderTheButtons(
            pixels, top, [](int r, int g, int b) { return r > 200 && g > 200 && b < 80; });
        const Rect line = InkUnderTheButtons(pixels, word.y + word.height, [](int r, int g, int b) {
            return r > 240 && g > 240 && b > 240;
        });
        ExpectBesideTodaysSea(word, intro, "CONTINUE");
        ExpectBesideTodaysSea(line, intro, "its level and score");
        const Rect play = intro.playButton->GetRect();
        EXPECT_NEAR(word.x + word.width / 2, play.x + play.width / 2, 3);
        EXPECT_NEAR(line.x + line.width / 2, play.x + play.width / 2, 3);
    }

    // Play asks; no keeps the save, yes removes it and the game starts.
    ClickWidget(app->introScreen->playButton);
    Step(2);
    Dialog* ask = app->GetDialog(DIALOG_ABANDON_SAVE);
    ASSERT_NE(ask, nullptr);
    ClickWidget(ask->noButton);
    Step(2);
    EXPECT_TRUE(std::filesystem::exists(SavedGamePath()));
    EXPECT_EQ(app->board, nullptr);
    ClickWidget(app->introScreen->playButton);
    Step(2);
    ask = app->GetDialog(DIALOG_ABANDON_SAVE);
    ASSERT_NE(ask, nullptr);
    ClickWidget(ask->yesButton);
    EXPECT_FALSE(std::filesystem::exists(SavedGamePath()));
    EXPECT_TRUE(StepUntil([&] { return app->board != nullptr; }));
}

TEST_F(SaveAndContinue, ABadSaveIsSetAsideWithOneNotice) {
    std::filesystem::create_directories(std::filesystem::path(SavedGamePath()).parent_path());
    {
        std::ofstream bad(SavedGamePath(), std::ios::binary);
        bad << "SRSAVE\x00\x01 not a game";
    }
    StartApp();
    FinishLoading();
    ClickPlayLink();
    WaitForIntroReady();
    EXPECT_EQ(app->savedGame, nullptr);
    EXPECT_EQ(app->introScreen->continueLink, nullptr);
    EXPECT_TRUE(app->savedGameSetAside);
    EXPECT_FALSE(std::filesystem::exists(SavedGamePath()));
    EXPECT_TRUE(std::filesystem::exists(SavedGamePath() + ".bad"));
    Screenshot("intro-save-set-aside");
    ExpectBesideTodaysSea(
        InkUnderTheButtons(Presented(), app->introScreen->dailyButton->GetRect().y,
                           [](int r, int g, int b) {
                               return r > 230 && std::abs(g - 150) < 25 && std::abs(b - 110) < 25;
                           }),
        *app->introScreen, "the notice");
    // The game carries on: play starts a game without a question.
    ClickWidget(app->introScreen->playButton);
    EXPECT_EQ(app->GetDialog(DIALOG_ABANDON_SAVE), nullptr);
    EXPECT_TRUE(StepUntil([&] { return app->board != nullptr; }));
}

}  // namespace
}  // namespace Vela
