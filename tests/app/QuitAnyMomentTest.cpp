// Quitting at any moment of a real game keeps it: a whole game is planned by the test's
// player on a silent board, then played through the application, quit at moments drawn
// from a seeded stream (mid-turn, paused, at another animation speed, under a dialog),
// continued in a new run and played to its end. Each quit leaves a save that loads with
// its journal checked (or none when the game had just ended), and every continued game
// ends exactly as the planned one, with one journal that plays back to its score.
#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "app/SaveAndContinueFixture.h"
#include "game/board/GameIds.h"
#include "game/shell/JournalStore.h"

namespace Vela {
namespace {

// What the application shows or is set to when the quit comes. The quit itself is the
// application's shutdown (as on SIGTERM), or the quit button's YES.
enum class AtQuit {
    Nothing,
    Paused,
    FastAnimation,
    InstantAnimation,
    OptionsOpen,
    HelpOpen,
    FocusLost,
    QuitButton,
    kCount
};

struct QuitMoment {
    size_t command;  // the planned command given last before the quit
    int updates;     // updates run after it
    AtQuit state;
};

class QuitAnyMoment : public SaveAndContinue {
public:
    void SetUpQuit(AtQuit state) {
        switch (state) {
            case AtQuit::Nothing:
                break;
            case AtQuit::Paused:
                app->SetPaused(true);
                break;
            case AtQuit::FastAnimation:
                app->animationSpeed = ANIMATION_FAST;
                break;
            case AtQuit::InstantAnimation:
                app->animationSpeed = ANIMATION_INSTANT;
                break;
            case AtQuit::OptionsOpen:
                app->DoOptions();
                break;
            case AtQuit::HelpOpen:
                app->DoHelp();
                break;
            case AtQuit::FocusLost:
                SendWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
                break;
            case AtQuit::QuitButton:
                app->ConfirmQuit();
                Step(2);
                ASSERT_NE(app->GetDialog(DIALOG_QUIT), nullptr);
                ClickWidget(app->GetDialog(DIALOG_QUIT)->yesButton);
                ASSERT_TRUE(app->shutdown);
                return;
            case AtQuit::kCount:
                break;
        }
        Step(2);
    }

    // The whole game from where the continued run took it up; its end as planned.
    void PlayToTheEnd(size_t from) {
        const GameJournal& planned = PlannedGame();
        Play(from, planned.commands.size());
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(StepUntil(
            [&] { return B()->phase == PHASE_GAME_OVER && B()->gameOverReported; }, 20000));
        const GameJournal ended = B()->JournalWithResult();
        EXPECT_EQ(ended.commands, planned.commands);
        EXPECT_EQ(ended.result, planned.result);
    }

    // The journal folder holds this game once, and it plays back to the game's end.
    void ExpectOneJournalThatPlaysBack() {
        JournalStore store(app->JournalFolder());
        const std::vector<std::string> files = store.List();
        ASSERT_EQ(files.size(), 1u) << "one journal for the whole game";
        GameJournal journal;
        std::string error;
        ASSERT_TRUE(JournalStore::Load(store.PathOf(files[0]), journal, error)) << error;
        EXPECT_EQ(files[0], JournalStore::FileNameFor(journal));
        EXPECT_EQ(journal.commands, PlannedGame().commands);
        EXPECT_TRUE(ReplayJournal(journal).Matches(journal)) << "the journal replays to its score";
        EXPECT_EQ(journal.result, PlannedGame().result);
    }

    void ClearJournals() {
        std::error_code ignored;
        std::filesystem::remove_all(app->JournalFolder(), ignored);
    }
};

// Moments drawn at random, and a few the plan is known to pass through.
std::vector<QuitMoment> QuitMoments(const GameJournal& planned, int count) {
    const std::vector<JournalCommand>& commands = planned.commands;
    std::vector<QuitMoment> moments;
    // The bonus level's notice open over its field (the command before its first dig led
    // there), and the last dig's chest being counted or its grave's ghost rising.
    size_t firstDig = commands.size(), lastDig = 0;
    for (size_t n = 0; n < commands.size(); ++n) {
        if (commands[n].kind == JOURNAL_DIG) {
            firstDig = std::min(firstDig, n);
            lastDig = n;
        }
    }
    if (firstDig > 0 && firstDig < commands.size()) {
        moments.push_back({firstDig - 1, 40, AtQuit::Nothing});
        moments.push_back({lastDig, 20, AtQuit::Nothing});
    }
    // The first level's last turn under way, and its notice up; the first sinking under way.
    const auto levelEnd =
        std::find_if(commands.begin() + 1, commands.end(),
                     [](const JournalCommand& c) { return c.kind == JOURNAL_CONTINUE; });
    if (levelEnd != commands.end()) {
        const size_t last = static_cast<size_t>(levelEnd - commands.begin()) - 1;
        moments.push_back({last, 10, AtQuit::Nothing});
        moments.push_back({last, 300, AtQuit::Nothing});
    }
    const size_t sinking = PlannedTurnWhere([](const Board& b) { return b.shipSunk; });
    if (sinking < commands.size())
        moments.push_back({sinking, 15, AtQuit::Nothing});
    std::mt19937 draw(2027);
    for (int i = 0; i < count; ++i) {
        QuitMoment m;
        m.command = std::uniform_int_distribution<size_t>(0, commands.size() - 1)(draw);
        m.updates = std::uniform_int_distribution<int>(0, 60)(draw);
        const int states = static_cast<int>(AtQuit::kCount);
        m.state = static_cast<AtQuit>(std::uniform_int_distribution<int>(0, states - 1)(draw));
        moments.push_back(m);
    }
    // The last command, after which the game ends while the quit settles it.
    moments.push_back({commands.size() - 1, 0, AtQuit::Nothing});
    return moments;
}

TEST_F(QuitAnyMoment, AGameQuitAtAnyMomentIsSavedAndEndsAsItWouldHave) {
    const GameJournal& planned = PlannedGame();
    ASSERT_TRUE(planned.result.over);
    ASSERT_GT(planned.result.level, 10) << "the plan passes a bonus level";
    for (const QuitMoment& moment : QuitMoments(planned, 12)) {
        SCOPED_TRACE("quit " + std::to_string(moment.updates) + " updates after command " +
                     std::to_string(moment.command) + ", state " +
                     std::to_string(static_cast<int>(moment.state)));
        ToBoard(false, kPlanSkillButton);
        ASSERT_FALSE(HasFatalFailure());
        ClearJournals();
        ASSERT_EQ(B()->journal.seed, planned.seed);
        ASSERT_EQ(B()->journal.skill, planned.skill);
        Play(0, moment.command + 1);
        ASSERT_FALSE(HasFatalFailure());
        Step(moment.updates);
        SetUpQuit(moment.state);
        ASSERT_FALSE(HasFatalFailure());
        StopApp(true);

        const bool lastCommand = moment.command + 1 == planned.commands.size();
        if (lastCommand) {
            // The game ends as the quit plays its turn out: nothing is left to continue.
            EXPECT_FALSE(std::filesystem::exists(SavedGamePath()));
            continue;
        }
        ASSERT_TRUE(std::filesystem::exists(SavedGamePath())) << "the game is saved";
        ContinueInNewRun();
        ASSERT_FALSE(HasFatalFailure());
        if (B()->bonusLevel && B()->bonusState == 1) {
            ASSERT_FALSE(app->music.empty());
            EXPECT_EQ(app->music.back().first, MUSIC_BONUS_CHEST_FOUND) << "the chest's tune";
        }
        app->animationSpeed = ANIMATION_NORMAL;
        PlayToTheEnd(moment.command + 1);
        ASSERT_FALSE(HasFatalFailure());
        ExpectOneJournalThatPlaysBack();
        StopApp();
    }
}

}  // namespace
}  // namespace Vela
