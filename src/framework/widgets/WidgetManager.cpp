// The widget manager: stacking order, update steps and dirty marking. Drawing lives in
// WidgetManagerDrawing.cpp, input routing in WidgetManagerInput.cpp.
#include "framework/widgets/WidgetManager.h"

#include <algorithm>

#include "framework/widgets/CursorWidget.h"
#include "framework/widgets/Widget.h"
#include "graphics/DDImage.h"
#include "graphics/DrawRecorder.h"

namespace Vela {

WidgetManager::WidgetManager(VelaApp* owner, WidgetHost* widgetHost)
    : app(owner), host(widgetHost), cursorWidget(new CursorWidget()) {}

WidgetManager::~WidgetManager() {
    // Widgets outlive the manager; make sure none of them calls back into it.
    for (Widget* w : widgets) w->widgetManager = nullptr;
    widgets.clear();
    delete cursorWidget;
    delete transientImage;
}

WidgetManager::Node WidgetManager::Find(Widget* w) {
    return std::find(widgets.begin(), widgets.end(), w);
}

void WidgetManager::Unlink(Node node) {
    if (node == iterNode) {
        ++iterNode;
        iterMoved = true;
    }
    widgets.erase(node);
}

void WidgetManager::MoveNode(Node node, Node before) {
    // Restacked, the widget may now show over or under others where it did not.
    ForgetDrawing(*node);
    if (node == iterNode) {
        ++iterNode;
        iterMoved = true;
    }
    widgets.splice(before, widgets, node);
}

// --- Stacking order ------------------------------------------------------------------

void WidgetManager::AddWidget(Widget* w) {
    if (Find(w) == widgets.end()) {
        widgets.push_back(w);
        w->AddedToManager(this);
        ForgetDrawing(w);
        MarkDirty(w);
    }
    if (cursorActive && w != cursorWidget)
        BringToFront(cursorWidget);
    RehupMouse();
}

void WidgetManager::RemoveWidget(Widget* w) {
    Node node = Find(w);
    if (node == widgets.end())
        return;
    MarkDirtyFull(w);
    Unlink(node);
    DisableWidget(w);
    // Roles the input code does not release: keep no pointer to a widget that left.
    if (popupCommandWidget == w)
        popupCommandWidget = nullptr;
    if (defaultTab == w)
        defaultTab = nullptr;
    w->RemovedFromManager(this);
}

bool WidgetManager::HasWidget(Widget* w) {
    return Find(w) != widgets.end();
}

void WidgetManager::BringToFront(Widget* w) {
    Node node = Find(w);
    if (node == widgets.end())
        return;
    MoveNode(node, widgets.end());
    if (cursorActive && w != cursorWidget)
        BringToFront(cursorWidget);
    w->OrderInManagerChanged();
}

void WidgetManager::BringToBack(Widget* w) {
    Node node = Find(w);
    if (node == widgets.end())
        return;
    MoveNode(node, widgets.begin());
    w->OrderInManagerChanged();
}

void WidgetManager::PutBehind(Widget* w, Widget* ref) {
    Node node = Find(w);
    if (node == widgets.end() || w == ref)
        return;
    MoveNode(node, Find(ref));
    w->OrderInManagerChanged();
}

void WidgetManager::PutInfront(Widget* w, Widget* ref) {
    Node node = Find(w);
    if (node == widgets.end() || w == ref)
        return;
    Node refNode = Find(ref);
    MoveNode(node, refNode == widgets.end() ? refNode : std::next(refNode));
    w->OrderInManagerChanged();
}

bool WidgetManager::IsBelow(Widget* a, Widget* b) {
    // A widget is not below itself: the modal barrier keeps its own hover and focus.
    if (a == b)
        return false;
    for (Widget* w : widgets) {
        if (w == a)
            return true;
        if (w == b)
            return false;
    }
    return false;
}

// --- Custom cursor ---------------------------------------------------------------------

void WidgetManager::SetCursorImage(Image* image) {
    bool wantCursor = image != nullptr;
    if (wantCursor != cursorActive) {
        cursorActive = wantCursor;
        if (wantCursor)
            AddWidget(cursorWidget);
        else
            RemoveWidget(cursorWidget);
    }
    if (image && image != cursorWidget->image) {
        cursorWidget->SetImage(image);
        MousePosition(lastMouseX, lastMouseY);
        MoveCursorToMouse(lastMouseX, lastMouseY);
    }
}

void WidgetManager::MoveCursorToMouse(int px, int py) {
    TPoint<int> hotspot = cursorWidget->GetHotspot();
    cursorWidget->Move(px - hotspot.x, py - hotspot.y);
}

// --- Dirty marking ---------------------------------------------------------------------

void WidgetManager::MarkDirty(Widget* w) {
    // A hidden widget shows nothing that could change: hiding it repainted its place, and
    // showing it again marks it anew.
    if (!w->visible)
        return;
    if (w->redrawsChangesOnly && w->shownDrawingKnown && !w->transient)
        w->changesPending = true;
    else if (!w->transient)
        NoteChange(w->GetRect());
    FlagDirty(w);
}

void WidgetManager::MarkDirtyFull(Widget* w) {
    if (!w->transient) {
        NoteChange(w->GetRect());
        ForgetDrawing(w);
    }
    FlagDirtyFull(w);
}

void WidgetManager::MarkAllDirty() {
    for (Widget* w : widgets) {
        w->dirty = true;
        ForgetDrawing(w);
    }
    // The screen's size may not be known yet: the drawing cuts this to the screen.
    NoteChange(TRect<int>(0, 0, 1 << 30, 1 << 30));
    drawnAreasKnown = false;
}

void WidgetManager::FlagDirty(Widget* w) {
    if (w->dirty)
        return;
    w->dirty = true;
    if (w->transient)
        return;
    if (w->hasAlpha) {
        FlagDirtyFull(w);
        return;
    }
    Node node = Find(w);
    if (node == widgets.end())
        return;
    for (++node; node != widgets.end(); ++node)
        if ((*node)->Intersects(w))
            FlagDirty(*node);
}

void WidgetManager::FlagDirtyFull(Widget* w) {
    w->dirty = true;
    if (w->transient)
        return;
    Node node = Find(w);
    if (node == widgets.end())
        return;
    int right = w->x + w->width - 1;
    int bottom = w->y + w->height - 1;
    for (auto below = std::make_reverse_iterator(node); below != widgets.rend(); ++below) {
        Widget* b = *below;
        // An opaque, visible widget covering all of w hides everything further down.
        if (b->visible && !b->HasTransparencies() && b->Contains(w->x, w->y) &&
            b->Contains(right, bottom)) {
            FlagDirty(b);
            break;
        }
        if (b->Intersects(w))
            FlagDirty(b);
    }
    for (++node; node != widgets.end(); ++node)
        if ((*node)->Intersects(w))
            FlagDirty(*node);
}

void WidgetManager::NoteChange(const TRect<int>& area) {
    if (!area.IsEmpty())
        changedAreas.push_back(area);
}

// What is on screen of the widget is no longer what its last recording says.
void WidgetManager::ForgetDrawing(Widget* w) {
    w->shownDrawing.clear();
    w->shownDrawingKnown = false;
    w->changesPending = false;
}

// --- Size and resources ----------------------------------------------------------------

void WidgetManager::Resize(int newWidth, int newHeight) {
    if (newWidth == width && newHeight == height)
        return;
    width = newWidth;
    height = newHeight;
    FreeResources();
}

void WidgetManager::FreeResources() {
    delete transientImage;
    transientImage = nullptr;
}

// --- Update steps ----------------------------------------------------------------------

void WidgetManager::UpdateFrame() {
    ++updateCnt;
    // Unlink and MoveNode advance iterNode past a node they take away, so widgets may add,
    // remove or reorder widgets (themselves included) during their Update.
    iterNode = widgets.begin();
    while (iterNode != widgets.end()) {
        Widget* w = *iterNode;
        iterMoved = false;
        if (w->lastUpdateCnt != updateCnt) {
            w->lastUpdateCnt = updateCnt;
            w->Update();
        }
        if (!iterMoved)
            ++iterNode;
    }
    iterMoved = false;
}

int WidgetManager::UpdatesUntilPictureDue() const {
    int soonest = Widget::kNoPictureDue;
    for (const Widget* w : widgets)
        if (w->visible)
            soonest = std::min(soonest, w->UpdatesUntilPictureDue());
    return soonest;
}

}  // namespace Vela
