// Playing with a pad and with the player's own keys, as a player would: a pad attached,
// taken away and attached again during a game, a level won with the pad alone, the
// Controls page rebinding keys that are written and read back, and a tap of a key.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/AppTestSupport.h"
#include "framework/app/PadMapping.h"
#include "framework/app/SettingsStore.h"
#include "framework/port/Platform.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/HyperlinkWidget.h"
#include "framework/widgets/LetterPicker.h"
#include "framework/widgets/Slider.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"
#include "game/board/Enemy.h"
#include "game/shell/ControlsDialog.h"
#include "game/shell/HighScoreWidget.h"
#include "game/shell/IntroScreen.h"
#include "game/shell/OptionsDialog.h"
#include "game/shell/RecordScoreDialog.h"
#include "game/shell/TitleScreen.h"
#include "platform/Screenshot.h"

namespace Vela {
namespace {

class PadAndControls : public AppTest {
protected:
    int Moves() const {
        return static_cast<int>(std::count(app->sounds.begin(), app->sounds.end(), SOUND_MOVEGOOD));
    }
    // The board waits for the player, with nothing over it.
    bool BoardWaits() {
        return app->board && app->board->phase == PHASE_PLAYER && !app->board->levelEndPending &&
               app->GetDialogCount() == 0;
    }
    // Answers the dialogs a new level may open (the warnings, the level's end) with A.
    void AnswerDialogsWithA(VirtualPad& pad) {
        for (int i = 0; i < 5 && app->GetDialogCount() > 0; ++i) {
            pad.Set(SDL_CONTROLLER_BUTTON_A, true);
            pad.Set(SDL_CONTROLLER_BUTTON_A, false);
            Step(2);
        }
    }
    ButtonWidget* ControlButton(int id) {
        for (ButtonWidget* button : app->controlButtons)
            if (button->id == id)
                return button;
        return nullptr;
    }
    ControlsDialog* OpenControlsPage() {
        ClickWidget(ControlButton(BUTTON_OPTIONS));
        Step(1);
        auto* options = static_cast<OptionsDialog*>(app->GetDialog(DIALOG_OPTIONS));
        EXPECT_NE(options, nullptr);
        if (!options)
            return nullptr;
        ClickWidget(options->controlsButton);
        Step(1);
        EXPECT_EQ(app->GetDialog(DIALOG_OPTIONS), nullptr) << "the page takes the options' place";
        return static_cast<ControlsDialog*>(app->GetDialog(DIALOG_CONTROLS));
    }
};

// The board's sea as the pad-playing test reads it: is an enemy within one square of
// (col, row)? It would step onto the ship there.
bool EnemyNear(const Board& board, int col, int row) {
    for (const Enemy* e : board.enemies)
        if (std::abs(static_cast<int>(e->x) - col) <= 1 &&
            std::abs(static_cast<int>(e->y) - row) <= 1)
            return true;
    return false;
}

int NearestEnemy(const Board& board, int col, int row) {
    int nearest = 99;
    for (const Enemy* e : board.enemies)
        nearest = std::min(nearest, std::max(std::abs(static_cast<int>(e->x) - col),
                                             std::abs(static_cast<int>(e->y) - row)));
    return nearest;
}

// Whether a broadside now would hit an enemy.
bool BroadsideHits(const Board& board) {
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j) {
            if (i == 0 && j == 0)
                continue;
            const int reach = board.CannonLife(board.shipCol, board.shipRow, board.shipHeading,
                                               board.shipCol + i, board.shipRow + j);
            for (int k = 1; k <= reach; ++k)
                for (const Enemy* e : board.enemies)
                    if (static_cast<int>(e->x) == board.shipCol + i * k &&
                        static_cast<int>(e->y) == board.shipRow + j * k &&
                        e->kind != ENEMY_SEA_MONSTER)
                        return true;
        }
    return false;
}

// The safest neighbour: no enemy beside it, and as far from them as can be; (0, 0) when
// there is none.
std::pair<int, int> SafeStep(const Board& board) {
    std::pair<int, int> best{0, 0};
    int bestDistance = -1;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const int col = board.shipCol + dx, row = board.shipRow + dy;
            if ((dx == 0 && dy == 0) || !board.OnBoard(col, row) || !board.CanMoveTo(col, row) ||
                EnemyNear(board, col, row))
                continue;
            const int distance = NearestEnemy(board, col, row);
            if (distance > bestDistance) {
                bestDistance = distance;
                best = {dx, dy};
            }
        }
    return best;
}

// The D-pad buttons of a direction, pressed together and let go after the board took them.
void SailWithDpad(VirtualPad& pad, std::pair<int, int> step, const std::function<void()>& wait) {
    std::vector<SDL_GameControllerButton> buttons;
    if (step.second < 0)
        buttons.push_back(SDL_CONTROLLER_BUTTON_DPAD_UP);
    if (step.second > 0)
        buttons.push_back(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    if (step.first < 0)
        buttons.push_back(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    if (step.first > 0)
        buttons.push_back(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    for (auto button : buttons) pad.Set(button, true);
    wait();
    for (auto button : buttons) pad.Set(button, false);
}

// The whole way with the pad alone, from the title screen: the D-pad brings the ring to
// the play link and to PLAY and A follows them, Start opens the options out of a game and
// B closes them, the first level is won with the D-pad and A, the pad is pulled out while
// it holds a direction and plugged in again, the aim square shows on the sea, and A
// answers the level's end and the dialogs of the next level. No mouse event is sent.
TEST_F(PadAndControls, ALevelWonWithThePadAloneThroughAHotPlug) {
    StartApp();
    FinishLoading();
    auto pad = std::make_unique<VirtualPad>();
    ASSERT_TRUE(pad->Attached()) << SDL_GetError();
    Step(1);
    EXPECT_EQ(app->attachedPads.size(), 1u);

    ASSERT_GT(PadTo(*pad, app->titleScreen->playLink), 0);
    pad->Tap(SDL_CONTROLLER_BUTTON_A);
    Step(1);
    ASSERT_NE(app->introScreen, nullptr) << "A follows the play link";
    WaitForIntroReady();

    pad->Tap(SDL_CONTROLLER_BUTTON_START);
    ASSERT_NE(app->GetDialog(DIALOG_OPTIONS), nullptr) << "Start out of a game: the options";
    pad->Tap(SDL_CONTROLLER_BUTTON_B);
    Step(1);
    EXPECT_EQ(app->GetDialog(DIALOG_OPTIONS), nullptr) << "B is back";

    ASSERT_GT(PadTo(*pad, app->introScreen->playButton), 0);
    // The same sea every run: the game's chance is drawn from here.
    srandom(7);
    pad->Tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(StepUntil([&] { return app->board != nullptr; }));
    Board* board = app->board;
    const int lives = board->lives;

    bool unplugged = false;
    for (int turn = 0; turn < 150 && !app->GetDialog(DIALOG_NEXT_LEVEL); ++turn) {
        ASSERT_TRUE(
            StepUntil([&] { return BoardWaits() || app->GetDialog(DIALOG_NEXT_LEVEL); }, 3000));
        if (app->GetDialog(DIALOG_NEXT_LEVEL))
            break;
        if (turn == 3 && !unplugged && SafeStep(*board) != std::make_pair(0, 0)) {
            // Pulled out while it holds a direction: one move for the press, and the
            // ship does not sail on by itself at the next turn.
            const int moves = Moves();
            SailWithDpad(*pad, SafeStep(*board), [&] {
                Step(2);
                pad->Detach();
            });
            EXPECT_TRUE(app->attachedPads.empty());
            EXPECT_EQ(board->padDx, 0);
            ASSERT_TRUE(
                StepUntil([&] { return BoardWaits() || app->GetDialog(DIALOG_NEXT_LEVEL); }, 3000));
            Step(60);
            EXPECT_EQ(Moves(), moves + 1);
            pad = std::make_unique<VirtualPad>();
            Step(1);
            ASSERT_EQ(app->attachedPads.size(), 1u) << "plugged in again mid-game";
            unplugged = true;
            continue;
        }
        const int movesBefore = Moves();
        if (BroadsideHits(*board)) {
            pad->Set(SDL_CONTROLLER_BUTTON_A, true);
            Step(2);
            pad->Set(SDL_CONTROLLER_BUTTON_A, false);
            EXPECT_NE(board->phase, PHASE_PLAYER) << "A fires";
            continue;
        }
        const std::pair<int, int> step = SafeStep(*board);
        if (step == std::make_pair(0, 0)) {
            pad->Set(SDL_CONTROLLER_BUTTON_A, true);
            Step(2);
            pad->Set(SDL_CONTROLLER_BUTTON_A, false);
            continue;
        }
        SailWithDpad(*pad, step, [&] { Step(2); });
        EXPECT_EQ(Moves(), movesBefore + 1) << "one press, one move";
        if (turn == 1) {
            ASSERT_TRUE(StepUntil([&] { return BoardWaits(); }, 3000));
            pad->Stick(0, -30000);  // the stick held north shows the aim there
            pad->Stick(0, 0);
            pad->Set(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
            pad->Set(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
        }
    }
    ASSERT_TRUE(unplugged);
    ASSERT_NE(app->GetDialog(DIALOG_NEXT_LEVEL), nullptr) << "the level was not won";
    EXPECT_EQ(board->level, 1);
    EXPECT_GE(board->lives, lives - 1);
    AnswerDialogsWithA(*pad);
    EXPECT_EQ(app->GetDialog(DIALOG_NEXT_LEVEL), nullptr) << "A answers the level's end";
    ASSERT_TRUE(StepUntil([&] { return app->board && app->board->level == 2; }));
}

// The stick in a menu: the options' music slider turned down by a push and by holding
// the stick, one step at once, the next after the repeat delay, then one each interval;
// the stick on the sea sails and shows no ring.
TEST_F(PadAndControls, TheStickStepsTheRingAndRepeatsWhileHeld) {
    StartApp();
    FinishLoading();
    VirtualPad pad;
    ASSERT_GT(PadTo(pad, app->titleScreen->playLink), 0);
    pad.Tap(SDL_CONTROLLER_BUTTON_A);
    Step(1);
    WaitForIntroReady();
    pad.Tap(SDL_CONTROLLER_BUTTON_START);
    auto* options = static_cast<OptionsDialog*>(app->GetDialog(DIALOG_OPTIONS));
    ASSERT_NE(options, nullptr);

    // Pushes down, each let go, until the ring reaches the music slider.
    for (int push = 0; push < 5 && Ring() != options->musicSlider; ++push) {
        pad.Stick(0, 30000);
        Step(1);
        pad.Stick(0, 0);
        Step(1);
    }
    ASSERT_EQ(Ring(), options->musicSlider);
    const double start = app->GetMusicVolume();
    auto steps = [&] {
        return static_cast<int>(std::lround((start - app->GetMusicVolume()) / Slider::kKeyStep));
    };
    ASSERT_GT(start, 6 * Slider::kKeyStep);
    pad.Stick(-30000, 2000);  // west, a little off
    EXPECT_EQ(steps(), 1) << "one step at the push";
    // Checked after every update, however many the main loop ran in a pass.
    const int pushedAt = app->updateCount;
    auto due = [&](int updates) {
        const int ms = updates * app->frameTime;
        return ms < MenuStick::kRepeatDelayMs
                   ? 1
                   : 2 + (ms - MenuStick::kRepeatDelayMs) / MenuStick::kRepeatEveryMs;
    };
    while (app->updateCount - pushedAt < 100) {
        Step(1);
        const int held = app->updateCount - pushedAt;
        ASSERT_EQ(steps(), due(held)) << "held for " << held << " updates";
    }
    EXPECT_EQ(steps(), due(app->updateCount - pushedAt));
    EXPECT_GE(steps(), 5);
    const int delay = MenuStick::kRepeatDelayMs / 10, every = MenuStick::kRepeatEveryMs / 10;
    const int afterHold = steps();
    pad.Stick(-20000, -1000);  // moved, still west: no new push
    pad.Stick(0, 0);
    Step(delay + every);
    EXPECT_EQ(steps(), afterHold) << "let go, nothing repeats";
    EXPECT_EQ(Ring(), options->musicSlider);
    pad.Tap(SDL_CONTROLLER_BUTTON_B);
    Step(1);
    ASSERT_EQ(app->GetDialog(DIALOG_OPTIONS), nullptr);

    // On the sea the stick sails the ship; the ring stays away.
    ASSERT_GT(PadTo(pad, app->introScreen->playButton), 0);
    pad.Tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(StepUntil([&] { return app->board != nullptr; }));
    ASSERT_TRUE(StepUntil([&] { return BoardWaits(); }, 3000));
    Board* board = app->board;
    const std::pair<int, int> step = SafeStep(*board);
    ASSERT_NE(step, std::make_pair(0, 0));
    pad.Stick(step.first * 30000, step.second * 30000);
    Step(2);
    pad.Stick(0, 0);
    Step(delay + every);
    EXPECT_EQ(Ring(), nullptr);
    EXPECT_EQ(Moves(), 1);
}

// A high score's name entered with the pad alone on the letter row (the D-pad and the
// stick turn it, A types the middle letter, "Del" takes one back), confirmed with A and
// written into the high-score table.
TEST_F(PadAndControls, AHighScoreNameEnteredWithThePadAlone) {
    PlayFromStart(1);
    while (app->GetDialog(DIALOG_WARNING)) PressKey(SDL_SCANCODE_ESCAPE);
    VirtualPad pad;
    Step(1);
    auto* entry = static_cast<RecordScoreDialog*>(LoseWithAHighScore());
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->nameEdit->text, "");
    LetterPicker* picker = entry->letterPicker;
    ASSERT_GT(PadTo(pad, picker), 0);
    auto turn = [&](SDL_GameControllerButton button, int times) {
        for (int i = 0; i < times; ++i) {
            pad.Tap(button);
            Step(1);
        }
    };
    auto type = [&] {
        pad.Tap(SDL_CONTROLLER_BUTTON_A);
        Step(1);
    };
    turn(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 2);
    EXPECT_EQ(picker->Current(), "C");
    type();
    turn(SDL_CONTROLLER_BUTTON_DPAD_LEFT, 2);
    type();
    turn(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 15);
    type();
    turn(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
    type();
    EXPECT_EQ(entry->nameEdit->text, "CAPQ");
    // The stick held west turns the row, round past "A", to "Del".
    pad.Stick(-30000, 0);
    for (int i = 0; i < 400 && picker->selected != LetterPicker::kDelete; ++i) Step(1);
    pad.Stick(0, 0);
    ASSERT_EQ(picker->Current(), "Del");
    Step(60);
    EXPECT_EQ(picker->Current(), "Del") << "let go, the row stands";
    type();
    EXPECT_EQ(entry->nameEdit->text, "CAP");
    Step(1);
    Screenshot("name-entry-letter-row-pad");
    pad.Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    Step(1);
    EXPECT_EQ(Ring(), entry->yesButton);
    type();
    EXPECT_EQ(app->GetDialog(DIALOG_RECORD_SCORE), nullptr);
    EXPECT_EQ(app->lastScoreName, "CAP");
    ASSERT_NE(app->highScoreWidget, nullptr);
    EXPECT_EQ(app->highScoreWidget->tables.allTimeNames[0], "CAP");
    EXPECT_EQ(app->highScoreWidget->tables.allTimeScores[0], 1001);
}

// The pad's aim square on the sea, for the screenshot: the stick held south-east.
TEST_F(PadAndControls, TheAimSquareShowsWhereThePadPoints) {
    PlayFromStart(1);
    VirtualPad pad;
    Step(1);  // the pad is opened as it arrives
    ASSERT_TRUE(StepUntil([&] { return BoardWaits(); }, 3000));
    Board* board = app->board;
    const std::pair<int, int> step = SafeStep(*board);
    ASSERT_NE(step, std::make_pair(0, 0));
    // The stick held toward the square; each picture is taken after an odd update, before
    // the even one that would sail there.
    if (board->updateCnt % 2 == 0)
        Step(1);
    pad.Stick(step.first * 23000, step.second * 23000);
    int col = 0, row = 0;
    ASSERT_TRUE(board->GetAimSquare(col, row));
    EXPECT_EQ(col, board->shipCol + step.first);
    EXPECT_EQ(row, board->shipRow + step.second);
    // Drawn and presented now, with no update between (one would sail there).
    app->widgetManager->MarkAllDirty();
    app->DrawDirtyStuff();
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(LinuxReadPresentedPixels(app->window, &pixels));
    ASSERT_EQ(pixels.size(), 640u * 480u);
    EXPECT_EQ(board->phase, PHASE_PLAYER);
    int lit = 0;
    for (int y = 12 + Board::GetYAt(row); y < 12 + Board::GetYAt(row) + 40; ++y)
        for (int x = 173 + Board::GetXAt(col); x < 173 + Board::GetXAt(col) + 40; ++x) {
            const uint32_t p = pixels[y * 640 + x];
            lit += (p & 0xFF) > 200 && (p >> 8 & 0xFF) > 200 && (p >> 16 & 0xFF) < 80;
        }
    EXPECT_GT(lit, 100) << "the lit frame";
    const char* folder = std::getenv("SALTREACH_SCREENSHOTS");
    if (folder && *folder)
        WritePixelsPNG(std::string(folder) + "/pad-aim-square.png", pixels.data(), 640, 480);
}

// A key pressed and let go before the next update sails the ship once.
TEST_F(PadAndControls, ATapOfAKeyBetweenTwoUpdatesMovesOnce) {
    PlayFromStart(1);
    ASSERT_TRUE(StepUntil([&] { return BoardWaits(); }, 3000));
    Board* board = app->board;
    const int scancodes[3][3] = {{SDL_SCANCODE_KP_7, SDL_SCANCODE_KP_4, SDL_SCANCODE_KP_1},
                                 {SDL_SCANCODE_KP_8, 0, SDL_SCANCODE_KP_2},
                                 {SDL_SCANCODE_KP_9, SDL_SCANCODE_KP_6, SDL_SCANCODE_KP_3}};
    const std::pair<int, int> step = SafeStep(*board);
    ASSERT_NE(step, std::make_pair(0, 0));
    const int col = board->shipCol + step.first, row = board->shipRow + step.second;
    PressKey(scancodes[step.first + 1][step.second + 1]);  // down and up, no update between
    Step(2);
    EXPECT_EQ(Moves(), 1);
    ASSERT_TRUE(StepUntil([&] { return BoardWaits() || board->shipSunk; }, 3000));
    EXPECT_EQ(std::make_pair(board->shipCol, board->shipRow), std::make_pair(col, row));
    Step(60);
    EXPECT_EQ(Moves(), 1) << "a tap is one move, never a held key";
}

// Rebinding on the Controls page: a key taken, a key refused because another action holds
// it, one kept for the menus, Escape, the settings written at the end and read at the next
// start, and the defaults restored.
TEST_F(PadAndControls, TheControlsPageRebindsRefusesAndRestoresAcrossARestart) {
    StartApp();
    FinishLoading();
    ClickPlayLink();
    WaitForIntroReady();
    ControlsDialog* page = OpenControlsPage();
    ASSERT_NE(page, nullptr);
    Step(2);
    Screenshot("controls-page");

    ClickWidget(page->rows[ACTION_NORTH]);
    EXPECT_TRUE(page->Waiting());
    PressKey(SDL_SCANCODE_W);
    EXPECT_FALSE(page->Waiting());
    EXPECT_EQ(app->keyBindings.Keys(ACTION_NORTH), std::vector<int>{'W'});
    EXPECT_EQ(page->message, "Sail north is now W.");

    ClickWidget(page->rows[ACTION_FIRE]);
    PressKey(SDL_SCANCODE_W);
    EXPECT_EQ(page->message, "W is already Sail north. Press another key.");
    EXPECT_TRUE(page->Waiting());
    Step(2);
    Screenshot("controls-page-refused");
    PressKey(SDL_SCANCODE_RETURN);
    EXPECT_EQ(page->message, "Enter is kept for the menus. Press another key.");
    EXPECT_EQ(app->GetDialog(DIALOG_CONTROLS), page) << "the waiting row had the Return";
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(page->Waiting());
    EXPECT_EQ(app->keyBindings.Keys(ACTION_FIRE), KeyBindings::Defaults().Keys(ACTION_FIRE));
    ClickWidget(page->rows[ACTION_HELP]);
    PressKey(SDL_SCANCODE_H);
    PressKey(SDL_SCANCODE_RETURN);  // DONE
    Step(1);
    EXPECT_EQ(app->GetDialog(DIALOG_CONTROLS), nullptr);

    // The new help key works at once; the old one is free.
    PressKey(SDL_SCANCODE_H);
    Step(1);
    EXPECT_NE(app->helpWidget, nullptr);
    PressKey(SDL_SCANCODE_H);
    Step(1);
    EXPECT_EQ(app->helpWidget, nullptr);

    StopApp();
    SettingsStore::Shared().Load();  // what the next start reads is what reached the file
    StartApp();
    EXPECT_EQ(app->keyBindings.Keys(ACTION_NORTH), std::vector<int>{'W'});
    EXPECT_EQ(app->keyBindings.Keys(ACTION_HELP), std::vector<int>{'H'});

    FinishLoading();
    ClickPlayLink();
    WaitForIntroReady();
    page = OpenControlsPage();
    ASSERT_NE(page, nullptr);
    ClickWidget(page->defaultsButton);
    EXPECT_EQ(app->keyBindings, KeyBindings::Defaults());
    EXPECT_EQ(page->message, "The game's own keys are back.");
}

// Stored keys that cannot be used give the defaults back, the damaged action alone, or
// every action when two would share a key; nothing else is lost.
TEST_F(PadAndControls, DamagedStoredKeysFallBackToTheDefaults) {
    struct Case {
        const char* north;
        const char* east;
        std::vector<int> northKeys;
        std::vector<int> eastKeys;
    };
    const Case cases[] = {
        {"87", "68", {'W'}, {'D'}},
        {"x7", "68", KeyBindings::Defaults().Keys(ACTION_NORTH), {'D'}},
        {"87,", "68", KeyBindings::Defaults().Keys(ACTION_NORTH), {'D'}},
        {"13", "68", KeyBindings::Defaults().Keys(ACTION_NORTH), {'D'}},
        // Both on W: neither can be trusted, so every action takes its default.
        {"87", "87", KeyBindings::Defaults().Keys(ACTION_NORTH),
         KeyBindings::Defaults().Keys(ACTION_EAST)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.north) + " / " + c.east);
        SettingsStore::Shared().SetText("KeysNorth", c.north);
        SettingsStore::Shared().SetText("KeysEast", c.east);
        SettingsStore::Shared().SetNumber("SkillLevel", 3);
        ASSERT_TRUE(SettingsStore::Shared().Save());
        SettingsStore::Shared().Load();
        StartApp();
        EXPECT_EQ(app->keyBindings.Keys(ACTION_NORTH), c.northKeys);
        EXPECT_EQ(app->keyBindings.Keys(ACTION_EAST), c.eastKeys);
        EXPECT_EQ(app->skillLevel, 3) << "the other settings stay";
        StopApp();
    }
}

}  // namespace
}  // namespace Vela
