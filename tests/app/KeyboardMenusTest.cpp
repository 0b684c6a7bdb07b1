// Menus without a mouse: every screen and dialog of the game driven by keys alone through
// the real application, the focus ring shown where the keys are, and the table of what
// each dialog took.
#include <SDL.h>

#include <cstdio>

#include "app/AppTestSupport.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/HyperlinkWidget.h"
#include "framework/widgets/LetterPicker.h"
#include "framework/widgets/Slider.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"
#include "game/board/KeyBindings.h"
#include "game/board/Pirate.h"
#include "game/shell/BonusLevelDialog.h"
#include "game/shell/ControlsDialog.h"
#include "game/shell/HelpWidget.h"
#include "game/shell/HighScoreWidget.h"
#include "game/shell/IntroScreen.h"
#include "game/shell/OptionsDialog.h"
#include "game/shell/RecordScoreDialog.h"
#include "game/shell/ReplayDirector.h"
#include "game/shell/TitleScreen.h"
#include "game/shell/WarningDialog.h"

namespace Vela {
namespace {

// One line of the table printed at the end of a test: the dialog met, the keys or buttons that
// answered it, and what came of them. Note fills it and PrintTable writes it out.
struct Row {
    std::string dialog;
    std::string keys;
    std::string result;
};

// Adds key and pad helpers to AppTest. Every helper runs at least one update after its input, so
// the app has taken the input before the test reads the ring or the dialogs. `way` and `table`
// carry state from one call to the next within a test.
class KeyboardMenus : public AppTest {
protected:
    // Tab (or Shift+Tab) until the ring rests on target; the keys pressed, or "" if never.
    std::string TabTo(Widget* target, bool backwards = false) {
        // At most 30 presses. If the ring never rests on the target, the result is "", and callers
        // treat that as failure. A hit on the third press gives "3x Tab", or "3x Shift+Tab" when
        // going backwards.
        for (int presses = 1; presses <= 30; ++presses) {
            // Shift is held down around the Tab so the app sees Shift+Tab. It is let go right
            // after, so it does not stay held into the keys that follow.
            if (backwards)
                SendKey(SDL_SCANCODE_LSHIFT, true);
            PressKey(SDL_SCANCODE_TAB);
            if (backwards)
                SendKey(SDL_SCANCODE_LSHIFT, false);
            // The ring is read only after an update has taken the Tab.
            Step(1);
            if (Ring() == target)
                return std::to_string(presses) + (backwards ? "x Shift+Tab" : "x Tab");
        }
        return "";
    }
    // Each press gets its own update. Press(RIGHT, 2) is therefore two separate steps of the ring,
    // not two keys taken in one update.
    void Press(int scancode, int times = 1) {
        for (int i = 0; i < times; ++i) {
            PressKey(scancode);
            Step(1);
        }
    }
    // The two ways of the tests below: by the pad when one is given, else by the keys.
    // The ring brought to target (by D-pad, or by Tab); `way` says how.
    bool Reach(VirtualPad* pad, Widget* target) {
        // Cleared first, so a target the ring already holds returns true with `way` left empty.
        // Notes built from it then show no keys for that part.
        way.clear();
        if (Ring() == target)
            return true;
        // With a pad, success is a positive count from PadTo. A count of 0 or less makes Reach
        // false.
        if (pad) {
            const int presses = PadTo(*pad, target);
            way = std::to_string(presses) + "x D-pad";
            return presses > 0;
        }
        // The empty string that TabTo gives on failure doubles as Reach's false.
        way = TabTo(target);
        return !way.empty();
    }
    // A (or Return), and B (or Escape).
    void Confirm(VirtualPad* pad) {
        // A on the pad and Return on the keyboard are used the same way. One update follows
        // either.
        if (pad)
            pad->Tap(SDL_CONTROLLER_BUTTON_A);
        else
            PressKey(SDL_SCANCODE_RETURN);
        Step(1);
    }
    // B on the pad, or Escape, followed by one update.
    void Cancel(VirtualPad* pad) {
        if (pad)
            pad->Tap(SDL_CONTROLLER_BUTTON_B);
        else
            PressKey(SDL_SCANCODE_ESCAPE);
        Step(1);
    }
    // Text describing how the latest Reach got there. It is overwritten by every Reach, so a
    // caller that needs it after a later Reach must copy it first.
    std::string way;

    // Rows keep the order of the calls.
    void Note(const std::string& dialog, const std::string& keys, const std::string& result) {
        table.push_back({dialog, keys, result});
    }
    // Written as a Markdown table to standard output: a header, then one line per Row.
    void PrintTable() {
        std::printf("\n| dialog | keys | result |\n|---|---|---|\n");
        for (const Row& row : table)
            std::printf("| %s | %s | %s |\n", row.dialog.c_str(), row.keys.c_str(),
                        row.result.c_str());
    }

    // The first test never clears this table. The last test clears it at the start of each pass,
    // so each pass prints only its own rows.
    std::vector<Row> table;
};

}  // namespace

// One long walk through every menu in game order. Each stage starts from where the previous one
// left the app, so an ASSERT failing early ends the rest of the walk.
TEST_F(KeyboardMenus, EveryDialogOpensAndAnswersWithKeysAlone) {
    StartApp();
    FinishLoading();

    // Title: the play link.
    std::string keys = TabTo(app->titleScreen->playLink);
    ASSERT_FALSE(keys.empty());
    Press(SDL_SCANCODE_RETURN);
    // Return on the play link must open the intro.
    ASSERT_NE(app->introScreen, nullptr);
    Note("title screen", keys + ", Return", "the intro");

    // Intro: the third skill wheel by the arrows, then PLAY.
    WaitForIntroReady();
    IntroScreen* intro = app->introScreen;
    // The ring starts on wheel 0. Two Rights bring it to index 2, and Space then selects skill 3
    // (index plus one, as the checks below show).
    ASSERT_FALSE(TabTo(intro->skillButtons[0]).empty());
    Press(SDL_SCANCODE_RIGHT, 2);
    EXPECT_EQ(Ring(), intro->skillButtons[2]);
    Screenshot("focus-ring-intro");
    Press(SDL_SCANCODE_SPACE);
    EXPECT_EQ(intro->selectedSkill, 3);
    // Down leaves the row of wheels for PLAY.
    Press(SDL_SCANCODE_DOWN);
    EXPECT_EQ(Ring(), intro->playButton) << "down from the wheels to PLAY";
    Press(SDL_SCANCODE_RETURN);
    // The board is created over several updates, so the test steps until it exists.
    ASSERT_TRUE(StepUntil([&] { return app->board != nullptr; }));
    EXPECT_EQ(app->skillLevel, 3);
    Note("intro (skill wheels, PLAY)", "Tab, 2x Right, Space, Down, Return",
         "skill 3 chosen, the game starts");

    // Skill 3 warns of the whirlpools on every level.
    ASSERT_TRUE(StepUntil([&] { return app->GetDialog(DIALOG_WARNING) != nullptr; }));
    auto* warning = static_cast<WarningDialog*>(app->GetDialog(DIALOG_WARNING));
    // The checkbox is reached by Tab, ticked by Space, and the next Tab moves on to YES. The
    // ticked box shows up as warnWhirlNag being false once the dialog closes.
    keys = TabTo(warning->dontShowBox);
    ASSERT_FALSE(keys.empty());
    Press(SDL_SCANCODE_SPACE);
    EXPECT_TRUE(warning->dontShowBox->checked);
    Screenshot("focus-ring-dialog");
    Press(SDL_SCANCODE_TAB);
    EXPECT_EQ(Ring(), warning->yesButton);
    Press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(app->GetDialog(DIALOG_WARNING), nullptr);
    EXPECT_FALSE(app->warnWhirlNag);
    Note("new-enemy warning", keys + ", Space, Tab, Return", "\"don't show again\" ticked, closed");

    // New game: asked from the sidebar's button, answered NO by Escape.
    ButtonWidget* newGame = app->controlButtons.front();
    // The first control button opens the new-game question.
    keys = TabTo(newGame);
    ASSERT_FALSE(keys.empty());
    Press(SDL_SCANCODE_RETURN);
    ASSERT_NE(app->GetDialog(DIALOG_NEW_GAME), nullptr);
    // The ring is not shown when the dialog opens. Escape then answers NO, and the board survives.
    EXPECT_EQ(Ring(), nullptr) << "the ring waits for the next key inside the dialog";
    Press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(app->GetDialog(DIALOG_NEW_GAME), nullptr);
    EXPECT_NE(app->board, nullptr);
    Note("new-game confirmation", keys + ", Return; Escape", "opened; NO, the game goes on");

    // Quit: YES is not taken by mistake, NO by the arrows and Space.
    ButtonWidget* quit = app->controlButtons.back();
    // The last control button is reached backwards, by Shift+Tab.
    keys = TabTo(quit, true);
    ASSERT_FALSE(keys.empty());
    Press(SDL_SCANCODE_SPACE);
    Dialog* confirm = app->GetDialog(DIALOG_QUIT);
    ASSERT_NE(confirm, nullptr);
    // The first Tab inside the dialog lands on YES. Right then steps to NO, and Space presses it.
    Press(SDL_SCANCODE_TAB);
    EXPECT_EQ(Ring(), confirm->yesButton) << "the ring stays inside the dialog";
    Press(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(Ring(), confirm->noButton);
    Press(SDL_SCANCODE_SPACE);
    EXPECT_EQ(app->GetDialog(DIALOG_QUIT), nullptr);
    // The NO answer leaves shutdown false, so the app keeps running.
    EXPECT_FALSE(app->shutdown);
    Note("quit confirmation", keys + ", Space; Tab, Right, Space", "opened; NO, still running");

    // Options: sliders, boxes, the speed button, the high scores and help, DONE.
    ButtonWidget* optionsButton = *std::next(app->controlButtons.begin());
    // The second control button opens the options.
    keys = TabTo(optionsButton);
    ASSERT_FALSE(keys.empty());
    Press(SDL_SCANCODE_RETURN);
    auto* options = static_cast<OptionsDialog*>(app->GetDialog(DIALOG_OPTIONS));
    ASSERT_NE(options, nullptr);
    // Down from the dialog's start reaches the music slider first, then the effects slider.
    Press(SDL_SCANCODE_DOWN);
    EXPECT_EQ(Ring(), options->musicSlider);
    // Three Lefts lower the volume by three key steps. For example, with a volume of 0.5 and a
    // step of 0.1 the expected result is 0.2, within 0.026.
    const double music = app->GetMusicVolume();
    Press(SDL_SCANCODE_LEFT, 3);
    EXPECT_NEAR(app->GetMusicVolume(), music - 3 * Slider::kKeyStep, 0.026);
    Press(SDL_SCANCODE_DOWN);
    EXPECT_EQ(Ring(), options->sfxSlider);
    // The sounds list is emptied so that Played can only see sounds from the effects slider's
    // Right press.
    app->sounds.clear();
    Press(SDL_SCANCODE_RIGHT);
    EXPECT_TRUE(app->Played(SOUND_BOOM)) << "the new effects volume is heard";
    ASSERT_FALSE(TabTo(options->safeMovesBox).empty());
    // Return on the checkbox turns Safe Moves on. Right then moves across to the speed button.
    Press(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(app->safeMoves);
    Press(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(Ring(), options->speedButton);
    // Two Spaces advance the speed setting twice, which must end at Instant.
    Press(SDL_SCANCODE_SPACE, 2);
    EXPECT_EQ(app->animationSpeed, ANIMATION_INSTANT);
    Screenshot("options-dialog-keys");
    Note("options", keys + ", Return; Down, 3x Left, Down, Right, Tab.., Return, Right, 2x Space",
         "music down, effects up, Safe Moves on, animation Instant");

    // High scores from the options, closed by Escape, back to the options.
    ASSERT_FALSE(TabTo(options->highScoresButton).empty());
    // Escape closes only the high-score table. The options dialog underneath must still be open.
    Press(SDL_SCANCODE_RETURN);
    ASSERT_NE(app->GetDialog(DIALOG_HIGH_SCORES), nullptr);
    Press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(app->GetDialog(DIALOG_HIGH_SCORES), nullptr);
    ASSERT_NE(app->GetDialog(DIALOG_OPTIONS), nullptr);
    Note("high-score table", "Tab.. to High Scores, Return; Escape", "shown; closed");

    // Help from the options; its Return button by keys.
    ASSERT_FALSE(TabTo(options->helpButton).empty());
    Press(SDL_SCANCODE_RETURN);
    ASSERT_NE(app->helpWidget, nullptr);
    // Two Tab trips inside the help widget: first to its page button, then to its Return button.
    ASSERT_FALSE(TabTo(app->helpWidget->pageButton).empty());
    Press(SDL_SCANCODE_RETURN);
    ASSERT_FALSE(TabTo(app->helpWidget->returnButton).empty());
    Press(SDL_SCANCODE_RETURN);
    // The help widget gets two updates to go away before it is checked.
    Step(2);
    EXPECT_EQ(app->helpWidget, nullptr);
    if (app->GetDialog(DIALOG_OPTIONS))
        Press(SDL_SCANCODE_ESCAPE);
    // The options dialog may or may not be back after help. Escape is pressed only if it is, and
    // either way no options dialog may remain.
    EXPECT_EQ(app->GetDialog(DIALOG_OPTIONS), nullptr);
    Note("help screen", "Tab.. to Help, Return; Tab.. to Keys, Return; Tab.. to Return, Return",
         "the keys page, then back to the game");

    // The level's end opens its dialog; the next level is a bonus level.
    Board* board = app->board;
    ASSERT_NE(board, nullptr);
    // Level 9 is forced, the enemies are cleared and the level is ended. This makes the next-level
    // dialog appear, and YES then leads to level 10.
    board->level = 9;
    board->DeleteEnemies();
    board->EndLevel();
    ASSERT_TRUE(StepUntil([&] { return app->GetDialog(DIALOG_NEXT_LEVEL) != nullptr; }));
    Dialog* nextLevel = app->GetDialog(DIALOG_NEXT_LEVEL);
    keys = TabTo(nextLevel->yesButton);
    ASSERT_FALSE(keys.empty());
    Press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(app->GetDialog(DIALOG_NEXT_LEVEL), nullptr);
    EXPECT_EQ(app->board->level, 10);
    Note("level complete", keys + ", Return", "the next level (10)");

    // The bonus-level dialog must already be open right after the new level starts.
    auto* bonus = static_cast<BonusLevelDialog*>(app->GetDialog(DIALOG_BONUS_LEVEL));
    ASSERT_NE(bonus, nullptr);
    // The Tab result is not asserted here. The bonusNag check below shows whether Space ticked the
    // box.
    keys = TabTo(bonus->dontShowBox);
    Press(SDL_SCANCODE_SPACE);
    Press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(app->GetDialog(DIALOG_BONUS_LEVEL), nullptr);
    EXPECT_FALSE(app->bonusNag);
    Note("bonus level", keys + ", Space, Escape", "\"don't show again\" ticked, closed");

    // A lost game with a good score: the name by the letter row alone.
    auto* entry = static_cast<RecordScoreDialog*>(LoseWithAHighScore());
    ASSERT_NE(entry, nullptr);
    // In the letter row, Right moves one letter on and both Return and Space type the current
    // letter, which stays selected. The trace: two Rights from A give C and it is typed; two Lefts
    // go back to A; fifteen Rights go from A to P. The result is "CAP".
    keys = TabTo(entry->letterPicker);
    ASSERT_FALSE(keys.empty());
    Press(SDL_SCANCODE_RIGHT, 2);  // C
    EXPECT_EQ(entry->letterPicker->Current(), "C");
    Press(SDL_SCANCODE_RETURN);
    Press(SDL_SCANCODE_LEFT, 2);  // A
    Press(SDL_SCANCODE_SPACE);
    Press(SDL_SCANCODE_RIGHT, 15);  // P
    Press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(entry->nameEdit->text, "CAP");
    Screenshot("name-entry-letter-row");
    // Down leaves the letter row for YES.
    Press(SDL_SCANCODE_DOWN);
    EXPECT_EQ(Ring(), entry->yesButton);
    Press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(app->GetDialog(DIALOG_RECORD_SCORE), nullptr);
    EXPECT_EQ(app->lastScoreName, "CAP");
    Note("high-score name",
         keys + ", 2x Right, Return, 2x Left, Space, 15x Right, Return, Down, Return",
         "\"CAP\" recorded");

    // The high-score screen's new-game button.
    ASSERT_NE(app->highScoreWidget, nullptr);
    // The new-game button must be laid out (height above 0) before Tab can stop on it.
    ASSERT_TRUE(StepUntil([&] { return app->highScoreWidget->newGameButton->height > 0; }));
    keys = TabTo(app->highScoreWidget->newGameButton);
    ASSERT_FALSE(keys.empty());
    Press(SDL_SCANCODE_RETURN);
    EXPECT_NE(app->introScreen, nullptr);
    Note("high-score screen", keys + ", Return", "the intro again");

    // The rows from every stage are printed only at the end, after all the checks.
    PrintTable();
}

// The arrows drive the ship while no ring is shown. Once Tab shows the ring, the arrows move the
// ring instead. Moving the mouse hides the ring until the next key.
TEST_F(KeyboardMenus, TheRingHidesWhenTheMouseMovesAndTheBoardKeepsItsArrows) {
    PlayFromStart(1);
    while (app->GetDialog(DIALOG_WARNING)) Press(SDL_SCANCODE_ESCAPE);
    Board* board = app->board;
    // The test waits for the player's turn so the held Left can sail the ship.
    ASSERT_TRUE(StepUntil([&] { return board->phase == PHASE_PLAYER; }));
    const int col = board->shipCol;
    // Left is held for four updates and then released.
    SendKey(SDL_SCANCODE_LEFT, true);
    Step(4);
    SendKey(SDL_SCANCODE_LEFT, false);
    EXPECT_EQ(Ring(), nullptr) << "the arrows sail the ship";
    // This passes if the ship changed column or the board has left the player phase with the move
    // under way. It fails only if both the phase and the column are unchanged.
    EXPECT_NE(board->phase == PHASE_PLAYER && board->shipCol == col, true);

    ASSERT_TRUE(StepUntil([&] { return board->phase == PHASE_PLAYER; }));
    // Tab shows the ring on the sea screen.
    Press(SDL_SCANCODE_TAB);
    ASSERT_NE(Ring(), nullptr);
    const int shipCol = board->shipCol;
    // With the ring shown, Down must move only the ring. Ten updates later the column and the
    // phase are both unchanged.
    Press(SDL_SCANCODE_DOWN);
    Step(10);
    EXPECT_EQ(board->shipCol, shipCol);
    EXPECT_EQ(board->phase, PHASE_PLAYER) << "with the ring shown the arrows move the ring";
    // The widget is kept so the test can check that it lost its ring flag, not only that Ring()
    // became null.
    Widget* held = Ring();
    MoveMouse(300, 300);
    Step(1);
    EXPECT_EQ(Ring(), nullptr);
    EXPECT_FALSE(held->hasFocusRing);
    // The next key brings the ring back.
    Press(SDL_SCANCODE_TAB);
    EXPECT_NE(Ring(), nullptr) << "back at the next key";
}

// The tutorial gone through without the mouse, once with keys and once with the pad: the
// ring reaches NEXT and Return or A turns the page; the moves and broadsides the steps ask
// for are taken from the keys or the D-pad and A, and others are refused as clicks are;
// the closing button starts a real game.
TEST_F(KeyboardMenus, TheTutorialGoesThroughWithKeysAndWithThePad) {
    // The kinds of input a tutorial page can ask for. NEXT turns the page; the other four are
    // answers taken on the board.
    enum Action { NEXT, MOVE_S, FIRE, MOVE_E, MOVE_SE };
    // One entry per tutorial step, 14 in all. Index 10 is the broadside that sinks the last
    // pirate, and indices 11 to 13 are the closing pages.
    const Action script[] = {NEXT,    MOVE_S,  FIRE,   NEXT, MOVE_E, MOVE_SE, MOVE_SE,
                             MOVE_SE, MOVE_SE, MOVE_S, FIRE, NEXT,   NEXT,    NEXT};
    // Two full passes, each on a fresh app: the keys pass and the pad pass.
    for (bool withPad : {false, true}) {
        SCOPED_TRACE(withPad ? "the pad" : "the keys");
        StartApp();
        FinishLoading();
        // The pad stays null in the keys pass, so Reach, Confirm and Cancel fall back to Tab,
        // Return and Escape.
        std::unique_ptr<VirtualPad> pad;
        if (withPad) {
            pad = std::make_unique<VirtualPad>();
            ASSERT_TRUE(pad->Attached()) << SDL_GetError();
        }
        // The lambdas read the pad at call time, so one set of lambdas serves both passes.
        auto reach = [&](Widget* target) { return Reach(pad.get(), target); };
        auto press = [&] { Confirm(pad.get()); };
        // Pad mapping: A fires, D-pad Down sails south, D-pad Right sails east, and Down and Right
        // together sail south-east. Key mapping: Space, keypad 2, Right arrow and keypad 3.
        auto act = [&](Action action) {
            if (withPad) {
                if (action == FIRE)
                    pad->Tap(SDL_CONTROLLER_BUTTON_A);
                else if (action == MOVE_S)
                    pad->Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
                else if (action == MOVE_E)
                    pad->Tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
                else
                    pad->Tap({SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT});
            } else {
                PressKey(action == FIRE     ? SDL_SCANCODE_SPACE
                         : action == MOVE_S ? SDL_SCANCODE_KP_2
                         : action == MOVE_E ? SDL_SCANCODE_RIGHT
                                            : SDL_SCANCODE_KP_3);
            }
            // Two updates let the board take the input before the test checks it.
            Step(2);
        };

        ASSERT_TRUE(reach(app->titleScreen->playLink));
        press();
        WaitForIntroReady();
        ASSERT_TRUE(reach(app->introScreen->tutorialButton));
        press();
        ASSERT_TRUE(StepUntil([&] { return app->board != nullptr; }));
        Board* board = app->board;
        ASSERT_TRUE(app->tutorialMode);
        Step(60);  // the sea fades in

        for (int step = 0; step < 14; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            // The board's step must match the loop's step, so the script and the tutorial move in
            // lockstep.
            ASSERT_EQ(board->tutorialStep, step);
            const Action action = script[step];
            if (action == NEXT) {
                ASSERT_NE(board->nextBox, nullptr);
                ASSERT_TRUE(reach(board->nextBox));
                if (step == 0 && !withPad)
                    Screenshot("focus-ring-tutorial-next");
                press();
                EXPECT_EQ(board->tutorialStep, step + 1);
                continue;
            }
            // A move the step does not ask for is refused, as its click would be.
            const int col = board->shipCol, row = board->shipRow;
            // The wrong answer is always an east move, except on the east step, where it is a
            // south move. For 20 updates it must leave the step, the ship's square and the phase
            // unchanged.
            act(action == MOVE_E ? MOVE_S : MOVE_E);
            Step(20);
            EXPECT_EQ(board->tutorialStep, step);
            EXPECT_EQ(std::make_pair(board->shipCol, board->shipRow), std::make_pair(col, row));
            EXPECT_EQ(board->phase, PHASE_PLAYER);

            // The right answer advances the step within the two updates that act runs.
            act(action);
            EXPECT_EQ(board->tutorialStep, step + 1);
            // After the last pirate's broadside the phase is not awaited. Instead the test waits
            // for the shots and animations to finish, then checks that the sea is clear of
            // enemies.
            if (step == 10) {
                // The last pirate sinks; the tutorial does not end its own level.
                ASSERT_TRUE(
                    StepUntil([&] { return board->projectiles.empty() && board->AnimsEmpty(); }));
                Step(50);
                EXPECT_TRUE(board->enemies.empty());
                continue;
            }
            // Every other answer waits for the player's turn before the next step.
            ASSERT_TRUE(StepUntil([&] { return board->phase == PHASE_PLAYER; }));
        }
        ASSERT_NE(board->startButton, nullptr);
        // On the last page the NEXT box is detached from the widget manager, so only the start
        // button is left to reach.
        EXPECT_EQ(board->nextBox->widgetManager, nullptr) << "no NEXT on the last page";
        ASSERT_TRUE(reach(board->startButton));
        press();
        Step(2);
        ASSERT_NE(app->board, nullptr);
        // Pressing start must replace the tutorial's board with a new one and clear tutorialMode.
        EXPECT_NE(app->board, board) << "a real game replaces the tutorial";
        EXPECT_FALSE(app->tutorialMode);
        pad.reset();
        StopApp();
    }
}

// The screens the table above does not meet, driven once by keys and once by the pad:
// Today's sea on the intro, the high-score screen's Watch links, Save replay and New Game,
// a saved game's CONTINUE and the "Abandon the saved game?" question, and the Controls
// page (a key rebound there by keys; the pad's B gives up the waiting row).
TEST_F(KeyboardMenus, TheOtherScreensWithKeysAndWithThePad) {
    // Two passes, keys then pad. Each pass restarts the app inside toIntro.
    for (bool withPad : {false, true}) {
        SCOPED_TRACE(withPad ? "the pad" : "the keys");
        table.clear();
        std::unique_ptr<VirtualPad> pad;
        // A reference to `way`, so it always reads the latest Reach. toWatch and toRow copy it
        // before later Reach calls overwrite it.
        const std::string& how = way;
        auto reach = [&](Widget* target) { return Reach(pad.get(), target); };
        auto press = [&] { Confirm(pad.get()); };
        auto back = [&] { Cancel(pad.get()); };
        const std::string pressName = withPad ? "A" : "Return";
        const std::string backName = withPad ? "B" : "Escape";
        // Starts a fresh app, attaches a new pad in the pad pass, and goes from the title screen
        // to a ready intro. It is used here and again after the quit.
        auto toIntro = [&] {
            StartApp();
            FinishLoading();
            if (withPad)
                pad = std::make_unique<VirtualPad>();
            ASSERT_TRUE(reach(app->titleScreen->playLink));
            press();
            WaitForIntroReady();
        };

        // Today's sea.
        toIntro();
        ASSERT_TRUE(reach(app->introScreen->dailyButton));
        press();
        ASSERT_TRUE(StepUntil([&] { return app->board != nullptr; }));
        // The daily button must start a game on the daily sea.
        EXPECT_TRUE(app->board->journal.dailySea);
        Note("intro: Today's sea", how + ", " + pressName, "a game on today's sea");

        // A broadside (so that the game has a journal to watch), then the game lost with a
        // score for the tables; one letter for the name.
        while (app->GetDialog(DIALOG_WARNING)) press();
        ASSERT_TRUE(StepUntil([&] { return app->board->phase == PHASE_PLAYER; }));
        // A broadside gives the journal a command, waited for up to 200 updates. The test then
        // waits for the player's turn again before the game is lost.
        Step(2);
        if (withPad)
            pad->Tap(SDL_CONTROLLER_BUTTON_A);
        else
            PressKey(SDL_SCANCODE_SPACE);
        ASSERT_TRUE(StepUntil([&] { return !app->board->journal.commands.empty(); }, 200));
        ASSERT_TRUE(StepUntil([&] { return app->board->phase == PHASE_PLAYER; }));
        auto* entry = static_cast<RecordScoreDialog*>(LoseWithAHighScore());
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(reach(entry->letterPicker));
        // One press types the row's current letter, which is enough for a name.
        press();
        ASSERT_TRUE(reach(entry->yesButton));
        press();
        ASSERT_EQ(app->GetDialog(DIALOG_RECORD_SCORE), nullptr);
        HighScoreWidget* scores = app->highScoreWidget;
        ASSERT_NE(scores, nullptr);
        HyperlinkWidget* watch = nullptr;
        // Each update scans the watch links and keeps the last one that is visible and laid out.
        // The test also waits until the new-game button has a height.
        ASSERT_TRUE(StepUntil([&] {
            for (HyperlinkWidget* link : scores->watchLinks)
                if (link->visible && link->height > 0)
                    watch = link;
            return watch && scores->newGameButton->height > 0;
        }));
        ASSERT_TRUE(reach(watch));
        const std::string toWatch = how;
        if (!withPad)
            Screenshot("focus-ring-watch-link");
        press();
        ASSERT_NE(app->replay, nullptr);
        Step(20);
        // Cancel ends the replay and must return to the same high-score widget.
        back();
        Step(1);
        EXPECT_EQ(app->replay, nullptr);
        EXPECT_EQ(app->highScoreWidget, scores);
        Note("high scores: Watch", toWatch + ", " + pressName + "; " + backName,
             "the replay, then back to the high scores");
        // Save replay is only reached, not pressed.
        EXPECT_TRUE(reach(scores->saveReplayButton));
        Note("high scores: Save replay", how, "reached");
        ASSERT_TRUE(reach(scores->newGameButton));
        press();
        ASSERT_NE(app->introScreen, nullptr);
        Note("high scores: New Game", how + ", " + pressName, "the intro");

        // A game quit and kept, then offered again.
        WaitForIntroReady();
        ASSERT_TRUE(reach(app->introScreen->playButton));
        press();
        ASSERT_TRUE(StepUntil([&] { return app->board != nullptr; }));
        while (app->GetDialog(DIALOG_WARNING)) press();
        // The pad sails while the game runs; paused, it reaches the sidebar.
        auto pauseForPad = [&] {
            if (!withPad)
                return;
            pad->Tap(SDL_CONTROLLER_BUTTON_START);
            Step(1);
            ASSERT_TRUE(app->IsPaused());
        };
        pauseForPad();
        // The last control button is Quit. Its YES answer sets shutdown.
        ASSERT_TRUE(reach(app->controlButtons.back()));
        if (withPad)
            Screenshot("focus-ring-paused-sidebar-pad");
        press();
        ASSERT_NE(app->GetDialog(DIALOG_QUIT), nullptr);
        Note("sidebar: Quit", (withPad ? "Start, " : "") + how + ", " + pressName,
             "the quit question");
        ASSERT_TRUE(reach(app->GetDialog(DIALOG_QUIT)->yesButton));
        press();
        EXPECT_TRUE(app->shutdown);
        pad.reset();
        // After this restart the intro must offer CONTINUE.
        StopApp(true);
        toIntro();
        ASSERT_NE(app->introScreen->continueLink, nullptr);
        // PLAY with a kept game asks whether to abandon it. Cancel answers NO and starts no board.
        ASSERT_TRUE(reach(app->introScreen->playButton));
        press();
        ASSERT_NE(app->GetDialog(DIALOG_ABANDON_SAVE), nullptr);
        back();
        EXPECT_EQ(app->GetDialog(DIALOG_ABANDON_SAVE), nullptr);
        EXPECT_EQ(app->board, nullptr);
        Note("intro: abandon the saved game?", "PLAY, " + pressName + "; " + backName,
             "NO, the save is kept");
        WaitForIntroReady();
        ASSERT_TRUE(reach(app->introScreen->continueLink));
        if (!withPad)
            Screenshot("focus-ring-continue");
        press();
        ASSERT_TRUE(StepUntil([&] { return app->board != nullptr; }));
        Note("intro: CONTINUE", how + ", " + pressName, "the saved game goes on");

        // The Controls page from the options.
        while (app->GetDialog(DIALOG_WARNING) || app->GetDialog(DIALOG_NEXT_LEVEL)) press();
        pauseForPad();
        // Options, then the Controls page, then the fire row. Pressing the row makes it wait for a
        // key.
        ASSERT_TRUE(reach(*std::next(app->controlButtons.begin())));
        press();
        auto* options = static_cast<OptionsDialog*>(app->GetDialog(DIALOG_OPTIONS));
        ASSERT_NE(options, nullptr);
        ASSERT_TRUE(reach(options->controlsButton));
        press();
        auto* page = static_cast<ControlsDialog*>(app->GetDialog(DIALOG_CONTROLS));
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(reach(page->rows[ACTION_FIRE]));
        const std::string toRow = how;
        press();
        EXPECT_TRUE(page->Waiting());
        // In the pad pass, B gives up the waiting row and leaves the defaults untouched. In the
        // keys pass, F becomes fire's only key.
        if (withPad) {
            back();
            EXPECT_FALSE(page->Waiting());
            EXPECT_EQ(app->keyBindings, KeyBindings::Defaults());
        } else {
            PressKey(SDL_SCANCODE_F);
            Step(1);
            EXPECT_EQ(app->keyBindings.Keys(ACTION_FIRE), std::vector<int>{'F'});
        }
        // Restore defaults undoes the F binding in the keys pass. YES then closes the page.
        ASSERT_TRUE(reach(page->defaultsButton));
        press();
        EXPECT_EQ(app->keyBindings, KeyBindings::Defaults());
        ASSERT_TRUE(reach(page->yesButton));
        press();
        EXPECT_EQ(app->GetDialog(DIALOG_CONTROLS), nullptr);
        Note("Controls page",
             toRow + ", " + pressName + (withPad ? ", B" : ", F") + "; to Restore defaults, " +
                 pressName + "; to DONE, " + pressName,
             withPad ? "waiting given up, defaults, closed" : "fire on F, defaults, closed");
        // Only in the pad pass: B resumes the game paused earlier, and the ring must leave the
        // sidebar.
        if (withPad) {
            // B resumes the paused game, and the ring leaves the sidebar.
            pad->Tap(SDL_CONTROLLER_BUTTON_B);
            Step(1);
            EXPECT_FALSE(app->IsPaused());
            EXPECT_EQ(Ring(), nullptr);
        }
        // Prints this pass's rows, then the pad and the app are stopped before the next pass.
        PrintTable();
        pad.reset();
        StopApp();
    }
}

}  // namespace Vela
