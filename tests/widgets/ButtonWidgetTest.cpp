// Push buttons driven through the widget manager: what fires when, and where labels land.
#include <gtest/gtest.h>

#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/HyperlinkWidget.h"
#include "graphics/Graphics.h"
#include "widgets/WidgetTestSupport.h"

namespace Vela {
namespace {

// Records each callback as "<kind> <id>", so a test can compare the whole sequence.
class Listener : public ButtonListener {
public:
    void ButtonPress(int id) override { log.push_back("press " + std::to_string(id)); }
    void ButtonDepress(int id) override { log.push_back("depress " + std::to_string(id)); }
    void ButtonDownTick(int id) override { log.push_back("tick " + std::to_string(id)); }
    std::vector<std::string> log;
};

// One mouse step of a scenario: move to, press at or release at a point.
struct Step {
    char action;  // 'm' move, 'd' left press, 'r' right press, 'u' release
    int x;
    int y;
};

struct Scenario {
    const char* name;
    bool disabled;
    std::vector<Step> steps;
    std::vector<std::string> expected;
};

// The button covers x 10..109 and y 10..29 in the manager's coordinates, so (20, 20) and (30, 15)
// are on it and (300, 300) and (400, 400) are off it.
class ButtonWidgetTest : public ::testing::Test, public WidgetFixture {
protected:
    ButtonWidgetTest() {
        button.Resize(10, 10, 100, 20);
        manager.AddWidget(&button);
    }
    // The button member is destroyed before the WidgetFixture base that holds the manager, so it
    // is taken out of the manager first.
    ~ButtonWidgetTest() override { manager.RemoveWidget(&button); }

    void Run(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            if (s.action == 'm') {
                // While a press is held the manager has a lastDownWidget, and a move is sent as a
                // drag, as a held mouse's would be.
                if (manager.lastDownWidget) {
                    manager.MouseDrag(s.x, s.y);
                } else {
                    manager.MouseMove(s.x, s.y);
                }
            } else if (s.action == 'd' || s.action == 'r') {
                // A right press is passed as click count -1.
                manager.MouseDown(s.x, s.y, s.action == 'd' ? 1 : -1);
            } else {
                manager.MouseUp(s.x, s.y);
            }
        }
    }

    Listener listener;
    ButtonWidget button{7, &listener};
};

TEST_F(ButtonWidgetTest, FiresOnReleaseOverItselfOnly) {
    const std::vector<Scenario> scenarios = {
        {"click", false, {{'m', 20, 20}, {'d', 20, 20}, {'u', 20, 20}}, {"press 7", "depress 7"}},
        {"drag off and release outside",
         false,
         {{'m', 20, 20}, {'d', 20, 20}, {'m', 300, 300}, {'u', 300, 300}},
         {"press 7"}},
        {"drag off and back on",
         false,
         {{'m', 20, 20}, {'d', 20, 20}, {'m', 300, 300}, {'m', 30, 15}, {'u', 30, 15}},
         {"press 7", "depress 7"}},
        {"right press",
         false,
         {{'m', 20, 20}, {'r', 20, 20}, {'u', 20, 20}},
         {"press 7", "depress 7"}},
        {"disabled", true, {{'m', 20, 20}, {'d', 20, 20}, {'u', 20, 20}}, {}},
    };
    // Each scenario starts from an empty log; the move to (400, 400) at the end takes the mouse
    // off the button, so the next scenario begins with a fresh enter.
    for (const Scenario& sc : scenarios) {
        SCOPED_TRACE(sc.name);
        listener.log.clear();
        button.SetDisabled(sc.disabled);
        Run(sc.steps);
        EXPECT_EQ(listener.log, sc.expected);
        // No scenario may leave the button held after its release.
        EXPECT_FALSE(button.isDown);
        manager.MouseMove(400, 400);
    }
}

TEST_F(ButtonWidgetTest, DisabledButtonIsHeldButSendsNoTicks) {
    button.SetDisabled(true);
    // The manager routes no mouse input to a disabled widget at all...
    manager.MouseMove(20, 20);
    manager.MouseDown(20, 20, 1);
    EXPECT_FALSE(button.isDown);
    manager.MouseUp(20, 20);
    // ...and a press that reaches it anyway holds it without firing.
    button.MouseEnter();
    button.MouseDown(10, 10, 1);
    EXPECT_TRUE(button.isDown);
    // The button is held, yet IsButtonDown reports false while it is disabled, and the Update
    // below adds no tick.
    EXPECT_FALSE(button.IsButtonDown());
    button.Update();
    button.MouseUp(10, 10);
    EXPECT_TRUE(listener.log.empty());
}

TEST_F(ButtonWidgetTest, TicksOnlyWhileHeldOverItself) {
    manager.MouseMove(20, 20);
    manager.MouseDown(20, 20, 1);
    // Two frames while held over the button give two ticks. The frame after the drag off gives
    // none, and the release outside gives no depress.
    manager.UpdateFrame();
    manager.UpdateFrame();
    manager.MouseDrag(300, 300);
    manager.UpdateFrame();
    manager.MouseUp(300, 300);
    EXPECT_EQ(listener.log, (std::vector<std::string>{"press 7", "tick 7", "tick 7"}));
}

TEST_F(ButtonWidgetTest, LabelIsCentredAndShiftedWhenPressed) {
    FixedFont font(10, 12);
    button.SetFont(&font);
    button.label = "0123456789";  // 60 pixels wide
    MemoryImage target(nullptr);
    target.Create(200, 100);
    Graphics g(&target);

    // x is (100 − 60) / 2 = 20, the label centred across the button's width in its own
    // coordinates.
    button.Draw(&g);
    ASSERT_EQ(font.draws->size(), 1u);
    EXPECT_EQ(font.draws->back().x, 20);
    EXPECT_EQ(font.draws->back().y, 14);

    button.inverted = true;  // not pressed, but drawn with the pressed look
    button.Draw(&g);
    // The pressed look moves the label one pixel right and one down: 20 → 21 and 14 → 15.
    EXPECT_EQ(font.draws->back().x, 21);
    EXPECT_EQ(font.draws->back().y, 15);
}

TEST_F(ButtonWidgetTest, BevelShowsLightTopLeftUnlessPressed) {
    MemoryImage target(nullptr);
    target.Create(100, 20);
    Graphics g(&target);
    button.Draw(&g);
    // Pixels are row-major at 100 per row, so 19 * 100 + 50 is the middle of the bottom row and 5
    // * 100 + 50 is a point inside the face.
    uint32_t* px = target.GetBits();
    EXPECT_EQ(px[0] & 0xFFFFFF, 0xFFFFFFu);              // top left white
    EXPECT_EQ(px[19 * 100 + 50] & 0xFFFFFF, 0x000000u);  // bottom edge black
    EXPECT_EQ(px[5 * 100 + 50] & 0xFFFFFF, 0xD4D4D4u);   // face grey

    button.inverted = true;
    // The pressed look swaps the shades of the top-left and bottom edges.
    button.Draw(&g);
    EXPECT_EQ(px[0] & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(px[19 * 100 + 50] & 0xFFFFFF, 0xFFFFFFu);
}

TEST(HyperlinkWidgetTest, UnderlinesTheLabelInTheHoverColour) {
    WidgetFixture fx;
    Listener listener;
    HyperlinkWidget link(3, &listener);
    FixedFont font(10, 12);
    link.SetFont(&font);
    link.label = "Play";  // 24 pixels wide
    link.overColor = Color(255, 0, 0);
    link.Resize(0, 0, 100, 30);
    fx.manager.AddWidget(&link);
    // The click leaves the mouse over the link, so the Draw below uses overColor.
    fx.Click(50, 15);
    EXPECT_EQ(listener.log, (std::vector<std::string>{"press 3", "depress 3"}));

    MemoryImage target(nullptr);
    target.Create(100, 30);
    Graphics g(&target);
    link.Draw(&g);  // mouse still over it
    ASSERT_FALSE(font.draws->empty());
    // (100 − 24) / 2 = 38 centres the 24-pixel label; 19 is the baseline the underline is measured
    // from.
    EXPECT_EQ(font.draws->back().x, 38);
    EXPECT_EQ(font.draws->back().y, 19);
    // Underline row at baseline + 3, in the hover colour (0xAABBGGRR).
    EXPECT_TRUE(PixelNear(target.GetBits()[22 * 100 + 40], 0xFF0000FFu));
    // Row 22 is 19 + 3, and the row below stays 0, so the underline is one pixel thick.
    EXPECT_EQ(target.GetBits()[23 * 100 + 40], 0u);
    fx.manager.RemoveWidget(&link);
}

}  // namespace
}  // namespace Vela
