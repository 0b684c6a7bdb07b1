// Keyboard navigation through the application: the ring kept to the dialog on top, its
// order and wrapping, a press and a cancel from input without keys, and the mouse taking over.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/port/InputEvent.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/WidgetManager.h"
#include "support/TestApp.h"

namespace Vela {
namespace {

// Records the id of each screen button pressed, in order. The screen buttons report here while
// dialog answers go to the app, so each test can tell the two apart.
class Buttons : public ButtonListener {
public:
    void ButtonDepress(int id) override { pressed.push_back(id); }
    std::vector<int> pressed;
};

// Dialogs whose two buttons have a size, and an application that records their answers.
class NavigatingApp : public TestApp {
public:
    // Places each dialog at 100,100 with its yes button left of its no button on one row inside
    // it, so a step right moves from yes to no, as the stick test expects.
    Dialog* NewDialog(int id, bool isModal, const std::string& header, const std::string& lines,
                      const std::string& footer, int buttonMode) override {
        auto* dialog = new Dialog(nullptr, nullptr, id, isModal, header, lines, footer, buttonMode);
        dialog->Resize(100, 100, 200, 100);
        dialog->yesButton->Resize(110, 160, 80, 30);
        dialog->noButton->Resize(210, 160, 80, 30);
        return dialog;
    }
    // Only records the answer and leaves the dialog up, so one dialog can take several actions in
    // a test. Yes comes out as 2000 plus the dialog id and no as 3000 plus it, e.g. 2006 and 3006
    // for dialog 6.
    void ButtonDepress(int id) override { answers.push_back(id); }
    std::vector<int> answers;
};

// Each test starts with three screen buttons, ids 0 to 2, in one row at x 10, 110 and 210,
// registered in that order, so Tab walks them left to right.
class Navigation : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app = std::make_unique<NavigatingApp>();
        app->widgetManager = new WidgetManager(app.get());
        for (int i = 0; i < 3; ++i) {
            screen.push_back(std::make_unique<ButtonWidget>(i, &listener));
            screen.back()->Resize(10 + 100 * i, 400, 80, 30);
            Manager().AddWidget(screen.back().get());
        }
    }
    // The buttons belong to the fixture's vector, so each is taken out of the manager before the
    // app goes; the mouse test adds its removed button back for this.
    void TearDown() override {
        for (auto& button : screen) Manager().RemoveWidget(button.get());
        app.reset();
        AppTest::TearDown();
    }
    WidgetManager& Manager() { return *app->widgetManager; }
    // The widget now showing the focus ring, or null when none shows.
    Widget* Ring() { return Manager().FocusRingWidget(); }
    void Key(KeyCode key) {
        app->KeyDown(key);
        app->KeyUp(key);
    }

    std::unique_ptr<NavigatingApp> app;
    Buttons listener;
    std::vector<std::unique_ptr<ButtonWidget>> screen;
};

}  // namespace

// The first Tab shows the ring on control 0 without moving it. Right steps to 1, and two Tabs go
// to 2 and wrap to 0. Left at 0 stays, so arrows stop at the ends where Tab wraps. Space then
// presses control 0.
TEST_F(Navigation, TabShowsTheRingAndWalksTheControlsInReadingOrder) {
    EXPECT_EQ(Ring(), nullptr);
    Key(KEYCODE_TAB);
    EXPECT_EQ(Ring(), screen[0].get());
    EXPECT_TRUE(screen[0]->hasFocusRing);
    Key(KEYCODE_RIGHT);
    EXPECT_EQ(Ring(), screen[1].get());
    Key(KEYCODE_TAB);
    Key(KEYCODE_TAB);
    EXPECT_EQ(Ring(), screen[0].get()) << "wraps round";
    EXPECT_FALSE(screen[2]->hasFocusRing);
    Key(KEYCODE_LEFT);
    EXPECT_EQ(Ring(), screen[0].get()) << "at the edge it stays";
    Key(KEYCODE_SPACE);
    EXPECT_EQ(listener.pressed, std::vector<int>{0});
}

TEST_F(Navigation, TheRingStaysInTheDialogOnTop) {
    Key(KEYCODE_TAB);
    Key(KEYCODE_TAB);
    ASSERT_EQ(Ring(), screen[1].get());
    // Mode 1 is the yes/no pair, and the dialog is modal over the screen controls.
    Dialog* dialog = app->DoDialog(4, true, "", "", "", 1);
    EXPECT_EQ(Ring(), nullptr) << "the covered control loses the ring";
    // Four Tabs over two buttons would leave the dialog if the ring were not kept in it.
    for (int i = 0; i < 4; ++i) {
        Key(KEYCODE_TAB);
        EXPECT_TRUE(Ring() == dialog->yesButton || Ring() == dialog->noButton);
    }
    Key(KEYCODE_RETURN);
    EXPECT_EQ(app->answers.size(), 1u) << "the button under the ring answers";
    app->KillDialog(4);
    EXPECT_EQ(Ring(), nullptr) << "gone with the dialog's button";
    // Down shows the ring on the first control again, not on control 1 where it was before the
    // dialog.
    Key(KEYCODE_DOWN);
    EXPECT_EQ(Ring(), screen[0].get()) << "the next key shows it on the screen again";
}

// With no ring, Back answers no (3006) and Press answers the default, yes (2006). The first Right
// shows the ring on yes, and the second moves it to no, which Press answers. With the dialog gone,
// Back returns false.
TEST_F(Navigation, APadsPressAndBackAnswerTheDialogWithoutARing) {
    app->DoDialog(6, true, "", "", "", 1);
    EXPECT_TRUE(app->NavigationInput(NavigationAction::Back));
    EXPECT_EQ(app->answers, std::vector<int>{3006});
    app->answers.clear();
    EXPECT_TRUE(app->NavigationInput(NavigationAction::Press));
    EXPECT_EQ(app->answers, std::vector<int>{2006});
    app->answers.clear();
    EXPECT_TRUE(app->NavigationInput(NavigationAction::Right));
    EXPECT_TRUE(app->NavigationInput(NavigationAction::Right));
    EXPECT_TRUE(app->NavigationInput(NavigationAction::Press));
    EXPECT_EQ(app->answers, std::vector<int>{3006}) << "the ring's button, not the default";
    app->KillDialog(6);
    EXPECT_FALSE(app->NavigationInput(NavigationAction::Back)) << "nothing to cancel";
}

// The stick reaches a dialog's buttons as the D-pad does: the first push shows the ring,
// the next moves it, a push the other way brings it back, A presses where it rests.
TEST_F(Navigation, TheStickMovesTheRingInTheDialogAndAPressesThere) {
    app->DoDialog(6, true, "", "", "", 1);
    // Each push sends the stick out and back to the centre, so the next one is a new push rather
    // than the stick held.
    auto push = [&](int x) {
        InputEvent stick;
        stick.kind = InputEvent::PAD_STICK;
        stick.stickX = x;
        app->DispatchInputEvent(stick);
        stick.stickX = 0;
        app->DispatchInputEvent(stick);
    };
    Dialog* dialog = app->GetDialog(6);
    push(30000);
    EXPECT_EQ(Ring(), dialog->yesButton);
    push(30000);
    EXPECT_EQ(Ring(), dialog->noButton);
    push(-30000);
    EXPECT_EQ(Ring(), dialog->yesButton);
    // A presses the button under the ring, yes here, giving 2006.
    InputEvent a;
    a.kind = InputEvent::PAD_BUTTON_DOWN;
    a.padButton = PAD_BUTTON_A;
    app->DispatchInputEvent(a);
    EXPECT_EQ(app->answers, std::vector<int>{2006});
}

// A mouse move to a point clear of all three buttons hides the ring, and the next Tab shows it on
// control 0 again. Removing that control also clears the manager's ringWidget, so no pointer to it
// is kept.
TEST_F(Navigation, TheMouseHidesTheRingAndAGoneControlTakesItAlong) {
    Key(KEYCODE_TAB);
    ASSERT_EQ(Ring(), screen[0].get());
    Manager().MouseMove(300, 300);
    EXPECT_EQ(Ring(), nullptr);
    EXPECT_FALSE(screen[0]->hasFocusRing);
    Key(KEYCODE_TAB);
    EXPECT_EQ(Ring(), screen[0].get()) << "the next key brings it back where it was";
    Manager().RemoveWidget(screen[0].get());
    EXPECT_EQ(Ring(), nullptr);
    EXPECT_EQ(Manager().ringWidget, nullptr);
    // With 0 gone and 1 disabled, the only control Tab can reach is 2.
    screen[1]->SetDisabled(true);
    Key(KEYCODE_TAB);
    EXPECT_EQ(Ring(), screen[2].get()) << "a disabled control is passed over";
    // Put back so TearDown has it to remove.
    Manager().AddWidget(screen[0].get());
}

// Shift turns Tab into Previous but leaves Down as Down; a letter and a code past the named keys
// map to None.
TEST(NavigationKeys, OneTableForEveryKey) {
    struct Case {
        KeyCode key;
        bool shift;
        NavigationAction action;
    };
    const Case cases[] = {
        {KEYCODE_TAB, false, NavigationAction::Next},
        {KEYCODE_TAB, true, NavigationAction::Previous},
        {KEYCODE_UP, false, NavigationAction::Up},
        {KEYCODE_DOWN, true, NavigationAction::Down},
        {KEYCODE_LEFT, false, NavigationAction::Left},
        {KEYCODE_RIGHT, false, NavigationAction::Right},
        {KEYCODE_RETURN, false, NavigationAction::Press},
        {KEYCODE_SPACE, false, NavigationAction::Press},
        {KEYCODE_ESCAPE, false, NavigationAction::Back},
        {KEYCODE_A, false, NavigationAction::None},
        {static_cast<KeyCode>(300), false, NavigationAction::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NavigationActionForKey(c.key, c.shift), c.action) << c.key;
}

}  // namespace Vela
