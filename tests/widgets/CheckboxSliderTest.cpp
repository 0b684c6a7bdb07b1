// Check boxes and sliders through the widget manager.
#include <gtest/gtest.h>

#include "framework/widgets/Checkbox.h"
#include "framework/widgets/Slider.h"
#include "graphics/Graphics.h"
#include "widgets/WidgetTestSupport.h"

namespace Vela {
namespace {

class Listener : public CheckboxListener, public SliderListener {
public:
    void CheckboxChecked(int id, bool checked) override {
        log.push_back("check " + std::to_string(id) + (checked ? " on" : " off"));
    }
    void SliderVal(int id, double value) override {
        log.push_back("slider " + std::to_string(id));
        values.push_back(value);
    }
    std::vector<std::string> log;
    std::vector<double> values;
};

TEST(CheckboxTest, AnyPressTogglesAndSetCheckedAlwaysReports) {
    WidgetFixture fx;
    Listener listener;
    auto off = SolidImage(20, 20, 0xFF000000);
    auto on = SolidImage(20, 20, 0xFFFFFFFF);
    Checkbox box(off.get(), on.get(), 4, &listener);
    box.Resize(0, 0, 20, 20);
    fx.manager.AddWidget(&box);

    fx.Click(5, 5);
    fx.manager.MouseDown(5, 5, -1);
    fx.manager.MouseUp(5, 5);
    box.SetChecked(true);
    box.SetChecked(true);
    EXPECT_EQ(listener.log,
              (std::vector<std::string>{"check 4 on", "check 4 off", "check 4 on", "check 4 on"}));

    MemoryImage target(nullptr);
    target.Create(20, 20);
    Graphics g(&target);
    box.Draw(&g);
    EXPECT_TRUE(PixelNear(target.GetBits()[0], 0xFFFFFFFFu));
    fx.manager.RemoveWidget(&box);
}

class SliderTest : public ::testing::Test, public WidgetFixture {
protected:
    SliderTest() {
        slider.Resize(100, 100, 120, 20);  // thumb travels 0..100
        manager.AddWidget(&slider);
    }
    ~SliderTest() override { manager.RemoveWidget(&slider); }

    std::unique_ptr<MemoryImage> track = SolidImage(30, 10);
    std::unique_ptr<MemoryImage> thumb = SolidImage(20, 20);
    Listener listener;
    Slider slider{track.get(), thumb.get(), 9, &listener};
};

TEST_F(SliderTest, DragPastEitherEndClampsAndStopsReporting) {
    slider.SetValue(0.5);  // thumb at 50..70
    manager.MouseMove(160, 110);
    manager.MouseDown(160, 110, 1);  // grabbed 10 pixels into the thumb
    ASSERT_TRUE(slider.dragging);
    EXPECT_EQ(slider.relX, 10);

    manager.MouseDrag(185, 110);
    EXPECT_DOUBLE_EQ(slider.value, 0.75);
    manager.MouseDrag(400, 110);
    manager.MouseDrag(500, 110);
    EXPECT_DOUBLE_EQ(slider.value, 1.0);
    manager.MouseDrag(0, 110);
    manager.MouseDrag(-50, 110);
    EXPECT_DOUBLE_EQ(slider.value, 0.0);
    manager.MouseUp(-50, 110);
    EXPECT_FALSE(slider.dragging);
    EXPECT_EQ(listener.values, (std::vector<double>{0.75, 1.0, 0.0}));
}

TEST_F(SliderTest, OnlyAPressOnTheThumbStartsADrag) {
    manager.MouseMove(180, 110);  // track, thumb is at 0..20
    manager.MouseDown(180, 110, 1);
    EXPECT_FALSE(slider.dragging);
    manager.MouseDrag(200, 110);
    EXPECT_TRUE(listener.values.empty());
    manager.MouseUp(200, 110);
}

TEST_F(SliderTest, ThePressCountsFromTheThumbsFirstToItsLastPixel) {
    struct Case {
        double value;
        int x;  // widget coordinates
        bool grabs;
    };
    // Thumb 20 wide; at 0.5 it spans 50..69, at 1.0 it spans 100..119.
    for (Case c : {Case{0.5, 49, false}, Case{0.5, 50, true}, Case{0.5, 69, true},
                   Case{0.5, 70, false}, Case{0.0, 0, true}, Case{0.0, 19, true},
                   Case{0.0, 20, false}, Case{1.0, 99, false}, Case{1.0, 119, true}}) {
        slider.SetValue(c.value);
        manager.MouseMove(100 + c.x, 110);
        manager.MouseDown(100 + c.x, 110, 1);
        EXPECT_EQ(slider.dragging, c.grabs) << c.value << " at " << c.x;
        manager.MouseUp(100 + c.x, 110);
    }
}

TEST_F(SliderTest, SetValueNeitherClampsNorReports) {
    slider.SetValue(1.5);
    EXPECT_DOUBLE_EQ(slider.value, 1.5);
    EXPECT_TRUE(listener.log.empty());
}

TEST_F(SliderTest, DrawsTrackEndsMiddleAndThumb) {
    auto parts = std::make_unique<MemoryImage>(nullptr);
    parts->Create(30, 10);
    uint32_t* bits = parts->GetBits();
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 30; ++x)
            bits[y * 30 + x] = x < 10 ? 0xFF0000FF : x < 20 ? 0xFF00FF00 : 0xFFFF0000;
    }
    parts->BitsChanged();
    auto smallThumb = SolidImage(4, 4, 0xFFFFFFFF);
    Slider s(parts.get(), smallThumb.get(), 1, &listener);
    s.Resize(0, 0, 45, 20);
    MemoryImage target(nullptr);
    target.Create(45, 20);
    Graphics g(&target);
    s.Draw(&g);
    uint32_t* px = target.GetBits();
    EXPECT_TRUE(PixelNear(px[10 * 45 + 5], 0xFF0000FFu));   // left end
    EXPECT_TRUE(PixelNear(px[10 * 45 + 20], 0xFF00FF00u));  // middle
    EXPECT_TRUE(PixelNear(px[10 * 45 + 34], 0xFF00FF00u));  // middle copy cut at the right end
    EXPECT_TRUE(PixelNear(px[10 * 45 + 36], 0xFFFF0000u));  // right end
    EXPECT_TRUE(PixelNear(px[8 * 45 + 1], 0xFFFFFFFFu));    // thumb at (0, 8)
}

}  // namespace
}  // namespace Vela
