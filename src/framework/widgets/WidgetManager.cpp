// The widget manager: stacking order, update steps, dirty marking and drawing.
// Input routing lives in WidgetManagerInput.cpp.
#include "framework/widgets/WidgetManager.h"

#include <algorithm>

#include "framework/app/VelaApp.h"
#include "framework/widgets/CursorWidget.h"
#include "framework/widgets/Widget.h"
#include "graphics/DDImage.h"
#include "graphics/Graphics.h"

namespace Vela {

WidgetManager::WidgetManager(VelaApp* owner) : app(owner), cursorWidget(new CursorWidget()) {}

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
    if (w->dirty)
        return;
    w->dirty = true;
    if (w->transient)
        return;
    if (w->hasAlpha) {
        MarkDirtyFull(w);
        return;
    }
    Node node = Find(w);
    if (node == widgets.end())
        return;
    for (++node; node != widgets.end(); ++node)
        if ((*node)->Intersects(w))
            MarkDirty(*node);
}

void WidgetManager::MarkDirtyFull(Widget* w) {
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
            b->MarkDirty();
            break;
        }
        if (b->Intersects(w))
            MarkDirty(b);
    }
    for (++node; node != widgets.end(); ++node)
        if ((*node)->Intersects(w))
            MarkDirty(*node);
}

void WidgetManager::MarkAllDirty() {
    for (Widget* w : widgets) w->dirty = true;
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

// --- Drawing ---------------------------------------------------------------------------

void WidgetManager::DrawWidget(Graphics* target, Widget* w) {
    Graphics g(*target);
    g.ClipRect(w->x, w->y, w->width, w->height);
    g.Translate(w->x, w->y);
    w->Draw(&g);
    g.Translate(-w->x, -w->y);
    w->dirty = false;
}

DDImage* WidgetManager::GetTransientImage() {
    if (!transientImage) {
        transientImage = new DDImage(app ? app->ddInterface : nullptr);
        transientImage->Create(width, height);
    }
    return transientImage;
}

bool WidgetManager::DrawScreen() {
    if (!screenImage)
        return false;
    int dirtyCount = 0;
    bool hasTransients = false;
    for (Widget* w : widgets) {
        if (w->dirty)
            ++dirtyCount;
        if (w->transient)
            hasTransients = true;
    }
    bool changed = hasTransients != lastHadTransients;
    bool drewAny = false;

    if (dirtyCount > 0 || changed) {
        Graphics g(hasTransients ? GetTransientImage() : screenImage);
        for (Widget* w : widgets) {
            if (w->transient)
                break;
            if (w->visible && (w->dirty || changed)) {
                DrawWidget(&g, w);
                drewAny = true;
            }
        }
    }

    if (hasTransients && (dirtyCount > 0 || !lastHadTransients)) {
        Graphics g(screenImage);
        g.DrawImage(transientImage, 0, 0);
        auto first = std::find_if(widgets.begin(), widgets.end(),
                                  [](Widget* w) { return w->transient && w->visible; });
        for (auto node = first; node != widgets.end(); ++node) {
            if ((*node)->visible) {
                DrawWidget(&g, *node);
                drewAny = true;
            }
        }
    }

    lastHadTransients = hasTransients;
    return drewAny;
}

void WidgetManager::DrawWidgetsTo(Graphics* g) {
    for (Widget* w : widgets) {
        if (!w->visible)
            continue;
        bool wasDirty = w->dirty;
        DrawWidget(g, w);
        w->dirty = wasDirty;
    }
}

}  // namespace Vela
