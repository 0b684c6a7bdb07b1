// The text field through real key routing: typing, undo grouping, limits, selection,
// clipboard keys (control characters 3, 22, 24, 26), word moves and mouse placement.
#include <gtest/gtest.h>

#include "framework/widgets/EditWidget.h"
#include "graphics/Graphics.h"
#include "widgets/WidgetTestSupport.h"

namespace Vela {
namespace {

constexpr KeyCode kShift = KEYCODE_SHIFT;
constexpr KeyCode kControl = KEYCODE_CONTROL;

// Records both callbacks in order, as "id:text" when the text is submitted and "id full" when
// input is refused.
class Listener : public EditListener {
public:
    void EditWidgetText(int id, const std::string& text) override {
        reports.push_back(std::to_string(id) + ":" + text);
    }
    void EditWidgetFull(int id) override { reports.push_back(std::to_string(id) + " full"); }
    std::vector<std::string> reports;
};

// The field is 200×20 at the origin with six-pixel characters, and it is registered and focused
// before each test so that key events reach it.
class EditWidgetTest : public ::testing::Test, public WidgetFixture {
protected:
    EditWidgetTest() {
        edit.SetFont(&font);
        edit.Resize(0, 0, 200, 20);
        manager.AddWidget(&edit);
        manager.SetFocus(&edit);
    }
    // The field is a member of the derived class and is destroyed before the WidgetFixture base
    // that owns the manager, so it must be unregistered first.
    ~EditWidgetTest() override { manager.RemoveWidget(&edit); }

    // Selection as [begin, end), or (-1, -1) without one.
    std::pair<int, int> Selection() const {
        // A hilite position equal to the cursor is an empty selection and reads the same as none.
        if (edit.hilitePos == -1 || edit.hilitePos == edit.cursorPos)
            return {-1, -1};
        // The hilite end can lie on either side of the cursor, so the pair is put in order.
        return {std::min(edit.cursorPos, edit.hilitePos), std::max(edit.cursorPos, edit.hilitePos)};
    }

    FixedFont font{10, 12, 6};
    Listener listener;
    // Id 12 is the number that prefixes every listener report.
    EditWidget edit{12, &listener};
};

TEST_F(EditWidgetTest, UndoTakesBackTypingAsOneStepAndRedoes) {
    // Three typed characters form one undo step: a single undo (character 26) clears all three.
    Type("abc");
    EXPECT_EQ(edit.text, "abc");
    Type("\x1a");
    EXPECT_EQ(edit.text, "");
    // A second undo immediately after the first acts as redo and puts the cursor back at the end,
    // position 3.
    Type("\x1a");
    EXPECT_EQ(edit.text, "abc");
    EXPECT_EQ(edit.cursorPos, 3);
}

TEST_F(EditWidgetTest, BackspacesGroupIntoOneUndoStep) {
    Type("hello world");
    manager.SetFocus(nullptr);
    manager.SetFocus(&edit);
    edit.lastModifyIdx = -5;  // a fresh group, as after moving the cursor elsewhere
    // Five backspaces delete "world", and a single undo restores all of it.
    for (int i = 0; i < 5; ++i) Key(KEYCODE_BACK);
    EXPECT_EQ(edit.text, "hello ");
    Type("\x1a");
    EXPECT_EQ(edit.text, "hello world");
}

// A typed character that does not fit is refused where it was typed, and reported; a paste
// keeps what fits.
TEST_F(EditWidgetTest, LimitsRefuseWhatDoesNotFitAndSaySo) {
    edit.maxChars = 3;
    // The fourth character is refused without disturbing the first three, and a single "full"
    // report is made.
    Type("abcd");
    EXPECT_EQ(edit.text, "abc");
    EXPECT_EQ(edit.cursorPos, 3);
    EXPECT_EQ(listener.reports, std::vector<std::string>{"12 full"});

    // A value of −1 turns the character limit off, so that only the pixel limit applies.
    edit.maxChars = -1;
    edit.SetText("");
    listener.reports.clear();
    edit.maxPixels = 30;            // five characters of six pixels
    edit.Resize(0, 0, 30 + 9, 20);  // just wide enough for them
    // Five characters fill the 30 pixels; the other three are refused one at a time, giving three
    // reports.
    Type("abcdefgh");
    EXPECT_EQ(edit.text, "abcde");
    EXPECT_EQ(listener.reports.size(), 3u) << "one report per refused character";
    EXPECT_EQ(edit.leftPos, 0) << "a refused character scrolls nothing away";

    Key(KEYCODE_HOME);
    // The field is full, so an X typed at the start is refused rather than pushing "e" out.
    Type("X");
    EXPECT_EQ(edit.text, "abcde") << "typed at the start, the last letter stays";
    EXPECT_EQ(edit.cursorPos, 0);

    // Backspace at position 0 deletes nothing; End and backspace then remove "e", leaving 24
    // pixels, so Z fits.
    Key(KEYCODE_BACK);
    Key(KEYCODE_END);
    Key(KEYCODE_BACK);
    Type("Z");
    EXPECT_EQ(edit.text, "abcdZ") << "room again after a deletion";

    edit.SetText("");
    listener.reports.clear();
    NullPlatform::Get().clipboard = "0123456789";
    // Character 22 pastes; the five characters that fit are kept and the whole paste gets one
    // report.
    Type("\x16");
    EXPECT_EQ(edit.text, "01234");
    EXPECT_EQ(listener.reports, std::vector<std::string>{"12 full"});
}

TEST_F(EditWidgetTest, ShiftRightSelectsAndATypedCharacterReplacesTheSelection) {
    Type("abcdef");
    Key(KEYCODE_HOME);
    Key(KEYCODE_RIGHT);
    ASSERT_EQ(edit.cursorPos, 1);
    // Shift is held down across both key presses, so each Right extends the selection from
    // position 1 to 3.
    manager.KeyDown(kShift);
    Key(KEYCODE_RIGHT);
    Key(KEYCODE_RIGHT);
    manager.KeyUp(kShift);
    EXPECT_EQ(Selection(), std::make_pair(1, 3));
    Type("x");
    // "bc" is replaced by x, giving "a" + "x" + "def", and the cursor ends just after the x at 2.
    EXPECT_EQ(edit.text, "axdef");
    EXPECT_EQ(edit.cursorPos, 2);
    EXPECT_EQ(Selection(), std::make_pair(-1, -1));
}

TEST_F(EditWidgetTest, CopyCutAndPasteThroughTheClipboard) {
    Type("abcdefgh");
    edit.cursorPos = 2;
    // Setting both ends directly selects [2, 5), which is "cde".
    edit.hilitePos = 5;
    Type("\x03");  // copy keeps the selection
    EXPECT_EQ(NullPlatform::Get().clipboard, "cde");
    EXPECT_EQ(Selection(), std::make_pair(2, 5));

    Type("\x18");  // cut
    // Cut (character 24) removes the selection and leaves the cursor at its start, 2.
    EXPECT_EQ(edit.text, "abfgh");
    EXPECT_EQ(edit.cursorPos, 2);

    NullPlatform::Get().clipboard = "XY\nignored";
    Key(KEYCODE_END);
    Type("\x16");  // paste up to the line break
    // Only "XY", the text before the line break, is inserted at the end; the cursor follows it to
    // 7.
    EXPECT_EQ(edit.text, "abfghXY");
    EXPECT_EQ(edit.cursorPos, 7);
}

TEST_F(EditWidgetTest, ControlArrowsMoveByWords) {
    Type("one two three");
    // Control stays down for all three moves below; in "one two three" the words start at 0, 4 and
    // 8.
    manager.KeyDown(kControl);
    Key(KEYCODE_LEFT);
    // From the end, position 13, Control+Left goes to 8.
    EXPECT_EQ(edit.cursorPos, 8);  // start of "three"
    Key(KEYCODE_LEFT);
    EXPECT_EQ(edit.cursorPos, 4);
    Key(KEYCODE_HOME);
    Key(KEYCODE_RIGHT);
    EXPECT_EQ(edit.cursorPos, 4);  // first character of the next word
    manager.KeyUp(kControl);
}

TEST_F(EditWidgetTest, EditingKeysTable) {
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;
        const char* text;
        int cursor;
    };
    const Case cases[] = {
        {"home then delete", {KEYCODE_HOME, KEYCODE_DELETE}, "bcd", 0},
        {"end then backspace", {KEYCODE_END, KEYCODE_BACK}, "abc", 3},
        {"backspace at the start", {KEYCODE_HOME, KEYCODE_BACK}, "abcd", 0},
        {"left past the start", {KEYCODE_HOME, KEYCODE_LEFT}, "abcd", 0},
        {"right past the end", {KEYCODE_END, KEYCODE_RIGHT}, "abcd", 4},
        {"delete at the end", {KEYCODE_END, KEYCODE_DELETE}, "abcd", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the text first makes each case start again from "abcd" with the cursor at the
        // end.
        edit.SetText("");
        Type("abcd");
        for (KeyCode k : c.keys) Key(k);
        EXPECT_EQ(edit.text, c.text);
        EXPECT_EQ(edit.cursorPos, c.cursor);
    }
}

TEST_F(EditWidgetTest, ReturnReportsTheTextUnchanged) {
    Type("Anne");
    Key(KEYCODE_RETURN);
    // Return sends the whole text to the listener and leaves the field unchanged.
    EXPECT_EQ(listener.reports, (std::vector<std::string>{"12:Anne"}));
    EXPECT_EQ(edit.text, "Anne");
}

TEST_F(EditWidgetTest, AfterSetTextOneCharacterReplacesEverything) {
    edit.SetText("Captain");
    Type("Z");
    EXPECT_EQ(edit.text, "Z");
}

TEST_F(EditWidgetTest, UnprintableAndLetterKeyCodesInsertNothing) {
    // Characters 1 and 127 are not inserted, so only "a" is typed.
    Type("a\x01\x7f");
    // Code 65 goes through Key rather than Type; letters are inserted only through KeyChar, so
    // nothing is added.
    Key(static_cast<KeyCode>(65));  // letters come as characters, not key codes
    Key(KEYCODE_SPACE);
    EXPECT_EQ(edit.text, "a");
}

TEST_F(EditWidgetTest, MouseClickPlacesTheCursorAndDragSelects) {
    Type("abcdefgh");
    // Characters are 6 wide and the text starts at 4: a click at x lands after
    // character i when x >= (a + b) / 2 + 5.
    manager.MouseMove(19, 10);
    manager.MouseDown(19, 10, 1);
    // A press at x = 19 is expected to put the cursor at 2.
    EXPECT_EQ(edit.cursorPos, 2);
    manager.MouseDrag(31, 10);
    manager.MouseUp(31, 10);
    // Dragging to x = 31 before releasing extends the selection from 2 to 4.
    EXPECT_EQ(Selection(), std::make_pair(2, 4));
}

TEST_F(EditWidgetTest, CursorBlinksEvery41Steps) {
    ASSERT_TRUE(edit.showingCursor);
    // The cursor is still visible after 40 frame updates and is hidden on the 41st.
    for (int i = 0; i < 40; ++i) manager.UpdateFrame();
    EXPECT_TRUE(edit.showingCursor);
    manager.UpdateFrame();
    EXPECT_FALSE(edit.showingCursor);
}

TEST_F(EditWidgetTest, LongTextScrollsToKeepTheCursorVisible) {
    // Forty six-pixel characters measure 240 pixels, wider than the 200-pixel field, so the view
    // must scroll.
    Type(std::string(40, 'w'));  // 240 pixels in a 200-pixel field
    EXPECT_GT(edit.leftPos, 0);
    // The cursor's pixel offset from the first visible character must stay inside the field less 8
    // pixels, 192.
    EXPECT_LT((edit.cursorPos - edit.leftPos) * 6, 200 - 8);
    Key(KEYCODE_HOME);
    EXPECT_EQ(edit.leftPos, 0);
}

TEST_F(EditWidgetTest, DrawsSelectionAsInvertedText) {
    Type("abcdef");
    edit.cursorPos = 1;
    edit.hilitePos = 3;
    MemoryImage target(nullptr);
    target.Create(200, 20);
    Graphics g(&target);
    edit.Draw(&g);
    uint32_t* px = target.GetBits();
    // On row 10, x = 2 lies before the first character; x = 12 falls in character 1, which spans
    // 10–16 with the text starting at 4, so it lies inside the selection.
    EXPECT_TRUE(PixelNear(px[10 * 200 + 2], 0xFFFFFFFFu));   // background
    EXPECT_TRUE(PixelNear(px[10 * 200 + 12], 0xFF000000u));  // selection fill over characters 1..3
    EXPECT_TRUE(PixelNear(px[0], 0xFF000000u));              // outline
}

}  // namespace
}  // namespace Vela
