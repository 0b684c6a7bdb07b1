// The resizable window: whole-number scaling with letterbox borders, the mouse mapped back
// to the picture, the first window's size, and the size remembered between runs. The SDL
// cases run on the dummy video driver, whose desktop is 1024 x 768.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/FileSystem.h"
#include "framework/app/SettingsStore.h"
#include "framework/port/Platform.h"
#include "platform/LinuxPlatform.h"
#include "platform/LinuxWindow.h"
#include "platform/Screenshot.h"
#include "platform/Splash.h"
#include "platform/SurfacePresent.h"
#include "platform/VideoState.h"
#include "platform/WindowSettings.h"

namespace Vela {
namespace {

// The 640 x 480 picture that every window size here is measured against.
constexpr WindowSize kPicture{640, 480};

struct LetterboxCase {
    WindowSize window;
    PictureArea expected;
};

class Letterbox : public testing::TestWithParam<LetterboxCase> {};

// The scale is the smaller whole quotient of window by picture, at least 1, and the picture is
// centred with any odd pixel left on the right or below. For example, 1279 x 959 gives scale 1 at
// (319, 239), and 3840 x 2160 gives min(6, 4) = 4, a 2560 x 1920 picture at (640, 120).
TEST_P(Letterbox, LargestWholeScaleCentred) {
    EXPECT_EQ(LetterboxedArea(GetParam().window, kPicture), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, Letterbox,
    testing::Values(LetterboxCase{{640, 480}, {0, 0, 640, 480, 1}},
                    LetterboxCase{{1000, 700}, {180, 110, 640, 480, 1}},
                    LetterboxCase{{1279, 959}, {319, 239, 640, 480, 1}},
                    LetterboxCase{{1280, 960}, {0, 0, 1280, 960, 2}},
                    LetterboxCase{{1400, 1000}, {60, 20, 1280, 960, 2}},
                    LetterboxCase{{1920, 1080}, {320, 60, 1280, 960, 2}},
                    LetterboxCase{{3840, 2160}, {640, 120, 2560, 1920, 4}},
                    // Narrower than the picture: drawn once, overhanging both sides.
                    LetterboxCase{{600, 500}, {-20, 10, 640, 480, 1}}));

TEST(WindowPointToPicture, EveryWindowPixelOfAScaledPixelMapsToIt) {
    // Doubled at (60, 20). A window pixel maps to (wx - 60) / 2 rounded down, so 59 gives -1
    // rather than 0, 1339 gives 639, and 1340 gives 640, one past the picture.
    PictureArea area = LetterboxedArea({1400, 1000}, kPicture);
    struct {
        int windowX, windowY, x, y;
    } cases[] = {
        {60, 20, 0, 0},        {61, 21, 0, 0},        {62, 22, 1, 1},   {59, 19, -1, -1},
        {1339, 979, 639, 479}, {1340, 980, 640, 480}, {0, 0, -30, -10}, {700, 500, 320, 240},
    };
    for (const auto& c : cases) {
        int x = 0, y = 0;
        WindowPointToPicture(area, c.windowX, c.windowY, &x, &y);
        EXPECT_EQ(x, c.x) << c.windowX;
        EXPECT_EQ(y, c.y) << c.windowY;
    }
}

// what names the case in failures, requestedScale 0 means no request, and reduced says whether a
// request had to be lowered.
struct FirstSizeCase {
    const char* what;
    WindowSize usable;
    int requestedScale;
    std::optional<WindowSize> remembered;
    WindowSize expected;
    bool reduced;
};

class FirstWindow : public testing::TestWithParam<FirstSizeCase> {};

TEST_P(FirstWindow, Size) {
    const FirstSizeCase& c = GetParam();
    // Starts opposite to the expected value, so the check passes only if FirstWindowSize writes
    // it.
    bool reduced = !c.reduced;
    EXPECT_EQ(FirstWindowSize(kPicture, c.usable, c.requestedScale, c.remembered, &reduced),
              c.expected)
        << c.what;
    EXPECT_EQ(reduced, c.reduced) << c.what;
}

// With no request, full HD gives 1080 / 480 = 2, a 1280 x 960 window, and the laptop gives 1; 4K
// gives 4, yet 2560 x 1440 gets 2, not 3. A request of 3 is granted on 1920 x 1440 and lowered to
// 2, with reduced set, on 1920 x 1080. A remembered size is clamped between the picture and the
// desktop, and any request overrides it.
INSTANTIATE_TEST_SUITE_P(
    Desktops, FirstWindow,
    testing::Values(
        FirstSizeCase{"full HD", {1920, 1080}, 0, std::nullopt, {1280, 960}, false},
        FirstSizeCase{"full HD less a panel", {1920, 1040}, 0, std::nullopt, {1280, 960}, false},
        FirstSizeCase{"laptop", {1366, 768}, 0, std::nullopt, {640, 480}, false},
        FirstSizeCase{"1440p", {2560, 1440}, 0, std::nullopt, {1280, 960}, false},
        FirstSizeCase{"4K", {3840, 2160}, 0, std::nullopt, {2560, 1920}, false},
        FirstSizeCase{"smaller than the picture", {800, 400}, 0, std::nullopt, {640, 480}, false},
        FirstSizeCase{"unknown desktop", {0, 0}, 0, std::nullopt, {640, 480}, false},
        FirstSizeCase{"--scale 1 on 4K", {3840, 2160}, 1, std::nullopt, {640, 480}, false},
        FirstSizeCase{"--scale 3 fits", {1920, 1440}, 3, std::nullopt, {1920, 1440}, false},
        FirstSizeCase{"--scale 3 too big", {1920, 1080}, 3, std::nullopt, {1280, 960}, true},
        FirstSizeCase{"--scale 2 tiny desktop", {800, 600}, 2, std::nullopt, {640, 480}, true},
        FirstSizeCase{
            "--scale beats memory", {1920, 1080}, 1, WindowSize{1000, 700}, {640, 480}, false},
        FirstSizeCase{"remembered", {1920, 1080}, 0, WindowSize{1000, 700}, {1000, 700}, false},
        FirstSizeCase{"remembered larger than the desktop",
                      {1920, 1080},
                      0,
                      WindowSize{4000, 3000},
                      {1920, 1080},
                      false},
        FirstSizeCase{"remembered smaller than the picture",
                      {1920, 1080},
                      0,
                      WindowSize{100, 50},
                      {640, 480},
                      false}));

// The real SDL window on the dummy driver.
class WindowScalingTest : public testing::Test {
protected:
    // Runs once per suite. It makes a folder named by the process id and points data, config and
    // resources there before the filesystem data is read and the Linux platform installed.
    static void SetUpTestSuite() {
        base = std::filesystem::temp_directory_path() /
               ("saltreach-window-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(base / "resources");
        setenv("XDG_DATA_HOME", (base / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (base / "config").c_str(), 1);
        setenv("SALTREACH_DATA_DIR", (base / "resources").c_str(), 1);
        LinuxInitializeStaticFilesystemData();
        InstallLinuxPlatform();
    }
    // Removes the folder together with every settings file the tests wrote in it.
    static void TearDownTestSuite() { std::filesystem::remove_all(base); }

    // Video is started for each test. The settings path gets a fresh counter-numbered file, so a
    // size remembered by one test never reaches the next.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(LinuxStartVideo(&error)) << error;
        LinuxSetSplashDurations(0, 0);
        // A settings file of this test's own, restored afterwards for the other tests.
        previousSettings = SettingsStore::Shared().GetPath();
        SettingsStore::Shared().SetPath(
            (base / ("settings-" + std::to_string(++counter))).string());
        SetRequestedWindowScale(0);
    }
    // Restores the shared settings path and clears any requested scale for the tests that follow.
    void TearDown() override {
        if (window)
            LinuxDestroyWindow(window);
        SettingsStore::Shared().SetPath(previousSettings);
        SetRequestedWindowScale(0);
    }

    void Open() {
        // Asks for 640 x 480, but a remembered size or a requested scale changes the size given,
        // as the last two tests show.
        window = LinuxCreateWindow(nullptr, "Scaling", 640, 480);
        ASSERT_NE(window, nullptr);
    }
    // The opaque window handle is a LinuxWindow, and its SDL window is what the SDL calls need.
    SDL_Window* Sdl() { return static_cast<LinuxWindow*>(window)->sdlWindow; }
    LinuxWindow* Window() { return static_cast<LinuxWindow*>(window); }

    void ResizeTo(int width, int height) {
        // Pumping events lets the resize be processed before the size is read back; the asserts
        // check the dummy driver gave exactly what was asked.
        SDL_SetWindowSize(Sdl(), width, height);
        SDL_PumpEvents();
        int w = 0, h = 0;
        SDL_GetWindowSize(Sdl(), &w, &h);
        ASSERT_EQ(w, width);
        ASSERT_EQ(h, height);
    }

    // A picture whose every pixel tells its own position.
    static std::vector<unsigned> Pattern() {
        // Red holds x's low byte and green y's low byte; blue holds x's high bits shifted left by
        // 4, y's high bit and 0x80. So (600, 300) gives 0xFF582CA1, and the 0x80 makes every
        // picture pixel differ from a black border.
        std::vector<unsigned> pixels(640 * 480);
        for (unsigned y = 0; y < 480; ++y)
            for (unsigned x = 0; x < 640; ++x)
                pixels[y * 640 + x] = 0xFF000000u | (x & 0xFF) << 16 | (y & 0xFF) << 8 |
                                      ((x >> 8) << 4 | (y >> 8) | 0x80);
        return pixels;
    }

    // The whole window's pixels as presented (0x00RRGGBB), borders included.
    std::vector<uint32_t> ReadWindow(int width, int height) {
        std::vector<uint32_t> pixels;
        int w = 0, h = 0;
        EXPECT_TRUE(LinuxReadWindowPixels(window, &pixels, &w, &h)) << SDL_GetError();
        EXPECT_EQ(w, width);
        EXPECT_EQ(h, height);
        // Only colour is compared, and anything past width x height is dropped.
        for (uint32_t& p : pixels) p &= 0x00FFFFFFu;
        pixels.resize(size_t(width) * height);
        return pixels;
    }

    // Where a mouse event at window pixel (x, y) lies in the picture, as the event pump maps
    // it.
    SDL_Point ClickAt(int x, int y) {
        // The same mapping the event pump applies to mouse events.
        MapWindowPointToPicture(Window(), &x, &y);
        return SDL_Point{x, y};
    }

    void ExpectScaledPicture(int windowWidth, int windowHeight) {
        // Every window pixel is traced back through WindowPointToPicture, and those landing
        // outside the picture must show black border.
        PictureArea area = LetterboxedArea({windowWidth, windowHeight}, kPicture);
        std::vector<unsigned> picture = Pattern();
        LinuxCopyBitsToScreen(window, picture.data(), 640, 480, true);
        std::vector<uint32_t> shown = ReadWindow(windowWidth, windowHeight);
        int wrong = 0;
        // Reporting stops after five wrong pixels.
        for (int y = 0; y < windowHeight && wrong < 5; ++y) {
            for (int x = 0; x < windowWidth && wrong < 5; ++x) {
                int px = 0, py = 0;
                WindowPointToPicture(area, x, y, &px, &py);
                bool inside = px >= 0 && py >= 0 && px < 640 && py < 480;
                uint32_t expected = inside ? (picture[py * 640 + px] & 0x00FFFFFFu) : 0u;
                if (shown[size_t(y) * windowWidth + x] != expected) {
                    ++wrong;
                    ADD_FAILURE() << "window pixel " << x << "," << y << " shows " << std::hex
                                  << shown[size_t(y) * windowWidth + x] << ", expected "
                                  << expected;
                }
            }
        }
    }

    // Static, so every test in the suite shares one folder and numbers its settings files from one
    // counter.
    static inline std::filesystem::path base;
    static inline int counter = 0;
    std::string previousSettings;
    void* window = nullptr;
};

// The dummy desktop of 1024 x 768 holds the picture only at scale 1, so the window opens at 640 x
// 480 and cannot be made smaller.
TEST_F(WindowScalingTest, OpensResizableAtThePictureSizeOnASmallDesktop) {
    Open();
    int w = 0, h = 0;
    SDL_GetWindowSize(Sdl(), &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    EXPECT_TRUE(SDL_GetWindowFlags(Sdl()) & SDL_WINDOW_RESIZABLE);
    SDL_GetWindowMinimumSize(Sdl(), &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
}

TEST_F(WindowScalingTest, ResizeDrawsAtTheLargestWholeScaleWithBorders) {
    Open();
    struct {
        int width, height;
        int scale;
    } sizes[] = {{1000, 700, 1}, {1400, 1000, 2}, {1280, 960, 2}, {1920, 1440, 3}, {700, 500, 1}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        ResizeTo(size.width, size.height);
        EXPECT_EQ(SurfacePictureArea(Window()).scale, size.scale);
        ExpectScaledPicture(size.width, size.height);
    }
}

TEST_F(WindowScalingTest, ReadingThePresentedPictureUndoesScaleAndBorders) {
    Open();
    const std::vector<unsigned> picture = Pattern();
    for (const WindowSize size :
         {WindowSize{640, 480}, WindowSize{1000, 700}, WindowSize{1400, 1000}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        ResizeTo(size.width, size.height);
        LinuxCopyBitsToScreen(window, picture.data(), 640, 480, true);
        std::vector<uint32_t> presented;
        // The read-back is the 640 x 480 picture whatever the window size, in 0xAABBGGRR order.
        // The pattern pixel 0xFF582CA1 at (600, 300) reads 0xFFA12C58.
        ASSERT_TRUE(LinuxReadPresentedPixels(window, &presented));
        ASSERT_EQ(presented.size(), picture.size());
        int wrong = 0;
        for (size_t i = 0; i < picture.size() && wrong < 5; ++i) {
            const uint32_t p = picture[i];  // 0x00RRGGBB; the read-back is 0xAABBGGRR
            const uint32_t expected =
                0xFF000000u | (p & 0xFFu) << 16 | (p & 0xFF00u) | (p >> 16 & 0xFFu);
            if (presented[i] != expected) {
                ++wrong;
                ADD_FAILURE() << "picture pixel " << i % 640 << "," << i / 640 << " reads "
                              << std::hex << presented[i] << ", expected " << expected;
            }
        }
    }
}

TEST_F(WindowScalingTest, ClickOnAScaledSquareLandsOnThatSquare) {
    Open();
    ResizeTo(1400, 1000);
    // Doubled at (60, 20), so picture x lies at window 60 + 2x.
    PictureArea area = LetterboxedArea({1400, 1000}, kPicture);
    // A 40 x 40 square of the picture at (300, 200), shown 80 x 80 in the window.
    const int left = 300, top = 200, side = 40;
    auto windowX = [&](int x) { return area.x + x * area.scale; };
    auto windowY = [&](int y) { return area.y + y * area.scale; };
    SDL_Point centre = ClickAt(windowX(left + side / 2), windowY(top + side / 2));
    EXPECT_EQ(centre.x, left + side / 2);
    EXPECT_EQ(centre.y, top + side / 2);
    // Its first and last window pixels map into it; one pixel further lies outside.
    SDL_Point first = ClickAt(windowX(left), windowY(top));
    EXPECT_EQ(first.x, left);
    EXPECT_EQ(first.y, top);
    // Window x 60 + 680 - 1 = 739 maps to (739 - 60) / 2 = 339 rounded down, the square's last
    // column.
    SDL_Point last = ClickAt(windowX(left + side) - 1, windowY(top + side) - 1);
    EXPECT_EQ(last.x, left + side - 1);
    EXPECT_EQ(last.y, top + side - 1);
    SDL_Point beyond = ClickAt(windowX(left + side), windowY(top + side));
    EXPECT_EQ(beyond.x, left + side);
    EXPECT_EQ(beyond.y, top + side);
}

TEST_F(WindowScalingTest, RememberedSizeIsRestoredOnTheNextStart) {
    Open();
    ResizeTo(1000, 700);
    LinuxDestroyWindow(window);
    window = nullptr;
    // After the window is destroyed, Save writes this test's settings file, and Load reads it back
    // as a later run would; the size kept must be the 1000 x 700 set by the resize.
    ASSERT_TRUE(SettingsStore::Shared().Save());

    // The next run reads the file anew.
    SettingsStore::Shared().Load();
    std::optional<WindowSize> kept = ReadRememberedWindowSize();
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(*kept, (WindowSize{1000, 700}));
    Open();
    int w = 0, h = 0;
    SDL_GetWindowSize(Sdl(), &w, &h);
    EXPECT_EQ(w, 1000);
    EXPECT_EQ(h, 700);
}

TEST_F(WindowScalingTest, RequestedScaleSetsOnlyTheFirstWindow) {
    SDL_DisplayMode desktop;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    SetRequestedWindowScale(2);
    Open();
    int w = 0, h = 0;
    SDL_GetWindowSize(Sdl(), &w, &h);
    // The dummy desktop holds 640 x 480 once only: the request is reduced to fit.
    int fits = std::min(desktop.w / 640, desktop.h / 480);
    EXPECT_EQ(w, 640 * std::min(2, fits));
    // The request is used up by the first window and reads 0 afterwards.
    EXPECT_EQ(RequestedWindowScale(), 0);
}

}  // namespace
}  // namespace Vela
