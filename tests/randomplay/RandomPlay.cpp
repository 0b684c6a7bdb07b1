// The random player: events, the invariants of the rules, and the files left at the end.
#include "randomplay/RandomPlay.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <utility>
#include <vector>

#include "base/FileSystem.h"
#include "framework/app/SettingsStore.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/KeyCode.h"
#include "framework/widgets/Slider.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"
#include "game/board/Enemy.h"
#include "game/board/EnemyKinds.h"
#include "game/board/GameIds.h"
#include "game/shell/HighScoreFile.h"
#include "game/shell/HighScoreWidget.h"
#include "game/shell/IntroScreen.h"
#include "game/shell/SRApp.h"
#include "graphics/DDImage.h"
#include "graphics/ImageLib.h"
#include "platform/null/NullPlatform.h"
#include "support/ReadFile.h"

namespace Vela {

// The game application with its drawing made optional: drawing every pass would cost
// most of a long play's time, and a frame left undrawn simply waits, still dirty, for the
// next drawn one. Each switch of the music reads and parses the whole module file again,
// which would cost more than half of what is left: one switch in eight is played, and the
// music goes on as it was at the others. The pictures are decoded once a play, not at every
// start of the game.
class RandomPlayApp : public SRApp {
public:
    bool drawThisPass = true;
    bool DrawDirtyStuff() override { return drawThisPass && SRApp::DrawDirtyStuff(); }
    void DoMusic(int position, bool fade) override {
        if (musicSwitches++ % 8 == 0)
            SRApp::DoMusic(position, fade);
    }
    DDImage* GetImage(const std::string& name) override {
        const std::string path =
            !name.empty() && name[0] == '/' ? name : LinuxGetBundleResourcePath() + name;
        const ImageLib::Image* decoded = Decoded(path);
        if (!decoded)
            return nullptr;
        auto* image = new DDImage(ddInterface);
        image->SetBits(decoded->GetBits(), decoded->GetWidth(), decoded->GetHeight());
        image->SetName(path);
        return image;
    }

private:
    // Shared by every application of the process; the loading thread reads pictures too.
    static const ImageLib::Image* Decoded(const std::string& path) {
        static std::mutex lock;
        static std::map<std::string, std::unique_ptr<ImageLib::Image>> pictures;
        std::lock_guard<std::mutex> hold(lock);
        auto [found, added] = pictures.try_emplace(path);
        if (added)
            found->second.reset(ImageLib::GetImage(path));
        return found->second.get();
    }

    long musicSwitches = 0;
};

namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
// The sea is drawn 12 pixels below the board's top.
constexpr int kSeaTop = 12;
// The screen is drawn on the pass of every so many events, and between events on every
// so many passes of the main loop, so that what changes while nobody touches the game is
// drawn too. Drawing every pass would cost most of a long play's time.
constexpr long kEventsPerDraw = 8;
constexpr long kIdlePassesPerDraw = 128;
// The longest turn, from the player's move to the next chance to move, is a few hundred
// updates (sinking, respawning and a whirlpool's trip included).
constexpr int kMaxTurnUpdates = 3000;

// Keys a player reaches for: the keypad and the arrows (sailing), the letters, Return,
// Escape, Tab, Space, Backspace and the editing keys.
const int kKeys[] = {
    KEYCODE_NUMPAD0,     KEYCODE_NUMPAD0 + 1, KEYCODE_NUMPAD0 + 2, KEYCODE_NUMPAD0 + 3,
    KEYCODE_NUMPAD0 + 4, KEYCODE_NUMPAD0 + 5, KEYCODE_NUMPAD0 + 6, KEYCODE_NUMPAD0 + 7,
    KEYCODE_NUMPAD0 + 8, KEYCODE_NUMPAD9,     KEYCODE_LEFT,        KEYCODE_RIGHT,
    KEYCODE_UP,          KEYCODE_DOWN,        KEYCODE_RETURN,      KEYCODE_ESCAPE,
    KEYCODE_TAB,         KEYCODE_SPACE,       KEYCODE_BACK,        KEYCODE_HOME,
    KEYCODE_END,         KEYCODE_PRIOR,       KEYCODE_NEXT,        KEYCODE_INSERT,
    KEYCODE_DELETE};

bool IsControl(Widget* widget) {
    return dynamic_cast<ButtonWidget*>(widget) || dynamic_cast<Checkbox*>(widget) ||
           dynamic_cast<Slider*>(widget);
}

bool Inside(const TRect<int>& inner, const TRect<int>& outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

std::string DialogName(int id) {
    static const std::map<int, std::string> kNames = {
        {DIALOG_NEW_GAME, "new-game dialog"},
        {DIALOG_QUIT, "quit dialog"},
        {DIALOG_OPTIONS, "options dialog"},
        {DIALOG_NEXT_LEVEL, "next-level dialog"},
        {DIALOG_RECORD_SCORE, "name entry"},
        {DIALOG_HIGH_SCORES, "high-score dialog"},
        {DIALOG_NO_WINDOWED_MODE, "no-windowed-mode dialog"},
        {DIALOG_BONUS_LEVEL, "bonus-level dialog"},
        {DIALOG_WARNING, "new-enemy dialog"},
        {DIALOG_ABANDON_SAVE, "abandon-save dialog"},
        {DIALOG_CONTROLS, "controls page"},
        {DIALOG_REPLAY_SAVED, "replay-saved dialog"},
        {DIALOG_REPLAY, "replay dialog"}};
    auto found = kNames.find(id);
    return found != kNames.end() ? found->second : "dialog " + std::to_string(id);
}

std::string Describe(const TRect<int>& r) {
    std::ostringstream text;
    text << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
    return text.str();
}

}  // namespace

RandomPlay::RandomPlay(uint32_t seed, long events) : seed(seed), events(events), random(seed) {}

bool RandomPlay::Run() {
    while (failure.empty() && eventIndex < events) RunOneApplication();
    return failure.empty();
}

void RandomPlay::RunOneApplication() {
    ++applications;
    inputStarted = false;
    char cwd[4096];
    std::string workingDir = getcwd(cwd, sizeof cwd) ? cwd : ".";
    // A new process reads the files afresh.
    SettingsStore::Shared().Load();
    NullPlatform::Get().calls.clear();        // the record of platform calls would only grow
    NullPlatform::Get().sleepYields = false;  // the loading thread is waited for below
    app = new RandomPlayApp();
    app->Init();
    if (app->shutdown || app->loadingFailed)
        Fail("the application did not start");
    NullPlatform::Get().onProcessEvents = [this] { OnPass(); };
    app->Start();
    app->Shutdown();
    NullPlatform::Get().onProcessEvents = nullptr;
    delete app;
    app = nullptr;
    if (chdir(workingDir.c_str()) != 0)
        Fail("cannot return to " + workingDir);
    scoredBoard = nullptr;
    CheckFilesLoad();
}

void RandomPlay::OnPass() {
    if (app->shutdown)
        return;
    ++updates;
    CheckInvariants();
    NoteScreens();
    if (!failure.empty() || eventIndex >= events) {
        app->Shutdown();
        return;
    }
    // The loading thread's time varies from run to run: the loop waits for it here, so
    // that the same updates follow whatever it took, and a seed replays.
    while (!app->loadingThreadCompleted) usleep(1000);
    if (!inputStarted) {
        inputStarted = true;
        srandom(seed + unsigned(applications));
        srand(seed + unsigned(applications));
    }
    const bool idle = idlePasses-- > 0;
    app->drawThisPass =
        (!idle && eventIndex % kEventsPerDraw == 0) || ++passesSinceDraw >= kIdlePassesPerDraw;
    if (app->drawThisPass)
        passesSinceDraw = 0;
    if (idle)
        return;
    eventSent = true;
    idlePasses = SendEvent();
    if (eventSent)
        ++eventIndex;
}

// Mostly quick input, sometimes a pause long enough for turns, animations and the
// game-over screen's timer to run out.
int RandomPlay::RandomPause() {
    int pause = Pick(100);
    return pause < 70 ? Pick(3) : pause < 95 ? 5 + Pick(30) : 60 + Pick(300);
}

// The board waits for a move and nothing lies over it.
bool RandomPlay::BoardWaits() const {
    const Board* board = app->board;
    return board && board->visible && board->phase == PHASE_PLAYER && app->GetDialogCount() == 0;
}

// An inactive full-screen game stands still until it gets the focus back.
bool RandomPlay::Frozen() const {
    return !app->isWindowed && !active;
}

bool RandomPlay::PlaysCarefully() const {
    const Board* board = app->board;
    return carefulGame && !Frozen() && board && board->visible && board->phase != PHASE_GAME_OVER &&
           !app->tutorialMode && !app->helpWidget && app->GetDialogCount() == 0;
}

bool RandomPlay::WatchesTheGameEnd() const {
    if (app->GetDialogCount() != 0 || Frozen())
        return false;
    if (const Board* board = app->board; board && board->visible)
        return board->phase == PHASE_GAME_OVER;
    const HighScoreWidget* scores = app->highScoreWidget;
    return scores && scores->visible && scores->revealHeight < kScreenHeight;
}

// A broadside when an enemy that can be sunk lies in the line of fire, otherwise the
// free square next to the ship farthest from the enemies; on a bonus level, a dig.
int RandomPlay::PlayWell() {
    Board& board = *app->board;
    if (board.bonusLevel) {
        // The dig grid: 9 x 9 squares of 42 pixels, one square in from the sea's corner.
        Click(board.x + 5 + (Pick(9) + 1) * 42 + 4 + Pick(34),
              board.y + 18 + (Pick(9) + 1) * 42 + 4 + Pick(34));
        return RandomPause();
    }
    if (!BoardWaits())
        return Watch(10 + Pick(20));  // the turn plays out
    int col = board.shipCol, row = board.shipRow;
    bool fire = false;
    for (const Enemy* enemy : board.enemies)
        fire = fire || (EnemyKindOf(enemy->kind).canBeSunk &&
                        board.CanShootAt(board.shipCol, board.shipRow, board.shipHeading,
                                         enemy->col, enemy->row, 3));
    if (!fire)
        NeighbourByEnemyDistance(board, true, col, row);  // no free square: a broadside
    ClickSquare(board, col, row);
    return Pick(3);
}

int RandomPlay::Watch(int passes) {
    eventSent = false;
    return passes;
}

int RandomPlay::SendEvent() {
    if (WatchesTheGameEnd() && Pick(4) != 0)
        return Watch(20 + Pick(40));
    if (PlaysCarefully() && Pick(100) != 0)
        return PlayWell();
    // In a game a player mostly plays (clicks while the turn plays out are ignored);
    // elsewhere (the tutorial too, which waits for its own moves) mostly uses the controls.
    const Board* board = app->board;
    const bool playing = board && board->visible && !app->tutorialMode && !app->helpWidget &&
                         app->GetDialogCount() == 0;
    int kind = Pick(1000);
    if (kind < (playing ? 30 : 450))
        ClickAControl();
    else if (kind < 700)
        ClickTheBoard();
    else if (kind < 730)
        ClickAnywhere();
    else if (kind < 780)
        MoveOrDrag();
    else if (kind < 960)
        PressAKey();
    else if (kind < 975)
        ChangeFocus();
    else if (kind < 983)
        app->Redraw();  // the window exposed or resized: the platform shows the picture again
    else if (kind < 993)
        ToggleFullScreen();
    else
        app->ConfirmQuit();  // the window's close button: answered by the clicks that follow
    return RandomPause();
}

// Alt+Enter, now and then on a display that refuses full screen.
void RandomPlay::ToggleFullScreen() {
    NullPlatform::Get().fullscreenAvailable = Pick(5) != 0;
    app->SwitchScreenMode(!app->isWindowed);
}

void RandomPlay::Click(int x, int y) {
    app->MouseMove(x, y);
    app->LeftButtondown(x, y);
    if (Pick(10) == 0)
        app->MouseDrag(x + Pick(21) - 10, y + Pick(21) - 10);
    app->LeftButtonup(x, y);
}

void RandomPlay::ClickAControl() {
    // The questions whether to quit or end the game are answered both ways, but mostly
    // "no", so that games go on. Starting the game again costs as much as a few hundred
    // events: one quit question in about 24 is answered "yes".
    for (auto [question, yesOneIn] : {std::pair{DIALOG_QUIT, 24}, std::pair{DIALOG_NEW_GAME, 8}}) {
        Dialog* dialog = app->GetDialog(question);
        if (dialog && dialog->noButton && Pick(yesOneIn) != 0) {
            Widget* no = dialog->noButton;
            return Click(no->x + Pick(std::max(no->width, 1)),
                         no->y + Pick(std::max(no->height, 1)));
        }
    }
    std::vector<Widget*> controls;
    for (Widget* widget : app->widgetManager->widgets)
        if (widget->visible && !widget->disabled && widget->width > 0 && IsControl(widget))
            controls.push_back(widget);
    if (controls.empty())
        return ClickAnywhere();
    Widget* target = controls[Pick(int(controls.size()))];
    Click(target->x + Pick(std::max(target->width, 1)),
          target->y + Pick(std::max(target->height, 1)));
}

void RandomPlay::ClickTheBoard() {
    Board* board = app->board;
    if (!board || !board->visible)
        return ClickAControl();
    // Mostly a square next to the ship (a move or, on the ship, a broadside); often the
    // one farthest from the enemies, as a player fleeing them would choose, sometimes the
    // nearest, so that games also end.
    int col = Pick(BOARD_SQUARES), row = Pick(BOARD_SQUARES);
    int choice = Pick(10);
    if (choice < 4) {
        NeighbourByEnemyDistance(*board, choice < 2, col, row);
    } else if (choice < 8) {
        col = board->shipCol + Pick(3) - 1;
        row = board->shipRow + Pick(3) - 1;
    }
    ClickSquare(*board, col, row);
}

void RandomPlay::ClickSquare(const Board& board, int col, int row) {
    Click(board.x + Board::GetXAt(col) + 4 + Pick(34),
          board.y + kSeaTop + Board::GetYAt(row) + 4 + Pick(34));
}

void RandomPlay::NeighbourByEnemyDistance(const Board& board, bool farthest, int& col, int& row) {
    int best = -1;
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            int c = board.shipCol + dx, r = board.shipRow + dy;
            if ((dx == 0 && dy == 0) || !Board::OnBoard(c, r) || !board.CanMoveTo(c, r))
                continue;
            int nearest = 2 * BOARD_SQUARES;
            for (const Enemy* enemy : board.enemies)
                nearest =
                    std::min(nearest, std::max(std::abs(enemy->col - c), std::abs(enemy->row - r)));
            int score = farthest ? nearest : 2 * BOARD_SQUARES - nearest;
            if (score > best) {
                best = score;
                col = c;
                row = r;
            }
        }
    }
}

void RandomPlay::ClickAnywhere() {
    // A little beyond the window too: the platform can report those while a button is held.
    int x = Pick(kScreenWidth + 40) - 20, y = Pick(kScreenHeight + 40) - 20;
    if (Pick(5) == 0) {
        app->RightButtondown(x, y);
        app->RightButtonup(x, y);
    } else {
        Click(x, y);
    }
}

void RandomPlay::MoveOrDrag() {
    int x = Pick(kScreenWidth), y = Pick(kScreenHeight);
    if (Pick(4) != 0)
        return void(app->MouseMove(x, y));
    app->MouseMove(x, y);
    app->LeftButtondown(x, y);
    for (int i = 0; i < 4; ++i) app->MouseDrag(Pick(kScreenWidth), Pick(kScreenHeight));
    app->LeftButtonup(Pick(kScreenWidth), Pick(kScreenHeight));
}

void RandomPlay::PressAKey() {
    if (Pick(3) == 0) {
        // A letter typed: the key and its character, as the platform sends them.
        int letter = 'A' + Pick(26);
        app->KeyDown(letter);
        app->Character(Pick(2) ? letter : letter + ('a' - 'A'));
        app->KeyUp(letter);
        return;
    }
    int key = kKeys[Pick(int(sizeof kKeys / sizeof kKeys[0]))];
    app->KeyDown(key);
    if (key == KEYCODE_RETURN || key == KEYCODE_ESCAPE || key == KEYCODE_BACK || key == KEYCODE_TAB)
        app->Character(key == KEYCODE_RETURN ? '\r' : key == KEYCODE_ESCAPE ? 27 : key);
    app->KeyUp(key);
}

void RandomPlay::ChangeFocus() {
    // As the platform does: a full-screen game drops to a window when it loses the focus.
    if (active) {
        if (!app->isWindowed)
            app->SwitchScreenMode(true);
        app->DeactivateEvent();
    } else {
        app->ActivateEvent();
    }
    active = !active;
}

void RandomPlay::CheckInvariants() {
    const Board* board = app->board;
    if (board) {
        if (board != scoredBoard || board->gameStartTime != scoredGameStart) {
            scoredBoard = board;
            scoredGameStart = board->gameStartTime;
            lastScore = board->score;
            gameSkill = app->SkillLevel();
            gameIsTutorial = app->tutorialMode;
            carefulGame = Pick(2) == 0;
        }
        if (board->score < lastScore)
            Fail("the score fell from " + std::to_string(lastScore) + " to " +
                 std::to_string(board->score));
        lastScore = board->score;
        if (board->lives < 0)
            Fail("lives are negative: " + std::to_string(board->lives));
        if (board->visible && board->phase == PHASE_PLAYER && !board->bonusLevel)
            CheckBoard(*board);
        CheckTurnEnds(*board);
    }
    CheckDialogs();
}

// What holds whenever the board waits for the player.
void RandomPlay::CheckBoard(const Board& board) {
    bool taken[BOARD_SQUARES][BOARD_SQUARES] = {};
    auto place = [&](int col, int row, const std::string& who) {
        if (!Board::OnBoard(col, row))
            return Fail(who + " outside the sea at " + std::to_string(col) + ", " +
                        std::to_string(row));
        if (taken[col][row])
            Fail("two ships on square " + std::to_string(col) + ", " + std::to_string(row) + " (" +
                 who + ")");
        taken[col][row] = true;
    };
    if (!board.shipSunk)
        place(board.shipCol, board.shipRow, "the player's ship");
    int ofKind[5] = {};
    for (const Enemy* enemy : board.enemies) {
        place(enemy->col, enemy->row, "an enemy");
        if (enemy->kind >= 0 && enemy->kind < 5)
            ++ofKind[enemy->kind];
    }
    if (gameIsTutorial)
        return;
    // Enemies only ever leave the sea: none beyond what the level was made with.
    LevelContents made = Board::GetLevelContents(board.level, gameSkill);
    const int madeOfKind[5] = {made.pirates, made.crimson, made.monsters, made.blue, made.ghosts};
    const char* names[5] = {"red pirates", "crimson pirates", "sea monsters", "blue pirates",
                            "ghost ships"};
    int madeInAll = 0;
    for (int kind = 0; kind < 5; ++kind) {
        madeInAll += madeOfKind[kind];
        if (ofKind[kind] > madeOfKind[kind])
            Fail(std::to_string(ofKind[kind]) + " " + names[kind] + " on the sea of level " +
                 std::to_string(board.level) + ", which was made with " +
                 std::to_string(madeOfKind[kind]));
    }
    if (int(board.enemies.size()) + board.levelSunk > madeInAll)
        Fail(std::to_string(board.enemies.size()) + " enemies afloat and " +
             std::to_string(board.levelSunk) + " sunk on a level made with " +
             std::to_string(madeInAll));
}

// A turn, once begun, plays out and hands the board back to the player.
void RandomPlay::CheckTurnEnds(const Board& board) {
    const bool turnRuns = board.phase != PHASE_PLAYER && board.phase != PHASE_LEVEL_DONE &&
                          board.phase != PHASE_GAME_OVER && !board.bonusLevel;
    if (!turnRuns || &board != turnBoard) {
        turnBoard = &board;
        turnStart = board.updateCnt;
    } else if (board.updateCnt - turnStart > kMaxTurnUpdates) {
        Fail("the turn has not ended after " + std::to_string(kMaxTurnUpdates) +
             " updates of the board (phase " + std::to_string(board.phase) + ")");
        turnStart = board.updateCnt;
    }
}

// A dialog may be dragged until 8 pixels of its frame leave the screen, never further, and
// its buttons stay wholly on the screen.
void RandomPlay::CheckDialogs() {
    const TRect<int> screen(0, 0, app->width, app->height);
    const TRect<int> dragLimit(-8, -8, app->width + 16, app->height + 16);
    for (const auto& [id, dialog] : app->dialogMap) {
        if (!dialog || !dialog->visible)
            continue;
        if (!Inside(dialog->GetRect(), dragLimit))
            Fail("dialog " + std::to_string(id) + " at " + Describe(dialog->GetRect()) +
                 " reaches off the screen");
        for (Widget* button :
             {static_cast<Widget*>(dialog->yesButton), static_cast<Widget*>(dialog->noButton)}) {
            if (button && button->visible && !Inside(button->GetRect(), screen))
                Fail("a button of dialog " + std::to_string(id) + " at " +
                     Describe(button->GetRect()) + " lies off the screen");
        }
    }
}

void RandomPlay::CheckFilesLoad() {
    const std::string settings = SettingsStore::Shared().GetPath();
    SettingsStore::Values values;
    if (!SettingsStore::Parse(ReadFile(settings), values))
        Fail("the settings file " + settings + " does not load");
    HighScoreTables tables;
    std::string bytes;
    if (ReadHighScoreBytes(HighScoreWidget::mFilePath, bytes) &&
        ParseHighScores(bytes, HighScoreWidget::GetDayNum(), tables) !=
            HighScoreFileState::COMPLETE)
        Fail("the high-score file " + HighScoreWidget::mFilePath + " does not load");
}

void RandomPlay::NoteScreens() {
    auto note = [this](const std::string& name) {
        if (++visited[name] == 1)
            firstSeen[name] = eventIndex;
    };
    if (app->titleScreen)
        note("title screen");
    if (app->introScreen && app->introScreen->visible)
        note("intro screen");
    if (app->helpWidget)
        note("help pages");
    if (app->highScoreWidget && app->highScoreWidget->visible)
        note("high-score screen");
    if (const Board* board = app->board; board && board->visible) {
        note(app->tutorialMode ? "tutorial" : board->bonusLevel ? "bonus level" : "board");
        if (board->phase == PHASE_GAME_OVER)
            note("game over");
    }
    for (const auto& [id, dialog] : app->dialogMap)
        if (dialog)
            note(DialogName(id));
}

void RandomPlay::Fail(const std::string& what) {
    if (!failure.empty())
        return;
    failure = "seed " + std::to_string(seed) + ", event " + std::to_string(eventIndex) +
              " (update " + std::to_string(updates) + "): " + what;
}

}  // namespace Vela
