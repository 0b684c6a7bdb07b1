// The base of everything shown on screen: a rectangle in the widget manager's flat list,
// with dirty marking, hover/press/focus state and virtual input and drawing hooks.
#pragma once

#include <vector>

#include "framework/widgets/KeyCode.h"
#include "framework/widgets/Navigation.h"
#include "graphics/Color.h"
#include "graphics/DrawRecorder.h"
#include "graphics/Rect.h"

namespace Vela {

class Graphics;
class WidgetHost;
class WidgetManager;

class Widget {
public:
    Widget() = default;
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;
    // Remove the widget from its manager before deleting it.
    virtual ~Widget();

    virtual void AddedToManager(WidgetManager* manager);
    virtual void RemovedFromManager(WidgetManager* manager);
    virtual void OrderInManagerChanged() {}
    virtual void SetVisible(bool visible);
    // Replace the colour table; entries are opaque (r, g, b) or (r, g, b, a).
    virtual void SetColors(int (*colors)[3], int count);
    virtual void SetColors(int (*colors)[4], int count);
    // The index is not checked: stay below the count given to SetColors.
    virtual void SetColor(int index, const Color& color);
    virtual Color& GetColor(int index);
    virtual void SetTransient(bool transient);
    virtual bool HasTransparencies() { return hasTransparencies; }
    virtual void SetDisabled(bool disabled);
    virtual void ShowFinger(bool on);
    virtual void Resize(int x, int y, int width, int height);
    virtual void Resize(const TRect<int>& rect);
    virtual void Move(int x, int y);
    virtual bool WantsFocus() { return false; }
    virtual void Draw(Graphics* g) { (void)g; }
    virtual void Update() { ++updateCnt; }
    // In how many updates (1: the next) the widget must be drawn at the latest so that the
    // next picture of its animation is shown: the main loop sleeps until the soonest of
    // these. A picture that shows from update u for L updates is due at u + L - 1, so that
    // slow animations are drawn together rather than each when it turns; one that answers
    // the player, or a widget that moves at every update, is due when it changes. A widget
    // that changes only through input or calls has no picture due.
    static constexpr int kNoPictureDue = 1 << 20;
    virtual int UpdatesUntilPictureDue() const { return kNoPictureDue; }
    // Updates until a counter raised once an update next reaches a multiple of period
    // (1..period): when an animation turning every period updates shows its next frame.
    static int UpdatesToMultiple(int counter, int period) {
        const int into = counter % period;
        return period - (into < 0 ? into + period : into);
    }
    // When the next frame of an animation turning every period updates is due.
    static int FrameDue(int counter, int period) {
        return UpdatesToMultiple(counter, period) + period - 1;
    }
    virtual void GotFocus() { hasFocus = true; }
    virtual void LostFocus() { hasFocus = false; }
    virtual void KeyChar(char ch) { (void)ch; }
    virtual void KeyDown(KeyCode key);
    virtual void KeyUp(KeyCode key) { (void)key; }
    virtual void MouseEnter();
    virtual void MouseLeave();
    // Mouse coordinates are relative to the widget's top left corner; clickCount is 1 for
    // the left button and -1 for the right.
    virtual void MouseMove(int x, int y) { (void)x, (void)y; }
    virtual void MouseDown(int x, int y, int clickCount);
    virtual void MouseUp(int x, int y);
    virtual void MouseDrag(int x, int y) { (void)x, (void)y; }
    virtual bool Contains(int px, int py);
    virtual TRect<int> GetInsetRect();
    virtual TRect<int> GetRect();
    virtual bool Intersects(Widget* other);
    // Marks this widget and what it overlaps for redrawing (see WidgetManager).
    virtual void MarkDirtyFull();
    virtual void MarkDirty();

    // --- Keyboard navigation: the focus ring the manager moves between controls ---
    // Whether the ring may rest on the widget now (a control that is shown and enabled).
    virtual bool TakesFocusRing() { return false; }
    // An action while the widget holds the ring; true when the widget used it (a slider's
    // Left and Right, any control's Press).
    virtual bool Navigate(NavigationAction action) {
        (void)action;
        return false;
    }
    // Keys the widget answers itself before they move any ring: the board's arrows, a
    // text field's cursor keys. Asked only while the ring is not shown.
    virtual bool ClaimsNavigationKey(NavigationAction action) {
        (void)action;
        return false;
    }
    // Drawn by the manager over the widget's own drawing while it holds the ring.
    virtual void DrawFocusRing(Graphics* g);

    int lastUpdateCnt = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool dirty = true;
    bool visible = true;
    bool mouseVisible = true;
    bool transient = false;
    bool disabled = false;
    bool hasFocus = false;
    bool isDown = false;
    bool isOver = false;
    bool hasTransparencies = false;
    bool hasAlpha = false;
    // Set by a widget that marks itself dirty far more often than its picture changes: the
    // manager then records each of its drawings and repaints only where the recording
    // differs from the one on screen. Such a widget draws only through the Graphics it is
    // given, and its drawing depends on nothing but its own state.
    bool redrawsChangesOnly = false;
    // The manager's notes for such a widget: the recording of what is on screen, and
    // whether it marked itself dirty since.
    std::vector<DrawRecord> shownDrawing;
    bool shownDrawingKnown = false;
    bool changesPending = false;
    WidgetManager* widgetManager = nullptr;
    Color* colors = nullptr;
    Insets mouseInsets;
    bool doFinger = false;
    int updateCnt = 0;
    Widget* tabPrev = nullptr;
    Widget* tabNext = nullptr;
    // Holds the focus ring, and the ring is shown (set by the manager only).
    bool hasFocusRing = false;

protected:
    // Shown, enabled and with some size: what a control needs to take the ring.
    bool CanTakeFocusRing() const;
    // The host of the manager the widget is in; null when in none.
    WidgetHost* Host() const;
    // Shows cursor `cursorNum` (WidgetHost::SetCursor) while the widget is in a manager.
    void SetAppCursor(int cursorNum);

private:
    void RehupMouseIfManaged();
};

}  // namespace Vela
