// A demo screen of the framework's controls, drawn by the real platform layer under the
// dummy video driver: a dialog with two buttons, a slider, a check box and a text field,
// using the game's own frame and control images. The picture is written to
// widgets-demo.png in the directory the test starts in, for a look by eye.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "base/FileSystem.h"
#include "framework/app/VelaApp.h"
#include "framework/port/Platform.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/Slider.h"
#include "framework/widgets/WidgetManager.h"
#include "graphics/DDImage.h"
#include "graphics/DDInterface.h"
#include "graphics/Graphics.h"
#include "platform/Screenshot.h"
#include "platform/Splash.h"
#include "support/TempFolder.h"

namespace Vela {
namespace {

class DemoListener : public CheckboxListener, public SliderListener, public EditListener {
public:
    void SliderVal(int, double) override {}
};

// A plain backdrop so the dialog's soft edges show against something.
class Backdrop : public Widget {
public:
    void Draw(Graphics* g) override {
        g->SetColor(Color(20, 70, 100));
        g->FillRect(0, 0, width, height);
    }
};

class WidgetDemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        static TempFolder folder("saltreach-widget-demo-");
        const std::filesystem::path& dir = folder.Path();
        setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        LinuxInitializeStaticFilesystemData();
        LinuxSetSplashDurations(0, 0);
        // Init moves into the user's application directory; the picture goes where the
        // test was started.
        picturePath = (std::filesystem::current_path() / "widgets-demo.png").string();
        app = std::make_unique<VelaApp>();
        app->Init();
        ASSERT_NE(app->window, nullptr);
    }
    void TearDown() override {
        void* window = app->window;
        app.reset();
        LinuxDestroyWindow(window);
    }

    std::unique_ptr<DDImage> Load(const char* name) {
        std::unique_ptr<DDImage> image(
            app->GetImage(std::string(SALTREACH_SOURCE_RESOURCES) + "images/" + name));
        EXPECT_NE(image, nullptr) << name;
        return image;
    }

    std::unique_ptr<VelaApp> app;
    std::string picturePath;
};

TEST_F(WidgetDemoTest, DrawsADialogWithItsControls) {
    auto frame = Load("dialog");
    auto buttonBox = Load("dbuttonblack");
    auto track = Load("slidertrack");
    auto thumb = Load("sliderthumb");
    auto unchecked = Load("unchecked");
    auto checked = Load("checked");
    ASSERT_TRUE(frame && buttonBox && track && thumb && unchecked && checked);

    DemoListener listener;
    Backdrop backdrop;
    backdrop.Resize(0, 0, 640, 480);
    Dialog dialog(frame.get(), buttonBox.get(), 1, true, "OPTIONS",
                  "Drag the slider, tick the box, type a name.", "", 2);
    dialog.Resize(120, 80, 400, 300);
    Slider slider(track.get(), thumb.get(), 2, &listener);
    slider.Resize(180, 200, 200, 32);
    slider.SetValue(0.6);
    Checkbox box(unchecked.get(), checked.get(), 3, &listener);
    box.Resize(400, 206, 20, 20);
    box.SetChecked(true);
    EditWidget edit(4, &listener);
    edit.Resize(180, 250, 240, 24);

    WidgetManager* wm = app->widgetManager;
    wm->AddWidget(&backdrop);
    wm->AddWidget(&dialog);
    for (Widget* w : std::initializer_list<Widget*>{&slider, &box, &edit}) wm->AddWidget(w);
    wm->SetFocus(&edit);
    for (char c : std::string("Anne Bonny")) wm->KeyChar(c);

    wm->MarkAllDirty();
    ASSERT_TRUE(wm->DrawScreen());
    DDImage* screen = app->ddInterface->GetScreenImage();
    ASSERT_TRUE(WriteImagePNG(screen, picturePath));

    // Spot checks: the backdrop outside, the frame drawn over it, a white text field.
    const uint32_t* px = screen->GetBits();
    auto at = [&](int x, int y) { return px[y * 640 + x] & 0xFFFFFF; };
    EXPECT_EQ(at(5, 5), Color(20, 70, 100).ToInt() & 0xFFFFFF);
    EXPECT_NE(at(300, 150), at(5, 5));
    EXPECT_GE(at(182, 262) & 0xFF, 250u);
    EXPECT_EQ(edit.text, "Anne Bonny");

    for (Widget* w : std::initializer_list<Widget*>{&edit, &box, &slider, &dialog, &backdrop})
        wm->RemoveWidget(w);
}

}  // namespace
}  // namespace Vela
