// Support for the game shell's tests: the real game application started headless on the
// null platform, with its images and fonts loaded from resources/, its settings and
// high-score file in a private folder, and helpers to step it, send it input and write
// what the screen shows as PNG.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/shell/SRApp.h"
#include "graphics/Color.h"
#include "graphics/Rect.h"
#include "support/TempFolder.h"

namespace Vela {

class MemoryImage;

// The game application with the sounds it plays recorded. Message boxes and opened web
// pages are recorded by the null platform.
class ShellTestApp : public SRApp {
public:
    void PlaySample(int id) override;

    std::vector<int> sounds;
};

class ShellTest : public ::testing::Test {
protected:
    // Points the resource folder at the source tree and the per-user folder at a private
    // one, and the settings and high-score file into the test's own folder.
    void SetUp() override;
    void TearDown() override;

    // Starts a new application (Init: settings, window, images, fonts, title screen).
    ShellTestApp& StartApp();
    // An application without Init: no window, images or fonts. Enough for the high-score
    // tables and their file.
    ShellTestApp& MakeBareApp();
    // Ends the application as a normal exit does (Shutdown writes the settings), then
    // starts a new one that reads them back, as the next run of the program would.
    ShellTestApp& RestartApp();
    void StopApp();

    // Runs update steps through the main loop (10 ms of the platform clock each); widgets
    // queued for deletion are deleted at the end of each pass.
    void Step(int updates = 1);
    // Input as the platform delivers it, in screen pixels.
    void Click(int x, int y);
    void Drag(int fromX, int fromY, int toX, int toY);
    void Type(const std::string& text);
    void PressKey(int keyCode);

    // Everything on the screen, drawn into a 640 × 480 image.
    std::unique_ptr<MemoryImage> Render();
    // Render(), also written as <name>.png into $SALTREACH_SCREENSHOTS when that is set.
    std::unique_ptr<MemoryImage> Screenshot(const std::string& name);

    // A file in the test's private folder.
    std::string PathOf(const std::string& name) const { return dir + "/" + name; }

    std::unique_ptr<ShellTestApp> app;
    TempFolder folder{"saltreach-shell-"};
    std::string dir;  // folder's path

private:
    std::string savedWorkingDir;
};

// The packed 0xAABBGGRR pixel at (x, y).
uint32_t PixelAt(MemoryImage& image, int x, int y);
// How many pixels of the rectangle have exactly this colour (alpha ignored).
int CountColor(MemoryImage& image, const TRect<int>& rect, const Color& color);

}  // namespace Vela
