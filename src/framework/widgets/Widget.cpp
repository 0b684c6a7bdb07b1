// The widget base: geometry, visibility, colours, focus, hover and dirty-marking hooks.
#include "framework/widgets/Widget.h"

#include "framework/widgets/WidgetHost.h"
#include "framework/widgets/WidgetManager.h"
#include "graphics/Graphics.h"

namespace Vela {

// The widget owns the colour table that SetColors allocates.
Widget::~Widget() {
    delete[] colors;
}

void Widget::AddedToManager(WidgetManager* manager) {
    widgetManager = manager;
}

void Widget::RemovedFromManager(WidgetManager*) {
    widgetManager = nullptr;
}

void Widget::RehupMouseIfManaged() {
    if (widgetManager)
        widgetManager->RehupMouse();
}

// Showing marks just the widget, while hiding marks it full so the widgets below repaint where it
// was. RehupMouse is asked in both cases, since what lies under the mouse changed.
void Widget::SetVisible(bool isVisible) {
    if (visible == isVisible)
        return;
    visible = isVisible;
    if (visible)
        MarkDirty();
    else
        MarkDirtyFull();
    RehupMouseIfManaged();
}

void Widget::SetColors(int (*table)[3], int count) {
    delete[] colors;
    // A count of zero or less gives an empty table.
    colors = new Color[count > 0 ? count : 0];
    for (int i = 0; i < count; ++i) colors[i] = Color(table[i][0], table[i][1], table[i][2], 255);
    MarkDirty();
}

void Widget::SetColors(int (*table)[4], int count) {
    delete[] colors;
    colors = new Color[count > 0 ? count : 0];
    for (int i = 0; i < count; ++i)
        SetColor(i, Color(table[i][0], table[i][1], table[i][2], table[i][3]));
    MarkDirty();
}

void Widget::SetColor(int index, const Color& color) {
    colors[index] = color;
    MarkDirty();
}

Color& Widget::GetColor(int index) {
    return colors[index];
}

void Widget::SetTransient(bool isTransient) {
    if (transient == isTransient)
        return;
    // The order matters. A widget becoming transient is marked full while still non-transient, so
    // the manager notes its area and flags what lies around it. A widget leaving transience is
    // cleared first so that MarkDirty notes its area.
    if (!isTransient) {
        transient = false;
        MarkDirty();
    } else {
        MarkDirtyFull();
        transient = true;
    }
}

void Widget::SetDisabled(bool isDisabled) {
    // The manager is told before the flag changes. When the widget is re-enabled under the last
    // mouse position, that position is replayed through MousePosition.
    if (isDisabled && widgetManager)
        widgetManager->DisableWidget(this);
    disabled = isDisabled;
    MarkDirty();
    if (!isDisabled && widgetManager &&
        Contains(widgetManager->lastMouseX, widgetManager->lastMouseY))
        widgetManager->MousePosition(widgetManager->lastMouseX, widgetManager->lastMouseY);
}

void Widget::ShowFinger(bool on) {
    SetAppCursor(on ? 1 : 0);
}

WidgetHost* Widget::Host() const {
    return widgetManager ? widgetManager->host : nullptr;
}

void Widget::SetAppCursor(int cursorNum) {
    if (WidgetHost* host = Host())
        host->SetCursor(cursorNum);
}

void Widget::Resize(int newX, int newY, int newWidth, int newHeight) {
    if (x == newX && y == newY && width == newWidth && height == newHeight)
        return;
    // Marked full at the old rectangle so that what it covered repaints, then marked at the new
    // one.
    MarkDirtyFull();
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
    MarkDirty();
    RehupMouseIfManaged();
}

void Widget::Resize(const TRect<int>& rect) {
    Resize(rect.x, rect.y, rect.width, rect.height);
}

void Widget::Move(int newX, int newY) {
    Resize(newX, newY, width, height);
}

void Widget::KeyDown(KeyCode key) {
    if (key != KEYCODE_TAB || !widgetManager)
        return;
    // Shift reverses the tab order, and a widget without a link in that direction keeps the focus.
    Widget* next = widgetManager->keyDown[KEYCODE_SHIFT] ? tabPrev : tabNext;
    if (next)
        widgetManager->SetFocus(next);
}

void Widget::MouseEnter() {
    isOver = true;
    if (doFinger)
        ShowFinger(true);
}

void Widget::MouseLeave() {
    isOver = false;
    if (doFinger)
        ShowFinger(false);
}

void Widget::MouseDown(int, int, int) {
    isDown = true;
}

void Widget::MouseUp(int, int) {
    isDown = false;
}

bool Widget::Contains(int px, int py) {
    // Half-open, in the same coordinates as x and y: with x 10 and width 5, columns 10 to 14 are
    // inside.
    return px >= x && px < x + width && py >= y && py < y + height;
}

TRect<int> Widget::GetInsetRect() {
    return TRect<int>(x + mouseInsets.left, y + mouseInsets.top,
                      width - mouseInsets.left - mouseInsets.right,
                      height - mouseInsets.top - mouseInsets.bottom);
}

TRect<int> Widget::GetRect() {
    return TRect<int>(x, y, width, height);
}

bool Widget::Intersects(Widget* other) {
    return GetRect().Intersects(other->GetRect());
}

void Widget::MarkDirtyFull() {
    // Outside a manager only the flag is set, and AddWidget marks the widget dirty when it joins.
    if (widgetManager)
        widgetManager->MarkDirtyFull(this);
    else
        dirty = true;
}

void Widget::MarkDirty() {
    if (widgetManager)
        widgetManager->MarkDirty(this);
    else
        dirty = true;
}

bool Widget::CanTakeFocusRing() const {
    // A hidden or zero-sized widget, or one outside a manager, never takes the ring.
    return widgetManager && visible && mouseVisible && !disabled && width > 0 && height > 0;
}

// A light ring two pixels wide inside the widget's edge, with a dark line inside it so
// that it reads on light and dark art alike.
void Widget::DrawFocusRing(Graphics* g) {
    const Color light(255, 236, 110);
    const Color dark(40, 20, 0);
    g->SetColor(light);
    g->DrawRect(0, 0, width - 1, height - 1);
    g->DrawRect(1, 1, width - 3, height - 3);
    g->SetColor(dark);
    g->DrawRect(2, 2, width - 5, height - 5);
}

}  // namespace Vela
