// The application's desktop side: windows and screen modes, activation, input entry
// points, cursor, clipboard, browser and the operations this platform lacks.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/port/Platform.h"
#include "framework/widgets/CursorWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "graphics/DDImage.h"
#include "graphics/DDInterface.h"
#include "graphics/Graphics.h"
#include "graphics/ImageLib.h"
#include "graphics/MemoryImage.h"
#include "platform/null/NullPlatform.h"
#include "support/RecordingWidget.h"
#include "support/TempFolder.h"
#include "support/TestApp.h"

namespace Vela {
namespace {

class VelaAppWindowTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app = std::make_unique<TestApp>();
        app->title = "Saltreach 1.0";
        app->widgetManager = new WidgetManager(app.get());
        app->widgetManager->Resize(640, 480);
    }
    void TearDown() override {
        app.reset();
        AppTest::TearDown();
    }
    NullPlatform& Fake() { return NullPlatform::Get(); }

    std::unique_ptr<TestApp> app;
};

TEST_F(VelaAppWindowTest, MakeWindowOpensAWindowAndTheScreenImage) {
    app->MakeWindow();
    EXPECT_EQ(Fake().calls, (std::vector<std::string>{"CreateWindow Saltreach 1.0 640x480"}));
    EXPECT_NE(app->window, nullptr);
    ASSERT_NE(app->ddInterface, nullptr);
    EXPECT_EQ(app->widgetManager->screenImage, app->ddInterface->GetScreenImage());
    EXPECT_NE(app->widgetManager->screenImage, nullptr);
}

TEST_F(VelaAppWindowTest, FullScreenFallsBackToAWindow) {
    app->isWindowed = false;
    app->MakeWindow();
    EXPECT_EQ(Fake().CountCalls("CreateFullscreenWindow 640x480"), 1);
    EXPECT_FALSE(app->isWindowed);

    Fake().fullscreenAvailable = false;
    Fake().calls.clear();
    app->isWindowed = false;
    app->MakeWindow();
    EXPECT_EQ(Fake().calls,
              (std::vector<std::string>{"DestroyWindow", "CreateFullscreenWindow 640x480",
                                        "CreateWindow Saltreach 1.0 640x480"}));
    EXPECT_TRUE(app->isWindowed);
    EXPECT_EQ(Fake().windowsAlive, 1);
}

TEST_F(VelaAppWindowTest, SwitchScreenModeMakesTheNewWindowFirst) {
    app->MakeWindow();
    Fake().calls.clear();
    app->SwitchScreenMode(true);
    EXPECT_TRUE(Fake().calls.empty()) << "already windowed";

    Fake().AdvanceTicks(5000);
    app->SwitchScreenMode(false);
    EXPECT_EQ(Fake().calls,
              (std::vector<std::string>{"CreateFullscreenWindow 640x480", "DestroyWindow"}));
    EXPECT_FALSE(app->isWindowed);
    EXPECT_EQ(app->ddInterface->window, app->window);
    EXPECT_EQ(app->lastUpdateTime, static_cast<int>(Fake().Ticks()))
        << "no catch-up after a switch";

    Fake().fullscreenAvailable = false;
    app->SwitchScreenMode(true);
    app->SwitchScreenMode(false);
    EXPECT_TRUE(app->isWindowed) << "a failing full-screen request stays windowed";
    EXPECT_EQ(Fake().windowsAlive, 1);
}

// With no platform to ask (headless) no window can be had: the application draws on without
// one, and a screen-mode switch that cannot make a new window keeps the one there is.
TEST_F(VelaAppWindowTest, WithoutAWindowToBeHadTheApplicationRunsOn) {
    PlatformPort* port = InstalledPlatform();
    InstallPlatform(nullptr);
    app->MakeWindow();
    EXPECT_EQ(app->window, nullptr);
    std::vector<std::string> log;
    RecordingWidget widget("w", &log, 0, 0, 10, 10);
    app->widgetManager->AddWidget(&widget);
    app->DrawDirtyStuff();
    EXPECT_EQ(log, std::vector<std::string>{"w Draw"});
    app->SwitchScreenMode(false);
    EXPECT_EQ(app->window, nullptr);
    app->widgetManager->RemoveWidget(&widget);

    InstallPlatform(port);
    app->isWindowed = true;
    app->MakeWindow();
    void* window = app->window;
    ASSERT_NE(window, nullptr);
    InstallPlatform(nullptr);
    app->SwitchScreenMode(false);
    InstallPlatform(port);
    EXPECT_EQ(app->window, window) << "kept";
    EXPECT_TRUE(app->isWindowed);
    EXPECT_EQ(Fake().windowsAlive, 1);
}

TEST_F(VelaAppWindowTest, InputEntryPointsReachTheWidgetUnderTheMouse) {
    std::vector<std::string> log;
    RecordingWidget widget("w", &log, 100, 100, 50, 50);
    widget.wantsFocus = true;
    app->widgetManager->AddWidget(&widget);
    EXPECT_TRUE(app->MouseMove(110, 120));
    EXPECT_TRUE(app->LeftButtondown(110, 120));
    EXPECT_TRUE(app->LeftButtonup(111, 121));
    EXPECT_TRUE(app->RightButtondown(112, 122));
    EXPECT_TRUE(app->RightButtonup(112, 122));
    EXPECT_TRUE(app->MouseDrag(113, 123));
    EXPECT_TRUE(app->KeyDown(13));
    EXPECT_TRUE(app->KeyUp(13));
    EXPECT_TRUE(app->Character(0xE9));
    const std::vector<std::string> expected = {
        "w MouseEnter",    "w MouseMove 10,20",    "w GotFocus",        "w MouseDown 10,20 1",
        "w MouseUp 11,21", "w MouseMove 11,21",    "w MouseMove 12,22", "w LostFocus",
        "w GotFocus",      "w MouseDown 12,22 -1", "w MouseUp 12,22",
        "w MouseLeave",  // a drag with nothing captured leaves the hover
        "w KeyDown 13",    "w KeyUp 13",           "w KeyChar -23",
    };
    EXPECT_EQ(log, expected);
    app->widgetManager->RemoveWidget(&widget);
}

TEST_F(VelaAppWindowTest, InputBeforeInitIsIgnored) {
    TestApp bare;
    EXPECT_FALSE(bare.LeftButtondown(1, 1));
    EXPECT_FALSE(bare.KeyDown(65));
    EXPECT_FALSE(bare.Character(65));
}

TEST_F(VelaAppWindowTest, DeactivationDuringShutdownKeepsTheFocus) {
    std::vector<std::string> log;
    RecordingWidget widget("w", &log, 0, 0, 10, 10);
    app->widgetManager->AddWidget(&widget);
    app->widgetManager->SetFocus(&widget);
    app->DeactivateEvent();
    EXPECT_FALSE(app->active);
    EXPECT_FALSE(widget.hasFocus);
    app->ActivateEvent();
    EXPECT_TRUE(widget.hasFocus);
    app->Shutdown();
    app->DeactivateEvent();
    EXPECT_TRUE(widget.hasFocus);
    app->widgetManager->RemoveWidget(&widget);
}

TEST_F(VelaAppWindowTest, ActivationRepaintsAFullScreen) {
    std::vector<std::string> log;
    RecordingWidget widget("w", &log, 0, 0, 10, 10);
    app->widgetManager->AddWidget(&widget);
    widget.dirty = false;
    app->ActivateEvent();
    EXPECT_FALSE(widget.dirty);
    app->isWindowed = false;
    app->ActivateEvent();
    EXPECT_TRUE(widget.dirty);
    app->widgetManager->RemoveWidget(&widget);
}

TEST_F(VelaAppWindowTest, OpenURLWhilePendingDoesNotOpenAgain) {
    app->MakeWindow();
    app->isWindowed = false;
    EXPECT_TRUE(app->OpenURL("https://example.org/a", false));
    EXPECT_TRUE(app->isWindowed) << "the browser must be visible";
    EXPECT_TRUE(app->OpenURL("https://example.org/a", false));
    EXPECT_EQ(Fake().openedURLs.size(), 1u);
    EXPECT_TRUE(app->openingURL);
    app->ActivateEvent();
    EXPECT_FALSE(app->openingURL);
    EXPECT_FALSE(app->shutdown);
}

TEST_F(VelaAppWindowTest, AFailedURLClearsThePendingState) {
    Fake().openURLResult = false;
    EXPECT_FALSE(app->OpenURL("https://example.org/b", true));
    EXPECT_FALSE(app->openingURL);
    app->ActivateEvent();
    EXPECT_FALSE(app->shutdown);
}

TEST_F(VelaAppWindowTest, ComingBackFromTheBrowserCanShutDown) {
    EXPECT_TRUE(app->OpenURL("https://example.org/c", true));
    EXPECT_FALSE(app->shutdown);
    app->ActivateEvent();
    EXPECT_TRUE(app->shutdown);
    EXPECT_TRUE(app->noAdOnExit);
}

TEST_F(VelaAppWindowTest, CursorNumbersOutsideTheTableChangeNothing) {
    MemoryImage image(app.get());
    image.Create(16, 16);
    app->SetCursorImage(4, &image);
    app->SetCursorImage(-1, &image);
    for (Image* cursor : app->cursorImages) EXPECT_EQ(cursor, nullptr);
    EXPECT_TRUE(Fake().calls.empty());
    app->SetCursorImage(2, &image);
    EXPECT_EQ(app->cursorImages[2], &image);
}

TEST_F(VelaAppWindowTest, CustomCursorsHideTheSystemCursor) {
    MemoryImage hand(app.get());
    hand.Create(20, 10);
    app->SetCursorImage(1, &hand);
    app->SetCursor(1);
    EXPECT_EQ(Fake().systemCursor, 1u);
    EXPECT_FALSE(Fake().cursorHidden);
    EXPECT_FALSE(app->widgetManager->cursorActive);

    app->widgetManager->MouseMove(100, 100);
    app->EnableCustomCursors(true);
    EXPECT_TRUE(Fake().cursorHidden);
    EXPECT_TRUE(app->widgetManager->cursorActive);
    EXPECT_EQ(app->widgetManager->cursorWidget->image, &hand);
    EXPECT_EQ(app->widgetManager->cursorWidget->x, 90) << "the hot spot lies under the mouse";
    EXPECT_EQ(app->widgetManager->cursorWidget->y, 95);

    app->SetCursor(3);  // no image for the text cursor
    EXPECT_FALSE(app->widgetManager->cursorActive);
    app->SetCursor(7);
    EXPECT_EQ(app->GetCursor(), 7);
    app->EnableCustomCursors(false);
    EXPECT_FALSE(Fake().cursorHidden);
    EXPECT_EQ(Fake().systemCursor, 7u);
}

TEST_F(VelaAppWindowTest, ClipboardRoundTrip) {
    app->CopyToClipboard("Anne Bonny");
    EXPECT_EQ(app->GetClipboard(), "Anne Bonny");
}

TEST_F(VelaAppWindowTest, MissingOperationsAreReported) {
    app->LeftDoubleClick();
    app->RightDoubleClick();
    app->Timer();
    app->SEHOccured();
    EXPECT_EQ(app->GetGameSEHInfo(), "");
    EXPECT_EQ(app->GetProductVersion("x"), "");
    app->ProcessDeferredMessages();
    EXPECT_EQ(Fake().unimplementedCount, 6);
    EXPECT_EQ(Fake().CountCalls("Unimplemented void VelaApp::LeftDoubleClick()"), 1);
}

// After the display changes, every image rebuilds its display-format copy in the new
// channel masks at its next use (on its own thread; the call only marks it).
TEST_F(VelaAppWindowTest, DeleteNativeImageDataReachesEveryImage) {
    MemoryImage image(app.get());
    EXPECT_EQ(app->memoryImageSet.count(&image), 1u);
    const uint32_t red = 0xFF0000FF;
    image.SetBits(&red, 1, 1);
    // Where the red channel landed in the display-format pixel.
    auto redAt = [&image](uint32_t redMask, uint32_t blueMask) {
        return image.GetNativeAlphaData(32, redMask, 0xFF00, blueMask)[0] & 0xFFFFFF & ~0xFFu;
    };
    EXPECT_NE(redAt(0xFF0000, 0xFF), 0u);
    ASSERT_NE(image.GetRLAdditiveData(32, 0xFF0000, 0xFF00, 0xFF), nullptr);

    app->DeleteNativeImageData();
    EXPECT_NE(image.nativeAlphaData, nullptr);  // untouched until its owner uses it
    EXPECT_EQ(redAt(0xFF, 0xFF0000), 0u);       // rebuilt: red is in the low byte now
    EXPECT_EQ(redAt(0xFF0000, 0xFF), 0u);       // and kept until the next change
}

// Precaching builds what the screen's blends read, so the first draw builds nothing; it
// does nothing for a missing image or before there is a screen.
TEST_F(VelaAppWindowTest, PrecachingBuildsTheDrawingDataAheadOfTheFirstDraw) {
    app->PrecacheAlpha(nullptr);
    app->PrecacheAdditive(nullptr);
    MemoryImage early(app.get());
    early.SetBits(std::vector<uint32_t>{0x800000FF, 0xFF00FF00}.data(), 2, 1);
    app->PrecacheAdditive(&early);
    EXPECT_EQ(early.rlAdditiveData, nullptr);

    app->MakeWindow();
    MemoryImage soft(app.get()), glow(app.get());
    soft.SetBits(std::vector<uint32_t>{0x800000FF, 0xFF00FF00, 0x00000000}.data(), 3, 1);
    glow.SetBits(std::vector<uint32_t>{0xFF000040, 0xFF000000}.data(), 2, 1);
    app->PrecacheAlpha(&soft);
    app->PrecacheAdditive(&glow);
    ASSERT_NE(soft.rlAlphaData, nullptr);
    ASSERT_NE(soft.nativeAlphaData, nullptr);
    ASSERT_NE(glow.rlAdditiveData, nullptr);
    const uint8_t* runs = soft.rlAlphaData.get();
    const uint8_t* additiveRuns = glow.rlAdditiveData.get();
    Graphics g(app->widgetManager->screenImage);
    g.DrawImage(&soft, 0, 0);
    g.SetDrawMode(1);
    g.DrawImage(&glow, 0, 0);
    EXPECT_EQ(soft.rlAlphaData.get(), runs);
    EXPECT_EQ(glow.rlAdditiveData.get(), additiveRuns);
    EXPECT_EQ(std::vector<uint8_t>(runs, runs + 3), (std::vector<uint8_t>{1, 1, 1}));
    EXPECT_EQ(std::vector<uint8_t>(additiveRuns, additiveRuns + 2), (std::vector<uint8_t>{1, 1}));
}

// A soft-edged picture read from a file is held in one form once the screen has its drawing
// data: the file keeps the pixels. It draws the same as before, its pixels come back
// exactly when asked for (and are then kept), and a copy has them.
TEST_F(VelaAppWindowTest, PicturesFromFilesAreHeldOnceTheirDrawingDataExist) {
    const std::string path = SALTREACH_TEST_DIR "../resources/images/crosshair.png";
    std::unique_ptr<ImageLib::Image> file(ImageLib::GetImage(path));
    ASSERT_NE(file, nullptr);
    const size_t count = size_t(file->GetWidth()) * file->GetHeight();
    const std::vector<uint32_t> pixels(file->GetBits(), file->GetBits() + count);
    app->MakeWindow();
    std::unique_ptr<DDImage> picture(app->GetImage(path));
    ASSERT_NE(picture, nullptr);
    MemoryImage kept(app.get());  // the same pixels, not from a file: never released
    kept.SetBits(pixels.data(), file->GetWidth(), file->GetHeight());

    app->PrecacheAlpha(picture.get());
    app->PrecacheAlpha(&kept);
    EXPECT_TRUE(picture->PixelsInFileOnly());
    EXPECT_EQ(picture->bits, nullptr);
    EXPECT_NE(kept.bits, nullptr);

    // Drawn over the same background, with and without a colour, both give the same screen.
    Graphics g(app->widgetManager->screenImage);
    auto drawn = [&](Image* image) {
        g.SetColor(Color(40, 90, 140));
        g.FillRect(0, 0, 100, 40);
        g.DrawImage(image, 0, 0);
        g.SetColorizeImages(true);
        g.SetColor(Color(255, 128, 0, 160));
        g.DrawImage(image, 40, 0);
        g.SetColorizeImages(false);
        app->widgetManager->screenImage->CommitBits();
        const uint32_t* screen = app->widgetManager->screenImage->GetBits();
        return std::vector<uint32_t>(screen, screen + 640 * 40);
    };
    EXPECT_EQ(drawn(picture.get()), drawn(&kept));
    EXPECT_EQ(picture->bits, nullptr) << "drawing reads the drawing data only";

    MemoryImage copy(*picture);
    ASSERT_NE(copy.bits, nullptr);
    EXPECT_EQ(std::vector<uint32_t>(copy.bits.get(), copy.bits.get() + count), pixels);
    ASSERT_NE(picture->bits, nullptr);
    EXPECT_EQ(std::vector<uint32_t>(picture->bits.get(), picture->bits.get() + count), pixels);
    EXPECT_FALSE(picture->ReleasePixelsKeptInFile()) << "wanted once, kept from then on";
}

// Images decoded ahead by a prefetch are the images GetImages would have decoded, a missing
// file among them included; asked for other names, GetImages decodes them itself.
TEST_F(VelaAppWindowTest, PrefetchedImagesAreTheOnesDecodedWhenAskedFor) {
    const std::string images = SALTREACH_TEST_DIR "../resources/images/";
    const std::vector<std::string> names = {images + "crosshair.png", images + "missing.png",
                                            images + "backdrop.png"};
    auto pixelsOf = [](DDImage* image) {
        const uint32_t* bits = image->GetBits();
        return std::vector<uint32_t>(bits, bits + size_t(image->GetWidth()) * image->GetHeight());
    };
    app->MakeWindow();
    std::vector<DDImage*> direct = app->GetImages(names);
    app->PrefetchImages(names);
    std::vector<DDImage*> prefetched = app->GetImages(names);
    app->PrefetchImages({images + "light.png"});
    std::vector<DDImage*> other = app->GetImages({images + "crosshair.png"});

    ASSERT_EQ(prefetched.size(), names.size());
    EXPECT_EQ(prefetched[1], nullptr);
    for (size_t i : {size_t(0), size_t(2)}) {
        ASSERT_NE(prefetched[i], nullptr) << names[i];
        EXPECT_EQ(prefetched[i]->GetWidth(), direct[i]->GetWidth());
        EXPECT_EQ(pixelsOf(prefetched[i]), pixelsOf(direct[i])) << names[i];
    }
    ASSERT_EQ(other.size(), 1u);
    ASSERT_NE(other[0], nullptr);
    EXPECT_EQ(pixelsOf(other[0]), pixelsOf(direct[0]));
    for (auto* list : {&direct, &prefetched, &other})
        for (DDImage* image : *list) delete image;
}

// Only pictures whose pixels are their file's, unchanged, with drawing data, are released;
// one first drawn on the screen is released after that draw.
TEST_F(VelaAppWindowTest, OnlyUnchangedPicturesWithDrawingDataAreReleased) {
    const std::string images = SALTREACH_TEST_DIR "../resources/images/";
    app->MakeWindow();
    std::unique_ptr<DDImage> drawnFirst(app->GetImage(images + "crosshair.png"));
    std::unique_ptr<DDImage> changed(app->GetImage(images + "crosshair.png"));
    std::unique_ptr<DDImage> opaque(app->GetImage(images + "backdrop.png"));
    std::unique_ptr<DDImage> undrawn(app->GetImage(images + "light.png"));
    ASSERT_TRUE(drawnFirst && changed && opaque && undrawn);
    changed->GetBits()[0] ^= 0x01000000;
    changed->BitsChanged();
    for (DDImage* image : {changed.get(), opaque.get()}) {
        app->PrecacheAlpha(image);
        EXPECT_NE(image->GetBits(), nullptr);
        EXPECT_FALSE(image->PixelsInFileOnly()) << image->name;
    }
    EXPECT_FALSE(undrawn->ReleasePixelsKeptInFile()) << "no drawing data yet";

    Graphics g(app->widgetManager->screenImage);
    g.DrawImage(drawnFirst.get(), 0, 0);
    EXPECT_NE(drawnFirst->bits, nullptr);
    app->ReleaseImagePixelsKeptInFiles();
    EXPECT_TRUE(drawnFirst->PixelsInFileOnly());
    EXPECT_FALSE(undrawn->PixelsInFileOnly());

    // One not drawn yet waits in its file (once); its first draw reads it and builds the
    // drawing data, and the pixels then go back to the file.
    EXPECT_FALSE(changed->ReleasePixelsUntilDrawn());
    EXPECT_TRUE(undrawn->ReleasePixelsUntilDrawn());
    EXPECT_EQ(undrawn->bits, nullptr);
    EXPECT_FALSE(undrawn->ReleasePixelsUntilDrawn());
    g.SetDrawMode(1);
    g.DrawImage(undrawn.get(), 0, 0);
    EXPECT_NE(undrawn->rlAdditiveData, nullptr);
    app->ReleaseImagePixelsKeptInFiles();
    EXPECT_TRUE(undrawn->PixelsInFileOnly());
    EXPECT_EQ(undrawn->bits, nullptr);
}

// A file that changed while the program ran cannot give the pixels back: they are rebuilt
// from the screen's copy (alpha exact, colours within a step or two), with a line that says so.
TEST_F(VelaAppWindowTest, ReleasedPixelsWhoseFileChangedAreRebuiltFromTheScreenCopy) {
    ScratchDir folder;
    ASSERT_FALSE(folder.path.empty());
    const std::string images = SALTREACH_TEST_DIR "../resources/images/";
    const std::string path = folder.path + "picture.png";
    std::filesystem::copy_file(images + "crosshair.png", path);
    std::unique_ptr<ImageLib::Image> file(ImageLib::GetImage(path));
    ASSERT_NE(file, nullptr);
    app->MakeWindow();
    std::unique_ptr<DDImage> picture(app->GetImage(path));
    app->PrecacheAlpha(picture.get());
    ASSERT_TRUE(picture->PixelsInFileOnly());
    std::filesystem::copy_file(images + "light.png", path,
                               std::filesystem::copy_options::overwrite_existing);

    testing::internal::CaptureStderr();
    const uint32_t* back = picture->GetBits();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("picture.png changed"),
              std::string::npos);
    const size_t count = size_t(file->GetWidth()) * file->GetHeight();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t was = file->GetBits()[i], a = was >> 24;
        ASSERT_EQ(back[i] >> 24, a) << i;
        for (int shift = 0; shift < 24 && a >= 64; shift += 8)
            EXPECT_NEAR(int(back[i] >> shift & 0xFF), int(was >> shift & 0xFF), 8) << i;
    }
}

}  // namespace
}  // namespace Vela
