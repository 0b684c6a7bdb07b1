// EditWidget: the one-line text field — cursor, selection, horizontal scrolling, blinking,
// clipboard keys and one level of undo. Return reports the text to the listener.
#pragma once

#include <string>

#include "framework/widgets/EditListener.h"
#include "framework/widgets/Widget.h"

namespace Vela {

class Font;

class EditWidget : public Widget {
public:
    // The colour table's slots.
    enum ColorSlot : int {
        COLOR_BACKGROUND,
        COLOR_OUTLINE,
        COLOR_TEXT,
        COLOR_SELECTION,
        COLOR_SELECTED_TEXT,
    };

    EditWidget(int id, EditListener* listener);
    ~EditWidget() override;

    // key is a key code (0 for none), ch a typed character (0 for none).
    virtual void ProcessKey(KeyCode key, char ch);
    // Replaces the text and selects all of it, so the first typed character replaces it.
    virtual void SetText(const std::string& text);
    virtual void SetFont(Font* font);
    virtual bool IsPartOfWord(char c);
    // The text index nearest a click at x (widget coordinates).
    virtual int GetCharAt(int x, int y);
    // Scrolls so the cursor is visible: by 10 characters at a time when bigJump, else 1.
    virtual void FocusCursor(bool bigJump);

    void Resize(int x, int y, int width, int height) override;
    using Widget::Resize;
    bool WantsFocus() override { return true; }
    bool TakesFocusRing() override { return CanTakeFocusRing(); }
    // The cursor keys stay the field's while it has the keyboard focus.
    bool ClaimsNavigationKey(NavigationAction action) override;
    void Draw(Graphics* g) override;
    void Update() override;
    int UpdatesUntilPictureDue() const override;
    void GotFocus() override;
    void LostFocus() override;
    void KeyChar(char ch) override;
    void KeyDown(KeyCode key) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseDrag(int x, int y) override;
    void MarkDirty() override;

    int id = 0;
    std::string text;
    Font* font = nullptr;
    EditListener* listener = nullptr;
    bool showingCursor = false;
    int cursorPos = 0;
    int hilitePos = -1;
    int blinkAcc = 0;
    int leftPos = 0;
    int maxChars = -1;
    int maxPixels = -1;
    std::string undoText;
    int undoCursor = 0;
    int undoHilitePos = 0;
    int lastModifyIdx = 0;

private:
    struct Selection {
        int begin = 0;
        int end = 0;
    };
    bool HasSelection() const { return hilitePos != -1 && hilitePos != cursorPos; }
    Selection GetSelection() const;
    // Replaces the selection with `with`, leaving the cursor after it and no selection.
    void ReplaceSelection(const std::string& with);
    bool ProcessClipboardChar(char ch, bool& dropSelection, bool& modified);
    // Whose clipboard copy and paste use: the manager's host, or the shared one while the
    // widget is in no manager.
    WidgetHost* ClipboardHost() const;
    void ProcessEditKey(KeyCode key, char ch, bool shift, bool control, bool& modified);
    void MoveWordLeft();
    void MoveWordRight();
    void InsertTyped(char ch, bool& modified);
    bool ExceedsLimits();
    void ApplyLimits();
    int TextWidth(int endIndex);
    void EnsureFont();
    void DrawText(Graphics* g, int textTop);
    void Paste(bool& modified);
};

}  // namespace Vela
