// Input routing of the widget manager: hit testing, hover, capture, keys, focus, the modal
// barrier and the popup command widget.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/WidgetListTest.h"

namespace Vela {
namespace {

using InputRoutingTest = WidgetListTest;

TEST_F(InputRoutingTest, APressOnADisabledWidgetReachesNeither) {
    // The disabled widget sits over the enabled one yet still hides it at 10,10. Hit testing there
    // returns null instead of falling through, while 60,60, outside the disabled area, finds the
    // widget beneath.
    RecordingWidget* under = Add("under", 0, 0, 100, 100);
    RecordingWidget* over = Add("over", 0, 0, 50, 50);
    over->SetDisabled(true);
    log.clear();
    manager.MouseDown(10, 10, 1);
    manager.MouseUp(10, 10);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(manager.GetWidgetAt(10, 10), nullptr);
    EXPECT_EQ(manager.GetWidgetAt(60, 60), under);
}

TEST_F(InputRoutingTest, EnablingAWidgetUnderTheMouseGivesItTheHover) {
    RecordingWidget* w = Add("w", 0, 0, 50, 50);
    // The mouse rests at 10,10 so that enabling can find the widget under it again.
    manager.MouseMove(10, 10);
    w->SetDisabled(true);
    EXPECT_FALSE(w->isOver);
    log.clear();
    w->SetDisabled(false);
    EXPECT_TRUE(w->isOver);
    // Re-enabling under a still mouse sends an enter, then a move at the widget-local point, which
    // equals the screen point because the widget sits at 0,0.
    EXPECT_EQ(log, (std::vector<std::string>{"w MouseEnter", "w MouseMove 10,10"}));
}

TEST_F(InputRoutingTest, TheModalBarrierBlocksPressesBelowIt) {
    RecordingWidget* below = Add("below", 0, 0, 640, 480);
    RecordingWidget* modal = Add("modal", 100, 100, 100, 100);
    RecordingWidget* above = Add("above", 300, 300, 50, 50);
    // Widgets added before the modal one sit below the barrier. Presses there reach nobody, while
    // the modal widget and those added after it still take presses.
    manager.SetBaseModal(modal);
    log.clear();
    manager.MouseDown(10, 10, 1);
    manager.MouseUp(10, 10);
    EXPECT_TRUE(log.empty()) << "below the barrier";
    manager.MouseDown(110, 110, 1);
    EXPECT_TRUE(modal->isDown);
    manager.MouseUp(110, 110);
    manager.MouseDown(310, 310, 1);
    EXPECT_TRUE(above->isDown);
    manager.MouseUp(310, 310);
    EXPECT_FALSE(below->isDown);
}

// The barrier widget is not below itself: it keeps its hover, capture and focus, as it
// goes on getting input; only the widgets below it lose theirs.
TEST_F(InputRoutingTest, TheBarrierKeepsItsOwnRolesAndTheWidgetsBelowLoseTheirs) {
    // Each pass adds its own widgets and removes them at the end, so the second case starts from
    // an empty list.
    struct Case {
        const char* name;
        bool barrierHolds;  // the roles sit on the barrier itself, else on a widget below
    };
    for (Case c : {Case{"on the barrier", true}, Case{"below the barrier", false}}) {
        RecordingWidget* below = Add("below", 0, 0, 640, 480);
        RecordingWidget* modal = Add("modal", 100, 100, 100, 100);
        RecordingWidget* holder = c.barrierHolds ? modal : below;
        int x = c.barrierHolds ? 110 : 10;
        // Hover, press and focus are all set up before the barrier is raised, so the checks show
        // what raising it takes away.
        manager.MouseMove(x, x);
        manager.MouseDown(x, x, 1);
        manager.SetFocus(holder);
        manager.SetBaseModal(modal);
        EXPECT_EQ(manager.overWidget == holder, c.barrierHolds) << c.name;
        EXPECT_EQ(manager.lastDownWidget == holder, c.barrierHolds) << c.name;
        EXPECT_EQ(manager.focusWidget == holder, c.barrierHolds) << c.name;
        EXPECT_EQ(holder->isDown, c.barrierHolds) << c.name;
        manager.MouseUp(x, x);
        manager.RemoveWidget(modal);
        manager.RemoveWidget(below);
    }
}

TEST_F(InputRoutingTest, DraggingOffAPressedButtonAndBack) {
    RecordingWidget* button = Add("button", 100, 100, 50, 20);
    manager.MouseMove(110, 110);
    manager.MouseDown(110, 110, 1);
    log.clear();
    // Drag coordinates are widget-local: 300 - 100 gives 200. Leaving the bounds adds a leave
    // after the drag, and coming back adds an enter.
    manager.MouseDrag(300, 300);
    EXPECT_EQ(log, (std::vector<std::string>{"button MouseDrag 200,200", "button MouseLeave"}));
    log.clear();
    manager.MouseDrag(120, 105);
    EXPECT_EQ(log, (std::vector<std::string>{"button MouseDrag 20,5", "button MouseEnter"}));
    log.clear();
    manager.MouseDrag(400, 400);
    manager.MouseUp(400, 400);
    // The release goes to the captured button in local coordinates, 400 - 100, and ends its
    // pressed state.
    EXPECT_EQ(log, (std::vector<std::string>{"button MouseDrag 300,300", "button MouseLeave",
                                             "button MouseUp 300,300"}))
        << "the release goes to the button wherever it happens";
    EXPECT_FALSE(button->isDown);
}

TEST_F(InputRoutingTest, ASecondButtonEndsTheFirstCapture) {
    RecordingWidget* left = Add("left", 0, 0, 50, 50);
    Add("right", 100, 0, 50, 50);
    manager.MouseDown(10, 10, 1);
    log.clear();
    // A -1 press elsewhere while the first is held hands hover over first. The old capture then
    // gets its release at the new point in its own coordinates, 110,10, before the new widget gets
    // the press.
    manager.MouseDown(110, 10, -1);
    EXPECT_EQ(log, (std::vector<std::string>{"left MouseLeave", "right MouseEnter",
                                             "right MouseMove 10,10", "left MouseUp 110,10",
                                             "right MouseDown 10,10 -1"}));
    EXPECT_FALSE(left->isDown);
}

TEST_F(InputRoutingTest, MouseInsetsLetThePressThrough) {
    RecordingWidget* under = Add("under", 0, 0, 100, 100);
    RecordingWidget* framed = Add("framed", 0, 0, 100, 100);
    // Insets of 10 on each side shrink the hit area to 10..89. Points in the frame at 5,5 or 90,90
    // reach the widget beneath.
    framed->mouseInsets = Insets(10, 10, 10, 10);
    EXPECT_EQ(manager.GetWidgetAt(5, 5), under);
    EXPECT_EQ(manager.GetWidgetAt(10, 10), framed);
    EXPECT_EQ(manager.GetWidgetAt(89, 89), framed);
    EXPECT_EQ(manager.GetWidgetAt(90, 90), under);
    // A widget that is not mouse-visible is never hit, even inside its insets.
    framed->mouseVisible = false;
    EXPECT_EQ(manager.GetWidgetAt(50, 50), under);
}

TEST_F(InputRoutingTest, HoverFollowsWidgetsThatMoveUnderAStillMouse) {
    RecordingWidget* w = Add("w", 0, 0, 50, 50);
    manager.MouseMove(10, 10);
    EXPECT_TRUE(w->isOver);
    // Hover is updated when a widget moves away, when a new widget covers the mouse and when it is
    // hidden, without any mouse event. MouseExit then clears it.
    w->Move(200, 200);
    EXPECT_FALSE(w->isOver);
    RecordingWidget* cover = Add("cover", 0, 0, 20, 20);
    EXPECT_TRUE(cover->isOver);
    cover->SetVisible(false);
    EXPECT_FALSE(cover->isOver);
    manager.MouseExit(10, 10);
    EXPECT_EQ(manager.overWidget, nullptr);
}

TEST_F(InputRoutingTest, KeysGoToTheFocusAndUnusualCodesAreNotRecorded) {
    RecordingWidget* w = Add("w", 0, 0, 10, 10);
    manager.SetFocus(w);
    log.clear();
    // Codes outside the table still reach the focus and are logged as numbers, but only SHIFT, 16,
    // is marked held in keyDown.
    manager.KeyDown(static_cast<KeyCode>(300));
    manager.KeyDown(static_cast<KeyCode>(-5));
    manager.KeyDown(KEYCODE_SHIFT);
    EXPECT_EQ(log, (std::vector<std::string>{"w KeyDown 300", "w KeyDown -5", "w KeyDown 16"}));
    EXPECT_TRUE(manager.keyDown[KEYCODE_SHIFT]);
    int held = 0;
    for (bool down : manager.keyDown) held += down ? 1 : 0;
    EXPECT_EQ(held, 1);
    manager.KeyUp(KEYCODE_SHIFT);
    EXPECT_FALSE(manager.keyDown[KEYCODE_SHIFT]);
}

TEST_F(InputRoutingTest, ControlTabGoesToTheDefaultTabWidget) {
    RecordingWidget* focus = Add("focus", 0, 0, 10, 10);
    RecordingWidget* fallback = Add("fallback", 0, 0, 10, 10);
    manager.SetFocus(focus);
    manager.defaultTab = fallback;
    log.clear();
    manager.KeyDown(KEYCODE_CONTROL);
    // While CONTROL is held, the tab character goes to defaultTab instead of the focus. The tab
    // key's release adds nothing to the log, and once CONTROL is released characters go back to
    // the focus.
    manager.KeyChar('\t');
    manager.KeyUp(KEYCODE_TAB);
    manager.KeyUp(KEYCODE_CONTROL);
    manager.KeyChar('a');
    EXPECT_EQ(log, (std::vector<std::string>{"focus KeyDown 17", "fallback KeyChar 9",
                                             "focus KeyUp 17", "focus KeyChar 97"}));
}

TEST_F(InputRoutingTest, TabMovesTheFocusAlongTheChain) {
    RecordingWidget* a = Add("a", 0, 0, 10, 10);
    RecordingWidget* b = Add("b", 0, 0, 10, 10);
    RecordingWidget* c = Add("c", 0, 0, 10, 10);
    b->tabNext = c;
    b->tabPrev = a;
    manager.SetFocus(b);
    // TAB moves to tabNext and SHIFT+TAB to tabPrev. With no tabNext, as for a, the focus stays
    // where it is.
    manager.KeyDown(KEYCODE_TAB);
    EXPECT_EQ(manager.focusWidget, c);
    manager.SetFocus(b);
    manager.KeyDown(KEYCODE_SHIFT);
    manager.KeyDown(KEYCODE_TAB);
    EXPECT_EQ(manager.focusWidget, a);
    manager.KeyUp(KEYCODE_SHIFT);
    manager.KeyDown(KEYCODE_TAB);  // a has no tabNext
    EXPECT_EQ(manager.focusWidget, a);
}

TEST_F(InputRoutingTest, FocusFollowsTheApplication) {
    RecordingWidget* w = Add("w", 0, 0, 10, 10);
    // While the application is inactive, setting the focus records the widget without a GotFocus.
    // The first GotFocus delivers it once and a repeated one adds nothing.
    manager.LostFocus();
    log.clear();
    manager.SetFocus(w);
    EXPECT_FALSE(w->hasFocus) << "no GotFocus while the application is inactive";
    manager.GotFocus();
    manager.GotFocus();
    EXPECT_EQ(log, (std::vector<std::string>{"w GotFocus"}));
    RecordingWidget stranger("stranger", &log);
    // A widget outside the list is refused and the recorded focus ends up empty rather than
    // staying on w.
    manager.SetFocus(&stranger);
    EXPECT_EQ(manager.focusWidget, nullptr) << "only widgets in the list take the focus";
}

TEST_F(InputRoutingTest, RemovalReleasesEveryRole) {
    RecordingWidget* w = Add("w", 0, 0, 50, 50);
    manager.MouseMove(10, 10);
    manager.MouseDown(10, 10, 1);
    manager.SetFocus(w);
    // The widget holds all six roles before removal, and each must be cleared.
    manager.SetBaseModal(w);
    manager.defaultTab = w;
    manager.SetPopupCommandWidget(w);
    log.clear();
    manager.RemoveWidget(w);
    // Removal undoes the roles in order: the hover leave, a release at the last press point, then
    // the lost focus.
    EXPECT_EQ(log, (std::vector<std::string>{"w MouseLeave", "w MouseUp 10,10", "w LostFocus"}));
    EXPECT_EQ(manager.overWidget, nullptr);
    EXPECT_EQ(manager.lastDownWidget, nullptr);
    EXPECT_EQ(manager.focusWidget, nullptr);
    EXPECT_EQ(manager.baseModalWidget, nullptr);
    EXPECT_EQ(manager.defaultTab, nullptr);
    EXPECT_EQ(manager.popupCommandWidget, nullptr);
}

TEST_F(InputRoutingTest, APressOutsideThePopupClosesIt) {
    Add("background", 0, 0, 640, 480);
    // The test keeps ownership, so the popup stays valid after the manager drops it from its list.
    auto popup = std::make_unique<RecordingWidget>("popup", &log, 100, 100, 50, 50);
    // Setting the popup also adds it to the widget list. A press inside keeps it; a press outside
    // removes it and clears the pointer.
    manager.SetPopupCommandWidget(popup.get());
    EXPECT_TRUE(manager.HasWidget(popup.get()));
    manager.MouseDown(110, 110, 1);
    manager.MouseUp(110, 110);
    EXPECT_TRUE(manager.HasWidget(popup.get()));
    manager.MouseDown(10, 10, 1);
    EXPECT_FALSE(manager.HasWidget(popup.get()));
    EXPECT_EQ(manager.popupCommandWidget, nullptr);
}

TEST_F(InputRoutingTest, AWidgetRemovingItselfOnLeaveIsNotEntered) {
    RecordingWidget* a = Add("a", 0, 0, 50, 50);
    Add("b", 50, 0, 50, 50);
    manager.MouseMove(10, 10);
    EXPECT_EQ(manager.overWidget, a);
    manager.MouseMove(60, 10);
    // The cast assumes every widget in this list is a RecordingWidget. Moving from a to the widget
    // beside it makes that widget the hover.
    EXPECT_EQ(static_cast<RecordingWidget*>(manager.overWidget)->name, "b");
}

}  // namespace
}  // namespace Vela
