// Check boxes and sliders through the widget manager.
#include <gtest/gtest.h>

#include "framework/widgets/Checkbox.h"
#include "framework/widgets/Slider.h"
#include "graphics/Graphics.h"
#include "widgets/WidgetTestSupport.h"

namespace Vela {
namespace {

// SliderVal and SliderSettled values go to separate lists, while log holds every kind of event in
// order, check box events included.
class Listener : public CheckboxListener, public SliderListener {
public:
    void CheckboxChecked(int id, bool checked) override {
        log.push_back("check " + std::to_string(id) + (checked ? " on" : " off"));
    }
    void SliderVal(int id, double value) override {
        log.push_back("slider " + std::to_string(id));
        values.push_back(value);
    }
    void SliderSettled(int id, double value) override {
        log.push_back("settled " + std::to_string(id));
        settled.push_back(value);
    }
    std::vector<double> settled;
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

    // A left click turns the box on and the right press (click count -1) turns it off again, so
    // each kind of press toggles.
    fx.Click(5, 5);
    fx.manager.MouseDown(5, 5, -1);
    fx.manager.MouseUp(5, 5);
    // The box is already checked, yet both calls report "on", so SetChecked reports the state
    // whether or not it changed.
    box.SetChecked(true);
    box.SetChecked(true);
    EXPECT_EQ(listener.log,
              (std::vector<std::string>{"check 4 on", "check 4 off", "check 4 on", "check 4 on"}));

    MemoryImage target(nullptr);
    target.Create(20, 20);
    Graphics g(&target);
    // The box is checked, so the on image is drawn at (0, 0).
    box.Draw(&g);
    EXPECT_TRUE(PixelNear(target.GetBits()[0], 0xFFFFFFFFu));
    fx.manager.RemoveWidget(&box);
}

class SliderTest : public ::testing::Test, public WidgetFixture {
protected:
    SliderTest() {
        // A 120-wide slider with a 20-wide thumb leaves 100 pixels of travel, so the value is the
        // thumb's left edge / 100; widget x 0 is manager x 100.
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
    // Mouse x 160 is widget x 60, which is 10 past the thumb's left edge at 50.
    manager.MouseDown(160, 110, 1);  // grabbed 10 pixels into the thumb
    ASSERT_TRUE(slider.dragging);
    EXPECT_EQ(slider.relX, 10);

    // The thumb's edge is 185 − 100 − 10 = 75, so the value is 0.75.
    manager.MouseDrag(185, 110);
    EXPECT_DOUBLE_EQ(slider.value, 0.75);
    // 400 gives an edge of 290, clamped to 1.0; 500 stays at 1.0 and is not reported again, as
    // values shows.
    manager.MouseDrag(400, 110);
    manager.MouseDrag(500, 110);
    EXPECT_DOUBLE_EQ(slider.value, 1.0);
    // Both 0 and −50 clamp to 0.0, which is reported once.
    manager.MouseDrag(0, 110);
    manager.MouseDrag(-50, 110);
    EXPECT_DOUBLE_EQ(slider.value, 0.0);
    manager.MouseUp(-50, 110);
    EXPECT_FALSE(slider.dragging);
    EXPECT_EQ(listener.values, (std::vector<double>{0.75, 1.0, 0.0}));
}

// A press on the thumb keeps the grab point; one on the track puts the thumb's middle
// under the mouse at once, and the drag goes on from there.
TEST_F(SliderTest, APressOnTheTrackMovesTheThumbThereAndAPressOnTheThumbHoldsIt) {
    // The value before the press, where the press lands, the value after it, and the grab offset.
    struct Case {
        double value;
        int x;  // widget coordinates
        double after;
        int relX;
    };
    // Thumb 20 wide; at 0.5 it spans 50..69, at 1.0 it spans 100..119.
    for (Case c : {Case{0.5, 50, 0.5, 0}, Case{0.5, 69, 0.5, 19}, Case{0.5, 49, 0.39, 10},
                   Case{0.5, 70, 0.6, 10}, Case{0.0, 19, 0.0, 19}, Case{0.0, 80, 0.7, 10},
                   Case{0.0, 115, 1.0, 10}, Case{1.0, 99, 0.89, 10}, Case{1.0, 3, 0.0, 10},
                   Case{1.0, 119, 1.0, 19}}) {
        SCOPED_TRACE(testing::Message() << c.value << " at " << c.x);
        // A press off the thumb puts the edge at x − 10: 49 → 39 → 0.39, 80 → 70 → 0.7, 115 → 105
        // → clamped to 1.0, and 3 → −7 → 0.0. A press on the thumb keeps the value and sets relX
        // to x − edge, e.g. 69 − 50 = 19.
        slider.SetValue(c.value);
        listener.values.clear();
        manager.MouseMove(100 + c.x, 110);
        manager.MouseDown(100 + c.x, 110, 1);
        EXPECT_TRUE(slider.dragging);
        EXPECT_EQ(slider.relX, c.relX);
        EXPECT_NEAR(slider.value, c.after, 1e-9);
        // There is one SliderVal only when the press moved the thumb; a press on the thumb reports
        // nothing.
        EXPECT_EQ(listener.values.size(), c.after == c.value ? 0u : 1u);
        manager.MouseUp(100 + c.x, 110);
    }
}

TEST_F(SliderTest, TheReleaseReportsTheValueOnlyWhenThePressOrDragChangedIt) {
    slider.SetValue(0.0);
    manager.MouseMove(110, 110);
    // Widget x 10 is on the thumb at 0..19, so relX is 10 and a drag to the same point changes
    // nothing.
    manager.MouseDown(110, 110, 1);  // on the thumb
    manager.MouseDrag(110, 110);
    manager.MouseUp(110, 110);
    EXPECT_TRUE(listener.settled.empty()) << "nothing changed";

    manager.MouseDown(110, 110, 1);
    // At 160 the edge is 160 − 100 − 10 = 50, value 0.5, and it is reported as settled only on
    // release.
    manager.MouseDrag(140, 110);
    manager.MouseDrag(160, 110);
    EXPECT_TRUE(listener.settled.empty()) << "not while dragging";
    manager.MouseUp(160, 110);
    EXPECT_EQ(listener.settled, std::vector<double>{0.5});

    manager.MouseMove(200, 110);
    // Widget x 100 lies right of the thumb at 50..69, so the thumb's middle moves under the mouse:
    // edge 90, value 0.9.
    manager.MouseDown(200, 110, 1);  // the track near the right end
    manager.MouseUp(200, 110);
    EXPECT_EQ(listener.settled, (std::vector<double>{0.5, 0.9}));
    EXPECT_EQ(listener.log.back(), "settled 9");
}

TEST_F(SliderTest, SetValueNeitherClampsNorReports) {
    // 1.5 is kept as given, beyond the 0..1 range that a drag produces.
    slider.SetValue(1.5);
    EXPECT_DOUBLE_EQ(slider.value, 1.5);
    EXPECT_TRUE(listener.log.empty());
}

TEST_F(SliderTest, DrawsTrackEndsMiddleAndThumb) {
    auto parts = std::make_unique<MemoryImage>(nullptr);
    parts->Create(30, 10);
    uint32_t* bits = parts->GetBits();
    // The track image is split into thirds along x: columns 0..9 are the left end, 10..19 the
    // middle and 20..29 the right end.
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 30; ++x)
            bits[y * 30 + x] = x < 10 ? 0xFF0000FF : x < 20 ? 0xFF00FF00 : 0xFFFF0000;
    }
    parts->BitsChanged();
    auto smallThumb = SolidImage(4, 4, 0xFFFFFFFF);
    Slider s(parts.get(), smallThumb.get(), 1, &listener);
    // In 45 pixels the ends take 0..9 and 35..44, and the middle repeats over 10..34, with its
    // third copy cut to 30..34.
    s.Resize(0, 0, 45, 20);
    MemoryImage target(nullptr);
    target.Create(45, 20);
    Graphics g(&target);
    // Value 0 puts the 4-pixel thumb at the left edge; row 10 runs through the track.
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
