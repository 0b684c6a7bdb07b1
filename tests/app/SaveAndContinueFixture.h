// The saved-game fixture: two runs of the real application on the same folders and the
// same clock, one game reached by clicks in each, and the board compared between them.
#pragma once

#include <filesystem>
#include <string>

#include "app/AppTestSupport.h"
#include "base/Clock.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/HyperlinkWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"
#include "game/board/Chance.h"
#include "game/board/GameIds.h"
#include "game/board/SavedGame.h"
#include "game/shell/IntroScreen.h"
#include "support/JournalBot.h"

namespace Vela {

inline constexpr int kBoardX = 173;
inline constexpr unsigned kStartClock = 50000000;
inline constexpr uint64_t kCosmeticSeed = 77;
inline constexpr long long kStartTime = 1800000000;
inline constexpr int kFirstUpdate = 40;
inline constexpr uint64_t kGameSeed = 0x5EA5EED;

// A whole game, planned by the test's player on a silent board of the game's seed at the
// easiest skill (the intro's first button): it plays well up to level 11 (a bonus level on
// the way), then badly until it is lost, so that it meets level ends, notices, sinkings,
// the last ship and the end. Played through the application, it is a real game whose
// journal plays back.
inline constexpr int kPlanSkill = 1;
inline constexpr int kPlanSkillButton = 0;

inline const GameJournal& PlannedGame() {
    static const GameJournal planned = [] {
        GameJournal start;
        start.seed = kGameSeed;
        start.skill = kPlanSkill;
        start.programVersion = "test";
        start.startTime = kStartTime;
        SilentBoardHost silent(start);
        Board board(&silent);
        JournalBot bot(7, 0.05, kPlanSkill);
        while (board.RunUntilAwaiting(20000)) {
            if (board.AwaitingCommand() == Board::Awaiting::GameEnd)
                break;
            bot.reckless = board.level >= 11;
            if (!board.ExecuteCommand(bot.Choose(board)))
                break;
        }
        return board.JournalWithResult();
    }();
    return planned;
}

// The first planned command in whose turn (played on a silent board) the condition holds
// at some update; the number of commands when none.
template <typename Condition>
size_t PlannedTurnWhere(Condition condition) {
    const GameJournal& planned = PlannedGame();
    SilentBoardHost silent(planned);
    Board board(&silent);
    for (size_t n = 0; n < planned.commands.size(); ++n) {
        if (!board.RunUntilAwaiting(20000) || !board.ExecuteCommand(planned.commands[n]))
            break;
        for (int i = 0; i < 20000 && board.AwaitingCommand() == Board::Awaiting::Nothing; ++i) {
            if (condition(board))
                return n;
            board.Update();
        }
    }
    return planned.commands.size();
}

class SaveAndContinue : public AppTest {
public:
    Board* B() { return app->board; }

    void ClickSquare(int col, int row) {
        Click(kBoardX + Board::GetXAt(col) + 20, Board::GetYAt(row) + 12 + 20);
    }
    void ClickBonusSquare(int c, int r) {
        Click(kBoardX + Board::GetXAt(c + 1) + 25, Board::GetYAt(r + 1) + 38);
    }
    void ClickNext() { Click(kBoardX + Board::GetXAt(8) + 50, Board::GetYAt(2) + 15); }

    // Answers the notices a level may open: warnings and the bonus level's instructions.
    void CloseNotices() {
        for (int id : {DIALOG_WARNING, DIALOG_BONUS_LEVEL}) {
            if (Dialog* dialog = app->GetDialog(id)) {
                ClickWidget(dialog->yesButton);
                Step(1);
            }
        }
    }

    // A new application at the same moment of the clock: the same games come from it.
    void ToBoard(bool tutorial = false, int skillButton = 1) {
        SetClock(kStartClock);
        // The picture's chance runs on from game to game in one process; each run starts it
        // alike, so that the pirate talks as long and the game starts at the same update.
        SeedCosmetic(kCosmeticSeed);
        StartApp();
        app->fixedStartTime = kStartTime;
        app->fixedSeed = kGameSeed;
        FinishLoading();
        ClickPlayLink();
        WaitForIntroReady();
        IntroScreen* intro = app->introScreen;
        ClickWidget(intro->skillButtons[skillButton]);
        ClickWidget(tutorial ? intro->tutorialButton : intro->playButton);
        ASSERT_TRUE(StepUntil([&] { return app->board != nullptr; }));
        // The pirate's answer lasts as long as its sound plays, which the audio device
        // times, and the main loop catches up with the clock in bursts: from here on both
        // runs go one update a step alike.
        app->lastUpdateTime = static_cast<int>(GetTickCount());
        while (B()->updateCnt < kFirstUpdate) Step(1);
        CloseNotices();
    }

    bool Settled() { return !B() || B()->IsSettled(); }

    // Steps until the board waits for a command and, at a level's end, its notice is up.
    void WaitForCommandTurn() {
        auto ready = [&] {
            Board* b = B();
            if (b->AwaitingCommand() == Board::Awaiting::Nothing)
                return false;
            return b->bonusLevel || b->phase != PHASE_LEVEL_DONE ||
                   app->GetDialog(DIALOG_NEXT_LEVEL) != nullptr;
        };
        ASSERT_TRUE(StepUntil(ready, 20000)) << "the board never waits for a command";
    }

    // The planned game's command n, once the board takes it: the notices over the board
    // answered, the level-complete notice's answer by its button, the others as the board's
    // input.
    void Give(size_t n) {
        WaitForCommandTurn();
        ASSERT_FALSE(HasFatalFailure());
        CloseNotices();
        const JournalCommand& command = PlannedGame().commands.at(n);
        if (command.kind == JOURNAL_CONTINUE && !B()->bonusLevel) {
            Dialog* notice = app->GetDialog(DIALOG_NEXT_LEVEL);
            ASSERT_NE(notice, nullptr) << "the game went another way than planned";
            ClickWidget(notice->yesButton);
        } else {
            std::string why;
            ASSERT_TRUE(B()->ExecuteCommand(command, &why)) << why;
        }
        Step(1);
    }

    void Play(size_t from, size_t to) {
        for (size_t n = from; n < to && !HasFatalFailure(); ++n) Give(n);
    }

    // Plays the planned game until, at a command's turn, the condition holds; the index of
    // the command the board waits for then.
    template <typename Condition>
    size_t PlayUntil(Condition condition) {
        for (size_t n = 0; n < PlannedGame().commands.size(); ++n) {
            WaitForCommandTurn();
            if (HasFatalFailure() || condition())
                return n;
            Give(n);
        }
        ADD_FAILURE() << "the planned game never comes to that moment";
        return PlannedGame().commands.size();
    }

    // One command of the player, chosen from the board alone (so that two equal boards get
    // the same one), then the turn played out.
    void PlayCommand(int n) {
        Board* b = B();
        if (!b)
            return;
        if (Dialog* done = app->GetDialog(DIALOG_NEXT_LEVEL)) {
            ClickWidget(done->yesButton);
        } else if (app->GetDialog(DIALOG_WARNING) || app->GetDialog(DIALOG_BONUS_LEVEL)) {
            CloseNotices();
        } else if (app->tutorialMode) {
            int col = 0, row = 0;
            if (Board::IsTutorialNextStep(b->tutorialStep))
                ClickNext();
            else if (b->GetTutorialArrow(col, row))
                ClickSquare(col, row);
        } else if (b->bonusLevel) {
            if (b->bonusState != 0)
                ClickSquare(5, 5);
            for (int i = 0; i < 81 && b->bonusState == 0; ++i) {
                int c = (i * 7 + n) % 9, r = (i * 4 + n) % 9;
                if (b->bonusGrid[c][r] < 0) {
                    ClickBonusSquare(c, r);
                    break;
                }
            }
        } else if (n % 2 == 1) {
            ClickSquare(b->shipCol, b->shipRow);
        } else {
            static const int kSteps[8][2] = {{1, 0}, {0, 1},  {-1, 0}, {0, -1},
                                             {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
            for (int d = 0; d < 8; ++d) {
                int col = b->shipCol + kSteps[(d + n) % 8][0];
                int row = b->shipRow + kSteps[(d + n) % 8][1];
                if (Sea::OnBoard(col, row) && b->CanMoveTo(col, row)) {
                    ClickSquare(col, row);
                    break;
                }
            }
        }
        Step(1);
        for (int i = 0; i < 5000 && !Settled(); ++i) Step(1);
    }

    // The board as both runs must have it. The time played is the clock's, and the picture's
    // chance is drawn by the screens around the board too (the pirate's eyes), which the two
    // runs do not share: so are the frames a new level's ships start their animation at.
    SavedGame Snapshot() {
        SavedGame game = B() ? B()->SaveGame() : SavedGame();
        game.playedMillis = 0;
        game.cosmeticState = 0;
        Sea& sea = game.sea;
        // The whirlpool ride counts with the ship's frame.
        if (sea.phase != PHASE_WHIRL_IN && sea.phase != PHASE_WHIRL_OUT)
            sea.shipFrame = 0;
        for (Enemy* enemy : sea.enemies) enemy->frame = 0;
        return game;
    }

    void ExpectSameGame(const SavedGame& expected, const SavedGame& actual, const char* when) {
        SCOPED_TRACE(when);
        const Sea& e = expected.sea;
        const Sea& a = actual.sea;
        EXPECT_EQ(a.level, e.level);
        EXPECT_EQ(a.phase, e.phase);
        EXPECT_EQ(a.score, e.score);
        EXPECT_EQ(a.lives, e.lives);
        EXPECT_EQ(a.shipCol, e.shipCol);
        EXPECT_EQ(a.shipRow, e.shipRow);
        EXPECT_EQ(a.enemies.size(), e.enemies.size());
        EXPECT_EQ(a.projectiles.size(), e.projectiles.size());
        EXPECT_EQ(a.randomState, e.randomState);
        EXPECT_EQ(a.tutorialStep, e.tutorialStep);
        EXPECT_EQ(a.bonusState, e.bonusState);
        EXPECT_TRUE(a == e) << "the whole sea, field by field";

        EXPECT_EQ(actual.updateCnt, expected.updateCnt);
        EXPECT_EQ(actual.record, expected.record);
        EXPECT_TRUE(actual.journal == expected.journal);
        EXPECT_TRUE(actual == expected);
    }

    // --- The moments of the table, each reached from a new run by clicks ---
    void CannonballsInFlight() {
        ToBoard();
        ClickSquare(B()->shipCol, B()->shipRow);
        ASSERT_TRUE(StepUntil([&] { return !B()->projectiles.empty(); }, 100));
        Step(4);
    }
    // The tutorial's fourth move south-east sails into the whirlpool; the ride is under way.
    void AfterAWhirlpoolTrip() {
        ToBoard(true);
        for (int n = 0; n < 20 && B()->tutorialStep < 8; ++n) PlayCommand(n);
        ASSERT_EQ(B()->tutorialStep, 8);
        int col = 0, row = 0;
        ASSERT_TRUE(B()->GetTutorialArrow(col, row));
        ClickSquare(col, row);
        ASSERT_TRUE(StepUntil([&] { return B()->phase == PHASE_WHIRL_OUT; }, 1000));
        Step(3);
    }
    // The planned game at the end of its first level.
    void LevelCompleteNoticeOpen() {
        ToBoard(false, kPlanSkillButton);
        PlayUntil([&] { return B()->phase == PHASE_LEVEL_DONE; });
        ASSERT_NE(app->GetDialog(DIALOG_NEXT_LEVEL), nullptr);
    }
    // The planned game's first dig on its bonus level.
    void BonusLevelMidDig() {
        ToBoard(false, kPlanSkillButton);
        const size_t dig =
            PlayUntil([&] { return B()->AwaitingCommand() == Board::Awaiting::Dig; });
        Give(dig);
        Step(3);
        ASSERT_TRUE(B()->bonusLevel);
        ASSERT_TRUE(B()->bonusGenerated);
    }
    void InTheTutorial() {
        ToBoard(true);
        ClickNext();
        Step(2);
        ClickSquare(B()->shipCol, B()->shipRow + 1);
        Step(20);
    }
    // The tutorial's last broadside in flight: it sinks the last pirate, and the tutorial's
    // sea stays empty while its closing pages are read.
    void TutorialSeaCleared() {
        ToBoard(true);
        for (int n = 0; n < 40 && B()->tutorialStep < TUTORIAL_STEP_FIRE_AGAIN; ++n) PlayCommand(n);
        ASSERT_EQ(B()->tutorialStep, TUTORIAL_STEP_FIRE_AGAIN);
        ClickSquare(B()->shipCol, B()->shipRow);
        Step(10);
        ASSERT_FALSE(B()->projectiles.empty());
    }
    // The planned game's turn in which the ship and the level's last pirate go down
    // together: the level has ended, its bonus waits for the sinking to be dealt with.
    void LevelEndedWithTheShipSunk() {
        const size_t turn = PlannedTurnWhere(
            [](const Board& b) { return b.phase == PHASE_LEVEL_DONE && b.shipSunk; });
        ASSERT_LT(turn, PlannedGame().commands.size()) << "the plan has no such turn";
        ToBoard(false, kPlanSkillButton);
        Play(0, turn + 1);
        ASSERT_TRUE(StepUntil([&] { return B()->phase == PHASE_LEVEL_DONE; }, 1000));
        ASSERT_TRUE(B()->shipSunk);
    }
    // The planned game's ship going down with one left after it: the sinking under way.
    void ShipSinkingOneLeft() {
        ToBoard(false, kPlanSkillButton);
        for (size_t n = 0; n < PlannedGame().commands.size() && B()->lives != 1; ++n) {
            Give(n);
            ASSERT_TRUE(StepUntil([&] {
                return B()->lives == 1 || B()->AwaitingCommand() != Board::Awaiting::Nothing;
            }));
        }
        ASSERT_EQ(B()->lives, 1);
        ASSERT_TRUE(B()->shipSunk);
        Step(4);
    }

    // From the title to the intro of a new run, and CONTINUE.
    void ContinueInNewRun() {
        StartApp();
        FinishLoading();
        ClickPlayLink();
        ASSERT_NE(app->introScreen, nullptr);
        ASSERT_NE(app->introScreen->continueLink, nullptr) << "the intro offers the saved game";
        ClickWidget(app->introScreen->continueLink);
        app->lastUpdateTime = static_cast<int>(GetTickCount());
        ASSERT_NE(B(), nullptr);
        EXPECT_FALSE(std::filesystem::exists(SavedGamePath())) << "a save is taken up once";
    }
};

}  // namespace Vela
