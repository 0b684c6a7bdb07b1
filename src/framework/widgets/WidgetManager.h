// The flat, ordered list of widgets: stacking order, per-step updates, dirty marking and
// redrawing into the screen image, and the routing of mouse and keyboard input.
#pragma once

#include <list>
#include <memory>
#include <vector>

#include "framework/widgets/KeyCode.h"
#include "framework/widgets/Navigation.h"
#include "graphics/Rect.h"

namespace Vela {

class CursorWidget;
class DDImage;
class DrawRecorder;
class Graphics;
class Image;
class VelaApp;
class Widget;
class WidgetHost;

class WidgetManager {
public:
    // The manager of the application `app` (or of none), which is its widgets' host. Defined
    // with VelaApp (framework/app/VelaAppWidgetHost.cpp), which knows it is a WidgetHost.
    explicit WidgetManager(VelaApp* app);
    WidgetManager(VelaApp* app, WidgetHost* host);
    WidgetManager(const WidgetManager&) = delete;
    WidgetManager& operator=(const WidgetManager&) = delete;
    // Deletes the cursor widget and the transient cache; the widgets are not owned.
    ~WidgetManager();

    // --- Stacking order: the front of `widgets` is the bottom, the back the top. ---
    void AddWidget(Widget* w);
    void RemoveWidget(Widget* w);
    bool HasWidget(Widget* w);
    void BringToFront(Widget* w);
    void BringToBack(Widget* w);
    void PutBehind(Widget* w, Widget* ref);
    void PutInfront(Widget* w, Widget* ref);
    bool IsBelow(Widget* a, Widget* b);

    // A custom cursor image, or null for the system cursor.
    void SetCursorImage(Image* image);

    // --- Updating and drawing ---
    void MarkDirty(Widget* w);
    void MarkDirtyFull(Widget* w);
    void MarkAllDirty();
    void Resize(int width, int height);
    void FreeResources();
    void UpdateFrame();
    // The soonest of the visible widgets' Widget::UpdatesUntilPictureDue.
    int UpdatesUntilPictureDue() const;
    // Redraws the dirty widgets into screenImage; true if anything was drawn. A dirty
    // widget is repainted only where something changed: the rectangles of the widgets
    // marked, and the changed parts of the drawings of those that redraw changes only.
    bool DrawScreen();
    void DrawWidgetsTo(Graphics* g);
    // The parts of screenImage drawn since the last present (screen pixels), or null when
    // they are not known and anything may have changed.
    const std::vector<TRect<int>>* DrawnSincePresent() const;
    void Presented();

    // --- Input routing (coordinates in screen pixels) ---
    Widget* GetWidgetAt(int x, int y);
    void MousePosition(int x, int y);
    void RehupMouse();
    bool MouseDown(int x, int y, int clickCount);
    bool MouseUp(int x, int y);
    bool MouseMove(int x, int y);
    bool MouseDrag(int x, int y);
    bool MouseExit(int x, int y);
    bool KeyDown(KeyCode key);
    bool KeyUp(KeyCode key);
    bool KeyChar(char ch);
    void SetFocus(Widget* w);
    void GotFocus();
    void LostFocus();
    void SetBaseModal(Widget* w);
    // Takes hover, capture, focus and the modal role away from w.
    void DisableWidget(Widget* w);
    void SetPopupCommandWidget(Widget* w);
    void RemovePopupCommandWidget();

    // --- Keyboard navigation (WidgetManagerNavigation.cpp) ---
    // Moves, shows or uses the focus ring among the controls at and above `scope` (the
    // dialog on top; null for the barrier of the modal widget, or every widget). The first
    // action shows the ring; keys a widget claims (ClaimsNavigationKey) are left to it.
    // True when the action was used up and the key must go no further.
    bool Navigate(NavigationAction action, Widget* scope);
    // The mouse took over: the ring goes, and the next navigation brings it back where it was.
    void HideFocusRing();
    // The widget showing the ring, or null.
    Widget* FocusRingWidget() const { return ringShown ? ringWidget : nullptr; }

    int updateCnt = 0;
    Widget* defaultTab = nullptr;
    VelaApp* app = nullptr;
    // What the widgets use of the application; the same object as `app`.
    WidgetHost* host = nullptr;
    DDImage* screenImage = nullptr;
    DDImage* transientImage = nullptr;
    bool lastHadTransients = false;
    int width = 0;
    int height = 0;
    Widget* popupCommandWidget = nullptr;
    CursorWidget* cursorWidget = nullptr;
    bool cursorActive = false;
    std::list<Widget*> widgets;
    bool hasFocus = true;
    Widget* focusWidget = nullptr;
    Widget* lastDownWidget = nullptr;
    Widget* overWidget = nullptr;
    Widget* baseModalWidget = nullptr;
    bool mouseIn = false;
    int lastMouseX = 0;
    int lastMouseY = 0;
    bool iterMoved = false;
    std::list<Widget*>::iterator iterNode = widgets.end();
    bool keyDown[KEYCODE_TABLE_SIZE] = {};
    // The control the focus ring rests on (kept while the mouse hides it), and whether shown.
    Widget* ringWidget = nullptr;
    bool ringShown = false;

private:
    using Node = std::list<Widget*>::iterator;
    Node Find(Widget* w);
    // Every unlink goes through here, so that UpdateFrame's position survives it.
    void Unlink(Node node);
    void MoveNode(Node node, Node before);
    void MoveCursorToMouse(int x, int y);
    // Navigation (WidgetManagerNavigation.cpp).
    std::vector<Widget*> RingCandidates(Widget* scope);
    bool ScopeClaims(NavigationAction action, Widget* scope);
    void PutRing(Widget* w, bool shown);

    // Dirty marking is two things: the flags say which widgets take part in the next
    // redraw (whole widgets, as the stacking order demands), the changed areas say where
    // on the screen they are repainted.
    void FlagDirty(Widget* w);
    void FlagDirtyFull(Widget* w);
    void NoteChange(const TRect<int>& area);
    void ForgetDrawing(Widget* w);

    // Drawing (WidgetManagerDrawing.cpp).
    void FindDrawingChanges();
    void RecordDrawing(Widget* w);
    bool TouchesChanges(const TRect<int>& rect) const;
    std::vector<TRect<int>> TakeRedrawAreas(bool everything);
    bool DrawWidgetIn(Graphics* target, Widget* w, const std::vector<TRect<int>>& areas);
    void PaintWidget(Graphics* target, Widget* w);
    void DrawWidget(Graphics* target, Widget* w);
    DDImage* GetTransientImage();

    std::vector<TRect<int>> changedAreas;
    std::vector<TRect<int>> drawnAreas;
    bool drawnAreasKnown = false;
    const DDImage* drawnScreen = nullptr;
    std::unique_ptr<DrawRecorder> recorder;
    // The widgets recorded for the drawing under way: they are drawn from their recording.
    std::vector<Widget*> recordedNow;
};

}  // namespace Vela
