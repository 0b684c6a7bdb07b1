// The application's one input entry: each kind of plain event reaches the widgets exactly
// as the VelaApp call it stands for does.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/VelaApp.h"
#include "framework/port/InputEvent.h"
#include "framework/widgets/WidgetManager.h"
#include "support/RecordingWidget.h"

namespace Vela {
namespace {

// Mouse events leave keyCode and character at 0; key events pass 0 for position and buttons.
InputEvent Event(InputEvent::Kind kind, int x, int y, int buttons, int keyCode = 0,
                 int character = 0) {
    InputEvent event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    event.buttons = buttons;
    event.keyCode = keyCode;
    event.character = character;
    return event;
}

struct DispatchCase {
    const char* name;
    InputEvent event;
    // The name becomes the parameterised test's suffix through the generator at the end of the
    // file.
    std::function<bool(VelaApp&)> call;  // the VelaApp call the event stands for
};

// The widget's log after a press (so that releases and drags have a capture), then the
// input given by `deliver`.
std::vector<std::string> Deliver(const std::function<void(VelaApp&)>& deliver) {
    // Each call builds a fresh application, so the dispatched and direct runs cannot affect each
    // other.
    std::vector<std::string> log;
    VelaApp app;
    app.widgetManager = new WidgetManager(&app);
    RecordingWidget widget("w", &log, 0, 0, 100, 100);
    app.widgetManager->AddWidget(&widget);
    app.widgetManager->SetFocus(&widget);
    // The left press gives the widget the capture so releases and drags have a target. Clearing
    // the log leaves only what the delivered input causes.
    app.LeftButtondown(5, 5);
    log.clear();
    deliver(app);
    // Removed before the stack widget goes out of scope.
    app.widgetManager->RemoveWidget(&widget);
    return log;
}

class InputDispatchTest : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(InputDispatchTest, ActsAsTheCallItStandsFor) {
    const DispatchCase& c = GetParam();
    auto dispatched = Deliver([&](VelaApp& app) { app.DispatchInputEvent(c.event); });
    auto called = Deliver([&](VelaApp& app) { c.call(app); });
    EXPECT_EQ(dispatched, called);
    // Also requires a non-empty difference from doing nothing, so a case where neither path
    // reaches the widget cannot pass.
    EXPECT_NE(dispatched, Deliver([](VelaApp&) {}));
}

TEST(InputDispatch, APressOfNeitherButtonReachesNobody) {
    auto log = Deliver([](VelaApp& app) {
        // With no button bit set, down and up both return false and leave the log as if nothing
        // were delivered.
        EXPECT_FALSE(app.DispatchInputEvent(Event(InputEvent::MOUSE_DOWN, 10, 20, 0)));
        EXPECT_FALSE(app.DispatchInputEvent(Event(InputEvent::MOUSE_UP, 10, 20, 0)));
    });
    EXPECT_EQ(log, Deliver([](VelaApp&) {}));
}

// Short names keep the case table below readable; the buttons field is matched against these
// values.
constexpr int L = InputEvent::BUTTON_LEFT;
constexpr int R = InputEvent::BUTTON_RIGHT;

INSTANTIATE_TEST_SUITE_P(
    EveryKind, InputDispatchTest,
    ::testing::Values(DispatchCase{"LeftDown", Event(InputEvent::MOUSE_DOWN, 10, 20, L),
                                   [](VelaApp& a) { return a.LeftButtondown(10, 20); }},
                      DispatchCase{"RightDown", Event(InputEvent::MOUSE_DOWN, 10, 20, R),
                                   [](VelaApp& a) { return a.RightButtondown(10, 20); }},
                      DispatchCase{"LeftUp", Event(InputEvent::MOUSE_UP, 10, 20, L),
                                   [](VelaApp& a) { return a.LeftButtonup(10, 20); }},
                      DispatchCase{"RightUp", Event(InputEvent::MOUSE_UP, 10, 20, R),
                                   [](VelaApp& a) { return a.RightButtonup(10, 20); }},
                      DispatchCase{"Move", Event(InputEvent::MOUSE_MOVE, 10, 20, 0),
                                   [](VelaApp& a) { return a.MouseMove(10, 20); }},
                      DispatchCase{"LeftDrag", Event(InputEvent::MOUSE_MOVE, 10, 20, L),
                                   [](VelaApp& a) { return a.MouseDrag(10, 20); }},
                      // The framework has no right drag: it moves.
                      DispatchCase{"RightDrag", Event(InputEvent::MOUSE_MOVE, 10, 20, R),
                                   [](VelaApp& a) { return a.MouseMove(10, 20); }},
                      DispatchCase{"KeyDown", Event(InputEvent::KEY_DOWN, 0, 0, 0, 37),
                                   [](VelaApp& a) { return a.KeyDown(37); }},
                      DispatchCase{"KeyUp", Event(InputEvent::KEY_UP, 0, 0, 0, 37),
                                   [](VelaApp& a) { return a.KeyUp(37); }},
                      DispatchCase{"Character", Event(InputEvent::CHARACTER, 0, 0, 0, 0, 'a'),
                                   [](VelaApp& a) { return a.Character('a'); }}),
    [](const ::testing::TestParamInfo<DispatchCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Vela
