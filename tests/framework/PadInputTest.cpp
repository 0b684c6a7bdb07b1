// The pad as the framework sees it: the stick's eight sectors and dead zone, the pad's
// buttons answering dialogs, and a repeated key that answers none.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/PadMapping.h"
#include "framework/port/InputEvent.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/KeyCode.h"
#include "framework/widgets/WidgetManager.h"
#include "support/TestApp.h"

namespace Vela {
namespace {

// A stick 30000 from the centre at `degrees`, counter-clockwise from east with north up.
StickDirection AtAngle(double degrees, double radius = 30000) {
    const double radians = degrees * M_PI / 180.0;
    return StickToDirection(static_cast<int>(std::lround(radius * std::cos(radians))),
                            static_cast<int>(std::lround(-radius * std::sin(radians))));
}

struct AngleCase {
    double degrees;
    StickDirection expected;
};

// Each direction's sector is centred on it: the edges lie at 22.5 + 45k degrees.
TEST(PadStick, EightSectorsWithTheirEdgesHalfwayBetweenDirections) {
    const StickDirection E{1, 0}, NE{1, -1}, N{0, -1}, NW{-1, -1}, W{-1, 0}, SW{-1, 1}, S{0, 1},
        SE{1, 1};
    const AngleCase cases[] = {
        {0, E},      {22.4, E},   {22.6, NE},  {45, NE},    {67.4, NE}, {67.6, N},
        {90, N},     {112.4, N},  {112.6, NW}, {157.4, NW}, {157.6, W}, {180, W},
        {202.4, W},  {202.6, SW}, {247.4, SW}, {247.6, S},  {270, S},   {292.4, S},
        {292.6, SE}, {337.4, SE}, {337.6, E},  {359.9, E},
    };
    for (const AngleCase& c : cases) {
        const StickDirection got = AtAngle(c.degrees);
        EXPECT_EQ(got.dx, c.expected.dx) << c.degrees << " degrees";
        EXPECT_EQ(got.dy, c.expected.dy) << c.degrees << " degrees";
    }
}

TEST(PadStick, TheDeadZoneGivesNoDirection) {
    EXPECT_EQ(StickToDirection(0, 0), StickDirection{});
    for (double degrees : {0.0, 45.0, 100.0, 200.0, 300.0}) {
        EXPECT_EQ(AtAngle(degrees, STICK_DEAD_ZONE - 1), StickDirection{}) << degrees;
        EXPECT_NE(AtAngle(degrees, STICK_DEAD_ZONE + 1), StickDirection{}) << degrees;
    }
    // The corners of the stick's square range are diagonals, not overflows.
    EXPECT_EQ(StickToDirection(-32768, -32768), (StickDirection{-1, -1}));
    EXPECT_EQ(StickToDirection(32767, 32767), (StickDirection{1, 1}));
}

// The stick in menus: one step per push past the dead zone, repeats while held, a
// diagonal along the axis it leans to, and no second step from a stick wavering at the
// edge of the dead zone.
TEST(PadStick, InMenusOneStepPerPushThenRepeatsWhileHeld) {
    using A = NavigationAction;
    struct Event {
        const char* what;
        int x, y;  // a move of the stick, or with held >= 0, that many milliseconds held
        int held;
        A expected;
    };
    const Event events[] = {
        {"at rest", 0, 0, -1, A::None},
        {"inside the dead zone", STICK_DEAD_ZONE - 1, 0, -1, A::None},
        {"pushed east", 20000, 0, -1, A::Right},
        {"further east", 30000, 0, -1, A::None},
        {"wavers back inside the dead zone", STICK_DEAD_ZONE - 2000, 0, -1, A::None},
        {"and out again", STICK_DEAD_ZONE + 2000, 0, -1, A::None},
        {"held short of the delay", 0, 0, MenuStick::kRepeatDelayMs - 10, A::None},
        {"the first repeat", 0, 0, 10, A::Right},
        {"short of the next", 0, 0, MenuStick::kRepeatEveryMs - 10, A::None},
        {"the second repeat", 0, 0, 10, A::Right},
        {"back at the centre", STICK_DEAD_ZONE / 2 - 1, 0, -1, A::None},
        {"nothing repeats at rest", 0, 0, 2000, A::None},
        {"north-east leaning north", 20000, -25000, -1, A::Up},
        {"turned to north-east leaning east", 25000, -20000, -1, A::Right},
        {"turned south without the centre", 0, 30000, -1, A::Down},
        {"south-west leaning west", -30000, 20000, -1, A::Left},
        {"a corner of the range", -32768, -32768, -1, A::Up},
    };
    MenuStick stick;
    for (const Event& e : events) {
        const A got = e.held >= 0 ? stick.Held(e.held) : stick.Moved(e.x, e.y);
        EXPECT_EQ(static_cast<int>(got), static_cast<int>(e.expected)) << e.what;
    }
    // A push the menus did not have (the board had the pad) repeats nothing; the next does.
    stick.Spend();
    EXPECT_EQ(stick.Held(1000), A::None);
    EXPECT_EQ(stick.Moved(0, 0), A::None);
    EXPECT_EQ(stick.Moved(-30000, 0), A::Left);
    EXPECT_EQ(stick.Held(MenuStick::kRepeatDelayMs), A::Left);
}

class AnswerApp : public TestApp {
public:
    Dialog* NewDialog(int id, bool isModal, const std::string& header, const std::string& lines,
                      const std::string& footer, int buttonMode) override {
        auto* dialog = new Dialog(nullptr, nullptr, id, isModal, header, lines, footer, buttonMode);
        dialog->Resize(100, 100, 200, 100);
        return dialog;
    }
    void ButtonDepress(int id) override { answers.push_back(id); }
    std::vector<int> answers;
};

InputEvent Pad(InputEvent::Kind kind, int button) {
    InputEvent event;
    event.kind = kind;
    event.padButton = button;
    return event;
}

InputEvent ReturnKey(bool repeat) {
    InputEvent event;
    event.kind = InputEvent::KEY_DOWN;
    event.keyCode = KEYCODE_RETURN;
    event.repeat = repeat;
    return event;
}

class PadDialogTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app = std::make_unique<AnswerApp>();
        app->widgetManager = new WidgetManager(app.get());
        app->DoDialog(7, true, "Sure?", "", "", 1);  // YES / NO
    }
    std::unique_ptr<AnswerApp> app;
};

// A Return held since the last dialog repeats: the repeats must not answer this one.
TEST_F(PadDialogTest, ARepeatedReturnAnswersNoDialog) {
    app->DispatchInputEvent(ReturnKey(true));
    EXPECT_TRUE(app->answers.empty());
    app->DispatchInputEvent(ReturnKey(false));
    EXPECT_EQ(app->answers, std::vector<int>{2007});
}

TEST_F(PadDialogTest, AAnswersYesAndBAnswersNo) {
    app->DispatchInputEvent(Pad(InputEvent::PAD_BUTTON_DOWN, PAD_BUTTON_A));
    app->DispatchInputEvent(Pad(InputEvent::PAD_BUTTON_UP, PAD_BUTTON_A));
    app->DispatchInputEvent(Pad(InputEvent::PAD_BUTTON_DOWN, PAD_BUTTON_B));
    // Buttons without a meaning in menus answer nothing.
    app->DispatchInputEvent(Pad(InputEvent::PAD_BUTTON_DOWN, PAD_BUTTON_Y));
    EXPECT_EQ(app->answers, (std::vector<int>{2007, 3007}));
}

}  // namespace
}  // namespace Vela
