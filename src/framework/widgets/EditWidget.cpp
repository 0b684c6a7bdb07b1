// EditWidget: key handling with undo grouping, scrolling, mouse placement and drawing.
#include "framework/widgets/EditWidget.h"

#include <algorithm>
#include <cstdlib>

#include "framework/widgets/WidgetHost.h"
#include "framework/widgets/WidgetManager.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"

namespace Vela {

namespace {
// The characters typed with Control held: Control+C, +V, +X and +Z.
constexpr char kCopy = 3;
constexpr char kPaste = 22;
constexpr char kCut = 24;
constexpr char kUndo = 26;
// Keys that move the cursor; with Shift held they extend the selection.
bool IsMovementKey(KeyCode key) {
    return key == KEYCODE_END || key == KEYCODE_HOME || key == KEYCODE_LEFT || key == KEYCODE_RIGHT;
}
// Keys that act on the text by their code alone.
bool IsEditKey(KeyCode key) {
    return key == KEYCODE_BACK || key == KEYCODE_RETURN || key == KEYCODE_DELETE;
}
// Update steps between two blinks of the cursor.
constexpr int kBlinkSteps = 40;
// Text starts this far in from the left edge; as much is kept free on the right.
constexpr int kTextMargin = 4;
}  // namespace

// Five RGB rows in slot order: white background, black outline, black text, black selection and
// white selected text, so a selection shows white on black.
EditWidget::EditWidget(int id, EditListener* listener) : id(id), listener(listener) {
    int fieldColors[5][3] = {{255, 255, 255}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {255, 255, 255}};
    SetColors(fieldColors, 5);
}

// The widget owns font. SetFont deletes the previous font and stores a duplicate, so the caller
// keeps its own.
EditWidget::~EditWidget() {
    delete font;
}

void EditWidget::EnsureFont() {
    if (!font)
        font = CreateWidgetFont(10, false);
}

void EditWidget::SetFont(Font* newFont) {
    delete font;
    font = newFont ? newFont->Duplicate() : nullptr;
}

// The cursor goes to the end and hilitePos to 0, which selects the whole text. For empty text both
// are 0 and nothing is selected.
void EditWidget::SetText(const std::string& newText) {
    text = newText;
    cursorPos = static_cast<int>(text.size());
    hilitePos = 0;
    MarkDirty();
}

bool EditWidget::IsPartOfWord(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

EditWidget::Selection EditWidget::GetSelection() const {
    return Selection{std::min(cursorPos, hilitePos), std::max(cursorPos, hilitePos)};
}

void EditWidget::ReplaceSelection(const std::string& with) {
    Selection sel = GetSelection();
    // GetSelection gives begin and end in order, so an anchor on either side of the cursor cuts
    // the same span.
    text = text.substr(0, sel.begin) + with + text.substr(sel.end);
    cursorPos = sel.begin + static_cast<int>(with.size());
    hilitePos = -1;
}

// Pixel width of the first endIndex characters, with the index clamped to 0..size, or 0 without a
// font. The difference of two calls is the width of a span.
int EditWidget::TextWidth(int endIndex) {
    if (!font)
        return 0;
    endIndex = std::clamp(endIndex, 0, static_cast<int>(text.size()));
    return font->StringWidth(text.substr(0, endIndex));
}

void EditWidget::KeyDown(KeyCode key) {
    // Letters arrive again as typed characters. The range deliberately stops at Y, as it
    // always has: Z's code goes on to ProcessKey, which ignores a code that neither moves
    // the cursor nor edits, so leaving Z out changes nothing.
    if (key < KEYCODE_A || key >= KEYCODE_Z)
        ProcessKey(key, 0);
    Widget::KeyDown(key);
}

void EditWidget::KeyChar(char ch) {
    ProcessKey(KEYCODE_UNKNOWN, ch);
    Widget::KeyChar(ch);
}

void EditWidget::ProcessKey(KeyCode key, char ch) {
    if (key == KEYCODE_SHIFT || key == KEYCODE_CONTROL)
        return;
    // The key code of a printable key comes before its typed character: on its own it
    // must leave the selection alone, so that the character replaces it.
    if (ch == 0 && !IsMovementKey(key) && !IsEditKey(key))
        return;
    EnsureFont();
    // Modifier state comes from the manager's key table. Outside a manager both modifiers count as
    // released.
    bool shift = widgetManager && widgetManager->keyDown[KEYCODE_SHIFT];
    bool control = widgetManager && widgetManager->keyDown[KEYCODE_CONTROL];
    bool extending = shift && IsMovementKey(key);
    // Shift with a movement key anchors a new selection at the current cursor when none exists.
    if (extending && hilitePos == -1)
        hilitePos = cursorPos;

    // A snapshot taken before the key. It is used to refuse a character that does not fit and as
    // the undo state when the key modifies the text.
    std::string oldText = text;
    int oldCursor = cursorPos;
    int oldHilite = hilitePos;
    int oldLeft = leftPos;
    // After any key except a Shift-extended movement the selection ends. Copy, undo and a refused
    // character clear dropSelection to keep it.
    bool dropSelection = !extending;
    bool modified = false;

    const bool typed = !ProcessClipboardChar(ch, dropSelection, modified);
    if (typed)
        ProcessEditKey(key, ch, shift, control, modified);

    // A typed character that does not fit is refused whole, wherever it went; pasted text
    // keeps what fits.
    const bool full = ExceedsLimits();
    if (full && typed) {
        text = oldText;
        cursorPos = oldCursor;
        hilitePos = oldHilite;
        leftPos = oldLeft;
        dropSelection = false;
        modified = false;
    }
    // ApplyLimits cuts pasted text to maxChars, then drops characters from the end until the text
    // fits maxPixels.
    ApplyLimits();
    // Edit handling can leave the cursor at -1 (Backspace or Left at 0) or past the end (Right at
    // the end). Clamping here brings it back into 0..size.
    cursorPos = std::clamp(cursorPos, 0, static_cast<int>(text.size()));
    if (hilitePos > static_cast<int>(text.size()))
        hilitePos = static_cast<int>(text.size());
    if (cursorPos != oldCursor) {
        blinkAcc = 0;
        showingCursor = true;
    }
    FocusCursor(true);
    if (dropSelection)
        hilitePos = -1;
    // Only a modifying key replaces the undo state. Grouped keystrokes leave modified false, so
    // undo returns to the state before the group's first key.
    if (modified) {
        undoText = oldText;
        undoCursor = oldCursor;
        undoHilitePos = oldHilite;
    }
    MarkDirty();
    // This is reported after the state is settled, both for a refused character and for a trimmed
    // paste.
    if (full)
        listener->EditWidgetFull(id);
}

WidgetHost* EditWidget::ClipboardHost() const {
    return widgetManager ? widgetManager->host : WidgetHost::Shared();
}

// Copy, cut, paste and undo; false when ch is none of them.
bool EditWidget::ProcessClipboardChar(char ch, bool& dropSelection, bool& modified) {
    WidgetHost* host = ClipboardHost();
    switch (ch) {
        case kCopy:
        case kCut:
            if (HasSelection()) {
                Selection sel = GetSelection();
                if (host)
                    host->CopyToClipboard(text.substr(sel.begin, sel.end - sel.begin));
                if (ch == kCut) {
                    ReplaceSelection("");
                    modified = true;
                } else {
                    dropSelection = false;
                }
            }
            return true;
        case kPaste:
            Paste(modified);
            return true;
        case kUndo:
            // Undo swaps the current and stored states, so a second Control+Z brings back what the
            // first undid.
            std::swap(text, undoText);
            std::swap(cursorPos, undoCursor);
            std::swap(hilitePos, undoHilitePos);
            lastModifyIdx = -1;
            dropSelection = false;
            return true;
        default:
            return false;
    }
}

void EditWidget::Paste(bool& modified) {
    WidgetHost* host = ClipboardHost();
    if (!host)
        return;
    std::string clip = host->GetClipboard();
    // Only the clipboard's first line is kept; with no line break find_first_of gives npos and the
    // whole string stays. Characters the font draws with zero width are dropped, and an empty
    // result changes nothing.
    clip = clip.substr(0, clip.find_first_of("\r\n"));
    std::string pasted;
    for (char c : clip) {
        if (font->CharWidth(c) != 0)
            pasted += c;
    }
    if (pasted.empty())
        return;
    if (HasSelection()) {
        ReplaceSelection(pasted);
    } else {
        text.insert(static_cast<size_t>(cursorPos), pasted);
        cursorPos += static_cast<int>(pasted.size());
    }
    modified = true;
}

void EditWidget::ProcessEditKey(KeyCode key, char ch, bool shift, bool control, bool& modified) {
    int length = static_cast<int>(text.size());
    switch (key) {
        case KEYCODE_BACK:  // successive deletions form one undo step.
            if (text.empty())
                break;
            if (HasSelection()) {
                ReplaceSelection("");
                modified = true;
            } else {
                // Deletions are grouped by setting lastModifyIdx to old - 2. Example: Backspace at
                // cursor 5 sets it to 3; the next Backspace starts at 4, which equals 3 + 1, so
                // modified stays false.
                int old = cursorPos;
                if (cursorPos > 0)
                    text.erase(static_cast<size_t>(cursorPos - 1), 1);
                // At position 0 nothing is erased, but the cursor goes to -1, and ProcessKey
                // clamps it back to 0.
                cursorPos -= 1;
                modified = old != lastModifyIdx + 1;
                lastModifyIdx = old - 2;
            }
            hilitePos = -1;
            break;
        case KEYCODE_RETURN:
            // Return only reports the text and leaves it unchanged.
            listener->EditWidgetText(id, text);
            break;
        case KEYCODE_END:
            cursorPos = length;
            break;
        case KEYCODE_HOME:
            cursorPos = 0;
            break;
        case KEYCODE_LEFT:
            if (control) {
                MoveWordLeft();
            } else if (shift || !HasSelection()) {
                cursorPos -= 1;
            } else {
                cursorPos = std::min(cursorPos, hilitePos);
            }
            break;
        case KEYCODE_RIGHT:
            if (control)
                MoveWordRight();
            if (shift || !HasSelection()) {
                cursorPos += 1;
            } else {
                cursorPos = std::max(cursorPos, hilitePos);
            }
            break;
        case KEYCODE_DELETE:  // successive deletions form one undo step.
            if (text.empty())
                break;
            if (HasSelection()) {
                ReplaceSelection("");
                modified = true;
            } else {
                if (cursorPos < length)
                    text.erase(static_cast<size_t>(cursorPos), 1);
                // Delete leaves the cursor in place, so repeated deletes at one index match
                // lastModifyIdx and form a single undo step.
                modified = cursorPos != lastModifyIdx;
                lastModifyIdx = cursorPos;
            }
            break;
        default:
            InsertTyped(ch, modified);
            break;
    }
}

// First skips the non-word characters left of the cursor, then the word itself, ending at the
// start of that word. cursorPos > 0 is tested before each read of text[cursorPos - 1].
void EditWidget::MoveWordLeft() {
    auto before = [this] { return text[static_cast<size_t>(cursorPos - 1)]; };
    while (cursorPos > 0 && !IsPartOfWord(before())) --cursorPos;
    while (cursorPos > 0 && IsPartOfWord(before())) --cursorPos;
}

// Reads the character after the cursor and stops at the last index, so text[cursorPos + 1] stays
// in range. Empty text gives last -1 and no movement.
void EditWidget::MoveWordRight() {
    int last = static_cast<int>(text.size()) - 1;
    auto after = [this] { return text[static_cast<size_t>(cursorPos + 1)]; };
    while (cursorPos < last && IsPartOfWord(after())) ++cursorPos;
    while (cursorPos < last && !IsPartOfWord(after())) ++cursorPos;
}

// Typing into the text: consecutive characters form one undo step.
void EditWidget::InsertTyped(char ch, bool& modified) {
    // Only printable ASCII from 32 to 126 that the font can draw is inserted; any other character
    // changes nothing.
    if (ch < 32 || ch > 126 || font->CharWidth(ch) == 0)
        return;
    if (HasSelection()) {
        ReplaceSelection(std::string(1, ch));
        modified = true;
    } else {
        text.insert(static_cast<size_t>(std::clamp(cursorPos, 0, static_cast<int>(text.size()))), 1,
                    ch);
        // A typed character joins the current undo step when the cursor is one past the last
        // insertion. Typing at 5 sets lastModifyIdx to 5 and the cursor to 6, and the next
        // character at 6 equals 5 + 1.
        modified = cursorPos != lastModifyIdx + 1;
        lastModifyIdx = cursorPos;
        cursorPos += 1;
    }
    FocusCursor(false);
}

// A negative limit is off, and the pixel limit is checked only when there is a font.
bool EditWidget::ExceedsLimits() {
    return (maxChars >= 0 && static_cast<int>(text.size()) > maxChars) ||
           (maxPixels >= 0 && font && font->StringWidth(text) > maxPixels);
}

void EditWidget::ApplyLimits() {
    if (maxChars >= 0 && static_cast<int>(text.size()) > maxChars)
        text.resize(static_cast<size_t>(maxChars));
    if (maxPixels >= 0 && font) {
        while (!text.empty() && font->StringWidth(text) > maxPixels) text.pop_back();
    }
}

// First moves leftPos back until the cursor is not left of it. Then it advances leftPos while the
// text from leftPos to the cursor is at least width - 8 wide, the room between the two margins. At
// a width of 8 or less the second loop is skipped.
void EditWidget::FocusCursor(bool bigJump) {
    int step = bigJump ? 10 : 1;
    while (cursorPos < leftPos) {
        leftPos = std::max(0, leftPos - step);
        MarkDirty();
    }
    if (!font)
        return;
    while (width - 8 > 0 && leftPos < cursorPos &&
           TextWidth(cursorPos) - TextWidth(leftPos) >= width - 8) {
        leftPos += step;
        MarkDirty();
    }
}

// Returns one past the last character, counted from leftPos, whose midpoint plus 5 pixels is at or
// left of x; clickY is ignored. Example with 6-pixel characters and leftPos 0: x = 14 passes
// character 0 (3 + 5 = 8) and character 1 (9 + 5 = 14) but not character 2 (20), which gives 2.
int EditWidget::GetCharAt(int clickX, int clickY) {
    (void)clickY;
    EnsureFont();
    int result = leftPos;
    int length = static_cast<int>(text.size());
    int base = TextWidth(leftPos);
    for (int i = leftPos; i < length; ++i) {
        int a = TextWidth(i) - base;
        int b = TextWidth(i + 1) - base;
        if (clickX >= (a + b) / 2 + 5)
            result = i + 1;
    }
    return result;
}

void EditWidget::Resize(int newX, int newY, int newWidth, int newHeight) {
    Widget::Resize(newX, newY, newWidth, newHeight);
    FocusCursor(false);
}

void EditWidget::Update() {
    Widget::Update();
    if (!hasFocus)
        return;
    // The counter must exceed kBlinkSteps, so the caret toggles once every kBlinkSteps + 1
    // updates.
    if (++blinkAcc > kBlinkSteps) {
        MarkDirty();
        blinkAcc = 0;
        showingCursor = !showingCursor;
    }
}

// The caret blinks while the field has the focus.
int EditWidget::UpdatesUntilPictureDue() const {
    // The number of updates left before Update toggles the caret. From blinkAcc 0 this is 41,
    // matching the toggle, and it is never below 1.
    return hasFocus ? std::max(kBlinkSteps + 1 - blinkAcc, 1) : kNoPictureDue;
}

void EditWidget::GotFocus() {
    Widget::GotFocus();
    showingCursor = true;
    blinkAcc = 0;
    MarkDirty();
}

void EditWidget::LostFocus() {
    Widget::LostFocus();
    showingCursor = false;
    MarkDirty();
}

void EditWidget::MouseEnter() {
    Widget::MouseEnter();
    SetAppCursor(3);
}

void EditWidget::MouseLeave() {
    Widget::MouseLeave();
    SetAppCursor(0);
}

void EditWidget::MouseDown(int mouseX, int mouseY, int clickCount) {
    Widget::MouseDown(mouseX, mouseY, clickCount);
    hilitePos = -1;
    cursorPos = GetCharAt(mouseX, mouseY);
    // A double click selects the word around the click: the anchor moves left and the cursor moves
    // right over word characters. A click with no word character on either side selects nothing.
    if (clickCount > 1) {
        int length = static_cast<int>(text.size());
        hilitePos = cursorPos;
        while (hilitePos > 0 && IsPartOfWord(text[static_cast<size_t>(hilitePos - 1)])) --hilitePos;
        while (cursorPos < length && IsPartOfWord(text[static_cast<size_t>(cursorPos)]))
            ++cursorPos;
    }
    MarkDirty();
    FocusCursor(false);
}

void EditWidget::MouseDrag(int mouseX, int mouseY) {
    // A drag without an anchor anchors the selection at the cursor that MouseDown placed.
    if (hilitePos == -1)
        hilitePos = cursorPos;
    cursorPos = GetCharAt(mouseX, mouseY);
    MarkDirty();
    FocusCursor(false);
}

void EditWidget::MarkDirty() {
    // A background that is not fully opaque takes MarkDirtyFull instead of MarkDirty. The colour
    // table is checked first because it may not be set.
    if (colors && colors[COLOR_BACKGROUND].alpha != 255) {
        Widget::MarkDirtyFull();
    } else {
        Widget::MarkDirty();
    }
}

void EditWidget::DrawText(Graphics* g, int textTop) {
    // Drawing goes through a copy of the graphics, so the clip stays local. The text is clipped
    // between the margins and starts at leftPos, clamped for shorter text.
    Graphics clipped(*g);
    clipped.ClipRect(kTextMargin, 0, width - 2 * kTextMargin, height);
    clipped.DrawString(
        text.substr(static_cast<size_t>(std::min<int>(leftPos, static_cast<int>(text.size())))),
        kTextMargin, textTop + font->GetAscent());
}

void EditWidget::Draw(Graphics* g) {
    EnsureFont();
    g->SetFont(font);
    g->SetColor(colors[COLOR_BACKGROUND]);
    g->FillRect(0, 0, width, height);

    int textTop = (height - font->GetHeight()) / 2;
    g->SetColor(colors[COLOR_TEXT]);
    DrawText(g, textTop);

    int base = TextWidth(leftPos);
    int cx = TextWidth(cursorPos) - base;
    // Without a selection the marked span is 2 pixels wide, which draws the caret. While the caret
    // is hidden, cx moves 2 right onto hx and the span is empty.
    int hx = HasSelection() ? TextWidth(hilitePos) - base : cx + 2;
    if (!showingCursor)
        cx += 2;
    // Both ends of the span are kept within 0..width - 8 so the mark stays between the margins.
    int limit = std::max(0, width - 8);
    cx = std::clamp(cx, 0, limit);
    hx = std::clamp(hx, 0, limit);
    Graphics marked(*g);
    // The selection is drawn by clipping a second copy to the marked span, filling it, then
    // drawing the text again inside it in the selected-text colour.
    marked.ClipRect(std::min(cx, hx) + kTextMargin, textTop, std::abs(hx - cx), font->GetHeight());
    marked.SetColor(colors[COLOR_SELECTION]);
    marked.FillRect(0, 0, width, height);
    marked.SetColor(colors[COLOR_SELECTED_TEXT]);
    DrawText(&marked, textTop);

    g->SetColor(colors[COLOR_OUTLINE]);
    g->DrawRect(0, 0, width - 1, height - 1);
}

bool EditWidget::ClaimsNavigationKey(NavigationAction action) {
    return hasFocus && (action == NavigationAction::Left || action == NavigationAction::Right);
}

}  // namespace Vela
