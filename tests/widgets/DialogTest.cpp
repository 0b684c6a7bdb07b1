// Dialogs: button layout by mode, forwarding of button ids, dragging and preferred height.
#include <gtest/gtest.h>

#include "framework/widgets/Dialog.h"
#include "framework/widgets/DialogButton.h"
#include "graphics/Graphics.h"
#include "widgets/WidgetTestSupport.h"

namespace Vela {
namespace {

// Each test gets a 48×48 frame image and a 30×30 button image, and a manager that WidgetFixture
// sizes to a 640×480 screen, which is the screen the drag clamping below measures against.
class DialogTest : public ::testing::Test, public WidgetFixture {
protected:
    std::unique_ptr<MemoryImage> frame = SolidImage(48, 48);
    // The 30-pixel height of this image is the button height the layout test expects and the
    // button row height in the preferred-height sums.
    std::unique_ptr<MemoryImage> buttonBox = SolidImage(30, 30);
};

TEST_F(DialogTest, ButtonModesMakeAndLayOutTheirButtons) {
    struct Case {
        int mode;
        const char* yes;
        const char* no;  // null: no second button
    };
    const Case cases[] = {{1, "YES", "NO"}, {2, "OK", "CANCEL"}, {3, "Close", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Dialog id 5 is why the expected button ids are 2005 for the first button and 3005 for
        // the second.
        Dialog d(frame.get(), buttonBox.get(), 5, true, "Head", "Lines", "Close", c.mode);
        d.Resize(100, 50, 300, 200);
        ASSERT_NE(d.yesButton, nullptr);
        EXPECT_EQ(d.yesButton->label, c.yes);
        EXPECT_EQ(d.yesButton->id, 2005);
        // Buttons sit 24 pixels above the dialog's bottom edge: 50 + 200 − 24 − 30 = 196.
        EXPECT_EQ(d.yesButton->y, 50 + 200 - 24 - 30);
        // The 24-pixel side margin from the dialog's left edge at 100 gives x = 124.
        EXPECT_EQ(d.yesButton->x, 124);
        EXPECT_EQ(d.yesButton->height, 30);
        if (c.no) {
            ASSERT_NE(d.noButton, nullptr);
            EXPECT_EQ(d.noButton->label, c.no);
            EXPECT_EQ(d.noButton->id, 3005);
            // Two buttons share the width left after both 24-pixel margins and an 8-pixel gap:
            // (300 − 48 − 8) / 2 = 122 each.
            int bw = (300 - 24 - 24 - 8) / 2;
            EXPECT_EQ(d.yesButton->width, bw);
            EXPECT_EQ(d.noButton->width, bw);
            // The second button starts after the first and the gap: 124 + 122 + 8 = 254.
            EXPECT_EQ(d.noButton->x, 124 + bw + 8);
        } else {
            EXPECT_EQ(d.noButton, nullptr);
            // A lone button spans everything between the margins: 300 − 48 = 252.
            EXPECT_EQ(d.yesButton->width, 300 - 48);
        }
    }
    // Mode 0 with no button image is expected to make no buttons at all.
    Dialog none(frame.get(), nullptr, 5, false, "", "Lines", "", 0);
    EXPECT_EQ(none.yesButton, nullptr);
    EXPECT_EQ(none.noButton, nullptr);
}

TEST_F(DialogTest, ButtonsReportToTheApplicationAndFollowTheDialog) {
    Dialog d(frame.get(), buttonBox.get(), 5, true, "Head", "Lines", "", 1);
    d.Resize(100, 50, 300, 200);
    // Adding the dialog is expected to register its buttons with the manager as well, which the
    // HasWidget check confirms.
    manager.AddWidget(&d);
    ASSERT_TRUE(manager.HasWidget(d.noButton));
    Click(d.noButton->x + 5, d.noButton->y + 5);
    // The click reaches the application as a press and then a depress, both carrying the dialog's
    // second button id.
    EXPECT_EQ(app.log, (std::vector<std::string>{"press 3005", "depress 3005"}));
    // Only ids belonging to the dialog's own buttons are passed on, so the log stays at its two
    // entries.
    d.ButtonDepress(42);  // not one of its own
    EXPECT_EQ(app.log.size(), 2u);

    d.Move(0, 0);
    // Moving the dialog to the origin carries its buttons with it: 0 + 24.
    EXPECT_EQ(d.yesButton->x, 24);
    manager.RemoveWidget(&d);
    // Removing the dialog also unregisters its buttons.
    EXPECT_FALSE(manager.HasWidget(d.yesButton));
}

TEST_F(DialogTest, DraggingStopsEightPixelsOutsideTheScreen) {
    Dialog d(frame.get(), nullptr, 5, false, "", "Lines", "", 0);
    d.Resize(100, 100, 200, 100);
    manager.AddWidget(&d);
    manager.MouseMove(120, 110);
    // Pressing at (120, 110) on a dialog at (100, 100) grabs it 20 pixels in from the left and 10
    // from the top.
    manager.MouseDown(120, 110, 1);  // grabbed at (20, 10)
    // Unclamped, the corner would go to 0 − 20 = −20, but it stops 8 pixels past the screen edge
    // at −8.
    manager.MouseDrag(0, 110);
    EXPECT_EQ(d.x, -8);
    EXPECT_EQ(d.dragMouseX, 8);  // the grab point follows the clamped corner
    manager.MouseDrag(10, 110);
    // With the grab point now at 8, a mouse at 10 puts the corner at 10 − 8 = 2.
    EXPECT_EQ(d.x, 2);
    manager.MouseDrag(900, 900);
    // The far clamp leaves 8 pixels hanging off the right and bottom edges: x = 640 + 8 − 200 =
    // 448 and y = 480 + 8 − 100 = 388.
    EXPECT_EQ(d.x, 640 + 8 - 200);
    EXPECT_EQ(d.y, 480 + 8 - 100);
    // The grab point ends at 191 rather than 900 − 448 = 452, so it stays inside the dialog's
    // 200-pixel width.
    EXPECT_EQ(d.dragMouseX, 200 - 9);
    manager.MouseUp(900, 900);
    EXPECT_FALSE(d.dragging);
    manager.RemoveWidget(&d);
}

TEST_F(DialogTest, RightPressDoesNotDrag) {
    Dialog d(frame.get(), nullptr, 5, false, "", "Lines", "", 0);
    d.Resize(100, 100, 200, 100);
    manager.AddWidget(&d);
    manager.MouseMove(120, 110);
    // A negative button number stands for the right button here, and it must not start a drag.
    manager.MouseDown(120, 110, -1);
    EXPECT_FALSE(d.dragging);
    manager.MouseUp(120, 110);
    manager.RemoveWidget(&d);
}

TEST_F(DialogTest, PreferredHeightAddsGapsOnlyBetweenParts) {
    FixedFont header(12, 16);
    FixedFont lines(10, 14);
    Dialog bodyOnly(frame.get(), nullptr, 5, false, "", "short", "", 0);
    bodyOnly.SetLinesFont(&lines);
    // With no header, footer or buttons there are no gaps to add: two 24-pixel margins and one
    // 14-pixel line.
    EXPECT_EQ(bodyOnly.GetPreferredHeight(300), 24 + 24 + 14);

    Dialog full(frame.get(), buttonBox.get(), 5, false, "Head", "short", "Foot", 1);
    full.SetHeaderFont(&header);
    full.SetLinesFont(&lines);
    EXPECT_EQ(full.GetPreferredHeight(300), 48 + 16 + 10 + 14 + 8 + 16 + 8 + 30 + 8);

    Dialog mode3(frame.get(), buttonBox.get(), 5, false, "Head", "short", "Foot", 3);
    mode3.SetHeaderFont(&header);
    mode3.SetLinesFont(&lines);
    // The mode-3 sum is 16 + 8 smaller than the mode-1 sum with the same strings, matching the
    // footer text that mode 3 does not draw.
    EXPECT_EQ(mode3.GetPreferredHeight(300), 48 + 16 + 10 + 14 + 8 + 30 + 8);
}

// Return answers the first button, Escape the second or else the only one; the answer is
// a whole click on that button.
TEST_F(DialogTest, ReturnAndEscapeAnswerTheDialogsButtons) {
    struct Case {
        int mode;
        KeyCode key;
        const char* answer;  // null: the key is not taken
    };
    // Mode 3 answers both keys with its only button, 2005; mode 0 has no buttons and takes neither
    // key; Space is never taken.
    const Case cases[] = {
        {1, KEYCODE_RETURN, "2005"},  {1, KEYCODE_ESCAPE, "3005"},  {2, KEYCODE_RETURN, "2005"},
        {2, KEYCODE_ESCAPE, "3005"},  {3, KEYCODE_RETURN, "2005"},  {3, KEYCODE_ESCAPE, "2005"},
        {0, KEYCODE_RETURN, nullptr}, {0, KEYCODE_ESCAPE, nullptr}, {1, KEYCODE_SPACE, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " key " << c.key);
        Dialog d(frame.get(), buttonBox.get(), 5, true, "Head", "Lines", "Close", c.mode);
        d.Resize(100, 50, 300, 200);
        manager.AddWidget(&d);
        // The fixture's application log persists across loop iterations, so it is cleared here so
        // that each case sees only its own entries.
        app.log.clear();
        // AnswerKey returns whether it took the key, which must agree with whether a click was
        // logged.
        EXPECT_EQ(d.AnswerKey(c.key), c.answer != nullptr);
        std::vector<std::string> expected;
        if (c.answer)
            expected = {std::string("press ") + c.answer, std::string("depress ") + c.answer};
        EXPECT_EQ(app.log, expected);
        // The dialog is removed before it goes out of scope, so the manager never holds a pointer
        // to a destroyed widget.
        manager.RemoveWidget(&d);
    }
}

TEST_F(DialogTest, ModeThreeDrawsNoFooterText) {
    FixedFont header(12, 16);
    FixedFont lines(10, 14);
    for (int mode : {0, 3}) {
        SCOPED_TRACE(mode);
        Dialog d(frame.get(), buttonBox.get(), 5, false, "Head", "Body", "Foot", mode);
        d.SetHeaderFont(&header);
        d.SetLinesFont(&lines);
        d.Resize(0, 0, 300, 200);
        // Clearing the record before drawing leaves only this iteration's draws; the list is
        // shared with any duplicates the dialog makes of the font.
        header.draws->clear();
        MemoryImage target(nullptr);
        target.Create(300, 200);
        Graphics g(&target);
        d.Draw(&g);
        bool footerDrawn = false;
        // Only the header font's record is searched, so the test relies on the footer text being
        // drawn in that font.
        for (const auto& draw : *header.draws) footerDrawn |= draw.text == "Foot";
        EXPECT_EQ(footerDrawn, mode != 3);
    }
}

}  // namespace
}  // namespace Vela
