// The end-to-end fixture: a private per-user folder, the stepped clock, SDL input events
// and screenshots of the screen image.
#include "app/AppTestSupport.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>

#include "base/FileSystem.h"
#include "framework/app/SettingsStore.h"
#include "framework/port/Platform.h"
#include "framework/widgets/HyperlinkWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"
#include "game/board/Pirate.h"
#include "game/shell/IntroScreen.h"
#include "game/shell/TitleScreen.h"
#include "graphics/DDImage.h"
#include "graphics/DDInterface.h"
#include "platform/LinuxWindow.h"
#include "platform/Screenshot.h"
#include "platform/Splash.h"
#include "platform/VideoState.h"
#include "support/TempFolder.h"

namespace Vela {

namespace {

// The game's clock during these tests. Only Step, StepFast and SetClock move it. It is atomic so
// that any thread that reads it sees whole values.
std::atomic<unsigned> gTicks{1000000};

void SendEvent(SDL_Event event) {
    // Each event is pushed and then handled at once, so events take effect in the order they are
    // sent. A failed push ends the calling helper through ASSERT.
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    LinuxProcessEvents();
}

Uint32 WindowId() {
    return SDL_GetWindowID(CurrentSdlWindow());
}

void SendButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.button.type = type;
    // Input carries the game window's id so that it is routed to that window.
    event.button.windowID = WindowId();
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    SendEvent(event);
}

void SendMotion(int x, int y) {
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.windowID = WindowId();
    event.motion.x = x;
    event.motion.y = y;
    SendEvent(event);
}

}  // namespace

// Shared by every test in the process. It stays empty until the first SetUpTestSuite fills it.
std::string AppTest::testDir;

// --- RecordingApp -------------------------------------------------------------------------

void RecordingApp::PlaySample(int id) {
    // The id is recorded first and then passed on, so the game still plays the sound and tests can
    // query it with Played().
    sounds.push_back(id);
    SRApp::PlaySample(id);
}

void RecordingApp::PlaySample(int id, int pan) {
    sounds.push_back(id);
    SRApp::PlaySample(id, pan);
}

void RecordingApp::DoMusic(int position, bool fade) {
    music.emplace_back(position, fade);
    SRApp::DoMusic(position, fade);
}

BoardHost::GameStart RecordingApp::NewGameStart() {
    GameStart start = SRApp::NewGameStart();
    // A value of zero keeps what the game chose; only nonzero values override the seed or start
    // time.
    if (fixedSeed != 0)
        start.seed = fixedSeed;
    if (fixedStartTime != 0)
        start.startTime = fixedStartTime;
    return start;
}

bool RecordingApp::Played(int soundId) const {
    return std::find(sounds.begin(), sounds.end(), soundId) != sounds.end();
}

// --- Fixture ----------------------------------------------------------------------------

void AppTest::SetUpTestSuite() {
    // Runs once per process even though every suite calls it. The folder, environment and platform
    // outlast single suites.
    if (!testDir.empty())
        return;
    // Gone with the process, screenshots included unless $SALTREACH_SCREENSHOTS keeps them.
    static TempFolder folder("saltreach-app-test-");
    testDir = folder.Path().string();
    ASSERT_FALSE(testDir.empty());
    // Settings, high scores and saved games all go under testDir, and resources come from the
    // source tree.
    setenv("XDG_DATA_HOME", (testDir + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (testDir + "/config").c_str(), 1);
    setenv("SALTREACH_DATA_DIR", SALTREACH_SOURCE_RESOURCES, 1);
    LinuxInitializeStaticFilesystemData();
    SettingsStore::Shared().SetPath(testDir + "/config/settings");
    std::string error;
    ASSERT_TRUE(LinuxStartPlatform(&error)) << error;
    LinuxSetSplashDurations(0, 0);
    // Hands the game this file's counter as its clock, so time moves only when the test steps it.
    LinuxSetTickSource([] { return gTicks.load(); });
}

void AppTest::SetUp() {
    // Deletes the settings, high scores, saved game and its .bad copy, so each test starts as a
    // first run.
    std::error_code ignored;
    std::filesystem::remove(testDir + "/config/settings", ignored);
    std::filesystem::remove(testDir + "/data/Pelwick/com.pelwick.saltreach/hiscores.dat", ignored);
    std::filesystem::remove(SavedGamePath(), ignored);
    std::filesystem::remove(SavedGamePath() + ".bad", ignored);
    SettingsStore::Shared().SetPath(testDir + "/config/settings");
}

void AppTest::TearDown() {
    StopApp();
}

RecordingApp& AppTest::StartApp() {
    app = std::make_unique<RecordingApp>();
    app->Init();
    // Drops any events queued during Init, so the tests' own events are the only input.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // The loading thread is started only when Init did not already shut the app down.
    if (!app->shutdown)
        app->StartLoadingThread();
    return *app;
}

void AppTest::StopApp(bool keepSavedGame) {
    if (!app)
        return;
    // The app shuts down and its loading thread is waited for before the app is destroyed. The
    // window handle is kept so the window can be destroyed after the app that used it is gone.
    app->Shutdown();
    app->WaitForLoadingThread();
    void* window = app->window;
    app.reset();
    LinuxDestroyWindow(window);
    // Tests pass keepSavedGame to inspect or reload the saved game after stopping.
    if (!keepSavedGame) {
        std::error_code ignored;
        std::filesystem::remove(SavedGamePath(), ignored);
    }
}

std::string AppTest::SavedGamePath() {
    return testDir + "/data/Pelwick/com.pelwick.saltreach/savedgame";
}

void AppTest::SetClock(unsigned ticks) {
    gTicks = ticks;
}

void AppTest::FinishLoading() {
    ASSERT_TRUE(app);
    // Waits for the loading thread with up to 3000 sleeps of 5000 each, then steps the game up to
    // 200 times until the title screen says loading is done.
    for (int i = 0; i < 3000 && !app->loadingThreadCompleted; ++i) LinuxSleep(5000);
    ASSERT_TRUE(app->loadingThreadCompleted) << "the loading thread did not finish";
    ASSERT_FALSE(app->loadingFailed);
    ASSERT_TRUE(StepUntil([&] { return app->titleScreen && app->titleScreen->loadingDone; }, 200));
    Step(1);
}

void AppTest::ClickPlayLink() {
    ASSERT_TRUE(app->titleScreen);
    ClickWidget(app->titleScreen->playLink);
    Step(1);
}

void AppTest::WaitForIntroReady() {
    ASSERT_TRUE(app->introScreen);
    ASSERT_TRUE(StepUntil([&] {
        // Ready means the play button is enabled and the pirate has stopped talking.
        return app->introScreen && !app->introScreen->playButton->disabled && !app->pirate->talking;
    }));
}

void AppTest::PlayFromStart(int skill, unsigned chanceSeed) {
    StartApp();
    // Seeds the C library's random numbers before loading when a seed is given; 0 leaves them as
    // they are.
    if (chanceSeed != 0)
        srandom(chanceSeed);
    FinishLoading();
    ClickPlayLink();
    WaitForIntroReady();
    // The skill is counted from 1, so skill 2 clicks skillButtons[1].
    ClickWidget(app->introScreen->skillButtons[skill - 1]);
    ClickWidget(app->introScreen->playButton);
    ASSERT_TRUE(StepUntil([&] { return app->board != nullptr; }));
    Step(1);
}

void AppTest::Step(int updates) {
    for (int i = 0; i < updates; ++i) {
        // Each update adds 10 ms, handles pending events and then runs one Process call.
        gTicks += 10;
        LinuxProcessEvents();
        app->Process(false);
    }
}

void AppTest::StepFast(int updates) {
    for (int done = 0; done < updates; done += 9) {
        // Updates are grouped in batches of up to 9 per Process call. For example, 20 updates run
        // as 9, 9 and 2, which is three calls and 200 ms, the same clock advance as Step(20).
        gTicks += 10 * std::min(9, updates - done);
        LinuxProcessEvents();
        app->Process(false);
    }
}

void AppTest::Click(int x, int y) {
    // The pointer is moved first, so the widget under it sees the hover before the press.
    SendMotion(x, y);
    SendButton(SDL_MOUSEBUTTONDOWN, x, y);
    SendButton(SDL_MOUSEBUTTONUP, x, y);
}

void AppTest::ClickWidget(Widget* widget) {
    ASSERT_NE(widget, nullptr);
    ClickCentre(widget->GetRect());
}

void AppTest::MoveMouse(int x, int y) {
    SendMotion(x, y);
}

void AppTest::PressKey(int scancode) {
    SendKey(scancode, true);
    SendKey(scancode, false);
}

void AppTest::SendKey(int scancode, bool down) {
    SDL_Event event{};
    event.key.windowID = WindowId();
    event.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
    // The key symbol is derived from the scancode through SDL's current keymap, as a real key
    // press would give.
    event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
    event.key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    SendEvent(event);
}

void AppTest::Type(const char* utf8) {
    SDL_Event event{};
    event.text.type = SDL_TEXTINPUT;
    event.text.windowID = WindowId();
    // SDL_strlcpy cuts the text to the event's buffer and always ends it with a NUL.
    SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
    SendEvent(event);
}

void AppTest::RequestQuit() {
    SDL_Event event{};
    // A quit event has no window id; it stands for closing the window.
    event.quit.type = SDL_QUIT;
    SendEvent(event);
}

void AppTest::SendWindowEvent(int windowEvent) {
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.windowID = WindowId();
    event.window.event = static_cast<Uint8>(windowEvent);
    SendEvent(event);
}

Widget* AppTest::Ring() {
    return app->widgetManager->FocusRingWidget();
}

// The controls are explored as a map: each press of a direction not yet tried from the
// ring's control notes where it led; when every direction from here is known, the known
// way to the nearest control with one untried is walked.
int AppTest::PadTo(VirtualPad& pad, Widget* target) {
    // The four pad directions, indexed 0 to 3. Index 0, down, is pressed whenever no control has
    // the ring.
    static constexpr SDL_GameControllerButton kDirections[4] = {
        SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
        SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_LEFT};
    std::map<Widget*, std::map<int, Widget*>> leadsTo;
    auto press = [&](int direction) {
        Widget* from = Ring();
        pad.Tap(kDirections[direction]);
        Step(1);
        // A press made with no ring is not mapped, since it has no starting control.
        if (from)
            leadsTo[from][direction] = Ring();
    };
    // Gives up after 201 presses. It returns the number of presses used when the target is
    // reached, and 0 when the target is not found; 0 also means it was reached with no presses.
    for (int presses = 0; presses <= 200; ++presses) {
        Widget* here = Ring();
        if (here == target)
            return presses;
        if (!here) {
            press(0);
            continue;
        }
        // The first step of the shortest known way to a control with a direction untried.
        std::map<Widget*, int> firstStep{{here, -1}};
        std::deque<Widget*> queue{here};
        int step = -1;
        while (!queue.empty() && step < 0) {
            Widget* at = queue.front();
            queue.pop_front();
            for (int d = 0; d < 4 && step < 0; ++d) {
                auto known = leadsTo[at].find(d);
                if (known == leadsTo[at].end())
                    step = at == here ? d : firstStep[at];
                else if (known->second && !firstStep.count(known->second)) {
                    firstStep[known->second] = at == here ? d : firstStep[at];
                    queue.push_back(known->second);
                }
            }
        }
        if (step < 0)
            return 0;  // every control the ring can reach from here is known
        press(step);
    }
    return 0;
}

Dialog* AppTest::LoseWithAHighScore(int score) {
    if (!app->board)
        return nullptr;
    app->board->bonusLevel = false;
    app->board->score = score;
    app->board->lives = 1;
    app->board->DoKillGood();
    // The wait's outcome is not checked. The result is null when there is no board or the dialog
    // never appeared.
    StepUntil([&] { return app->GetDialog(DIALOG_RECORD_SCORE) != nullptr; }, 8000);
    Step(1);
    return app->GetDialog(DIALOG_RECORD_SCORE);
}

std::string AppTest::Screenshot(const std::string& name) {
    const char* folder = std::getenv("SALTREACH_SCREENSHOTS");
    // Uses $SALTREACH_SCREENSHOTS when it is set and non-empty, otherwise testDir. The path is
    // returned even when nothing was written.
    std::string path =
        std::string(folder && *folder ? folder : testDir.c_str()) + "/" + name + ".png";
    std::vector<uint32_t> pixels = Presented();
    EXPECT_EQ(pixels.size(), 640u * 480u);
    if (pixels.size() == 640u * 480u)
        WritePixelsPNG(path, pixels.data(), 640, 480);
    return path;
}

// Everything redrawn and presented, then read back from the window as the player sees it.
std::vector<uint32_t> AppTest::Presented() {
    // Marks everything dirty so that the next update redraws and presents the whole screen, not
    // only the changed parts.
    app->widgetManager->MarkAllDirty();
    Step(1);
    std::vector<uint32_t> pixels;
    EXPECT_TRUE(LinuxReadPresentedPixels(app->window, &pixels));
    return pixels;
}

int AppTest::YellowPixels(const Rect& rect) {
    std::vector<uint32_t> pixels = Presented();
    // -1 means the window could not be read back. The rectangle must lie within the 640x480
    // screen.
    if (pixels.size() != 640u * 480u)
        return -1;
    int count = 0;
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        for (int x = rect.x; x < rect.x + rect.width; ++x) {
            uint32_t p = pixels[y * 640 + x];
            // Red is taken from the lowest byte, green from the next and blue from the third.
            // Yellow means red and green above 200 and blue below 80.
            int r = p & 0xFF, g = p >> 8 & 0xFF, b = p >> 16 & 0xFF;
            if (r > 200 && g > 200 && b < 80)
                ++count;
        }
    }
    return count;
}

}  // namespace Vela
