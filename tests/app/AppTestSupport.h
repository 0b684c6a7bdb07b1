// End-to-end tests of the game application: the real SRApp on the SDL platform (dummy
// drivers), its resources from the source tree, a clock the test advances, input sent as
// SDL events at window coordinates, and a record of the sounds and music it starts.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/shell/SRApp.h"
#include "graphics/Rect.h"
#include "support/VirtualPad.h"

namespace Vela {

class Dialog;
class Widget;

// The game application with every sound and music change recorded.
class RecordingApp : public SRApp {
public:
    void PlaySample(int id) override;
    void PlaySample(int id, int pan) override;
    void DoMusic(int position, bool fade) override;

    bool Played(int soundId) const;
    // A game's seed and start time, the same in two runs when set (0: the application's).
    GameStart NewGameStart() override;
    uint64_t fixedSeed = 0;
    long long fixedStartTime = 0;

    std::vector<int> sounds;
    // (position, fade) of every DoMusic call.
    std::vector<std::pair<int, bool>> music;
};

class AppTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Init, then the loading thread, as the program's Start does.
    RecordingApp& StartApp();
    // Shuts the application down as a normal exit does and deletes it. A game on the board
    // is saved by that, as it would be; the save is removed afterwards (so that the next run
    // of a test starts without one) unless keepSavedGame.
    void StopApp(bool keepSavedGame = false);
    // The saved-game file of the per-user folder.
    static std::string SavedGamePath();
    // Sets the platform clock; two runs started at the same time draw the same chances.
    static void SetClock(unsigned ticks);
    // Runs the loading thread to its end and the updates until the play link shows.
    void FinishLoading();
    // From the title screen to the intro, through the play link.
    void ClickPlayLink();
    // Waits on the intro until the pirate is quiet and the buttons answer.
    void WaitForIntroReady();
    // From a fresh start to a board at the given skill level, all by clicks. A non-zero
    // `chanceSeed` seeds the C library's generator after start-up, so that the game's seed
    // (drawn from it) and with it the whole game are the same in every run.
    void PlayFromStart(int skill, unsigned chanceSeed = 0);

    // Update steps through the main loop, one per pass (each pass draws).
    void Step(int updates = 1);
    // Update steps in passes of nine, for long waits.
    void StepFast(int updates);
    // Steps until the condition holds; false after `limit` updates.
    template <typename Condition>
    bool StepUntil(Condition condition, int limit = 3000) {
        for (int done = 0; done < limit; done += 9) {
            if (condition())
                return true;
            StepFast(9);
        }
        return condition();
    }

    // A left click as the platform delivers it, at window pixels.
    void Click(int x, int y);
    void ClickCentre(const Rect& rect) { Click(rect.x + rect.width / 2, rect.y + rect.height / 2); }
    void ClickWidget(Widget* widget);
    // The mouse moved to window pixels, no button held.
    void MoveMouse(int x, int y);
    // A key pressed and released, as an SDL scancode.
    void PressKey(int scancode);
    // A key pressed or released alone (a modifier held over other keys).
    void SendKey(int scancode, bool down);
    // Typed text as the platform delivers it, and the platform's quit request.
    void Type(const char* utf8);
    void RequestQuit();
    // An SDL window event (SDL_WINDOWEVENT_FOCUS_LOST, …) for the game's window.
    void SendWindowEvent(int windowEvent);

    // The control the focus ring shows on, or null.
    Widget* Ring();
    // The D-pad pressed until the ring rests on target, finding the way as a player
    // would, by trying; the presses, or 0 when the ring cannot reach target.
    int PadTo(VirtualPad& pad, Widget* target);
    // The game on the board lost with a score for the tables (its last ship sunk), up to
    // the name entry; the dialog, or null when it never came.
    Dialog* LoseWithAHighScore(int score = 1001);

    // What the window shows after a full redraw, 640 x 480 packed 0xAABBGGRR pixels.
    std::vector<uint32_t> Presented();
    // Presented() as PNG in $SALTREACH_SCREENSHOTS, or in the process's temporary folder
    // (removed at the end); the path.
    std::string Screenshot(const std::string& name);
    // Presented pixels of the rectangle whose red and green are high and blue low.
    int YellowPixels(const Rect& rect);

    static std::string testDir;
    std::unique_ptr<RecordingApp> app;
};

}  // namespace Vela
