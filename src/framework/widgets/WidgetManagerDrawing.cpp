// The widget manager's drawing: dirty widgets repainted bottom to top, each only inside
// the changed areas, with the transient widgets over a cached picture of the others.
#include <algorithm>
#include <iterator>

#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetHost.h"
#include "framework/widgets/WidgetManager.h"
#include "graphics/DDImage.h"
#include "graphics/DrawRecorder.h"
#include "graphics/Graphics.h"
#include "graphics/RectCover.h"

namespace Vela {

namespace {

// More changed rectangles than this in one drawing and the widget is repainted whole:
// cutting them apart would cost more than the pixels saved.
constexpr size_t kMaxChangedParts = 400;
// Changed areas this close are repainted as one: every area costs a pass over the widgets'
// drawings and a request to the display server, worth about this many pixels.
constexpr long kJoinSpare = 1024;
// Drawn areas kept for the present step; past this many they are dropped as unknown.
constexpr size_t kMaxDrawnAreas = 256;

}  // namespace

// --- Widgets that redraw their changes only ----------------------------------------------

// Records every such widget that will be drawn, and notes where its drawing changed. A
// change found may reach another such widget, hence the passes until none is new.
void WidgetManager::FindDrawingChanges() {
    std::vector<Widget*>& recorded = recordedNow;
    recorded.clear();
    for (bool again = true; again;) {
        again = false;
        for (Widget* w : widgets) {
            if (!w->redrawsChangesOnly)
                continue;
            if (!w->visible || w->transient) {
                ForgetDrawing(w);
                continue;
            }
            const bool drawn = w->changesPending || !w->shownDrawingKnown ||
                               (w->dirty && TouchesChanges(w->GetRect()));
            if (!drawn || !w->dirty ||
                std::find(recorded.begin(), recorded.end(), w) != recorded.end())
                continue;
            recorded.push_back(w);
            RecordDrawing(w);
            again = true;
        }
    }
}

void WidgetManager::RecordDrawing(Widget* w) {
    const int screenWidth = screenImage->GetWidth();
    const int screenHeight = screenImage->GetHeight();
    if (!recorder || recorder->GetWidth() != screenWidth || recorder->GetHeight() != screenHeight)
        recorder = std::make_unique<DrawRecorder>(screenWidth, screenHeight);
    recorder->Clear();
    Graphics g(recorder.get());
    PaintWidget(&g, w);

    const TRect<int> rect = w->GetRect();
    std::vector<TRect<int>> changes;
    if (w->shownDrawingKnown)
        changes = ChangedAreas(w->shownDrawing, recorder->Records());
    if (!w->shownDrawingKnown || changes.size() > kMaxChangedParts)
        changes.assign(1, rect);
    recorder->TakeRecords(w->shownDrawing);
    w->shownDrawingKnown = true;
    w->changesPending = false;

    // What lies over a change is repainted there too.
    const auto above = std::next(std::find(widgets.begin(), widgets.end(), w));
    for (const TRect<int>& change : changes) {
        const TRect<int> part = change.Intersection(rect);
        if (part.IsEmpty())
            continue;
        NoteChange(part);
        for (auto node = above; node != widgets.end(); ++node)
            if ((*node)->GetRect().Intersects(part))
                FlagDirty(*node);
    }
}

bool WidgetManager::TouchesChanges(const TRect<int>& rect) const {
    return std::any_of(changedAreas.begin(), changedAreas.end(),
                       [&](const TRect<int>& area) { return area.Intersects(rect); });
}

// --- Drawing -----------------------------------------------------------------------------

std::vector<TRect<int>> WidgetManager::TakeRedrawAreas(bool everything) {
    const TRect<int> screen(0, 0, screenImage->GetWidth(), screenImage->GetHeight());
    std::vector<TRect<int>> areas;
    if (everything) {
        areas.push_back(screen);
    } else {
        for (const TRect<int>& area : changedAreas) areas.push_back(area.Intersection(screen));
        areas = DisjointPieces(JoinNearby(std::move(areas), kJoinSpare));
    }
    changedAreas.clear();
    return areas;
}

// Draws w in its own coordinates, cut to its rectangle; the dirty flag is left alone.
void WidgetManager::PaintWidget(Graphics* target, Widget* w) {
    Graphics g(*target);
    g.ClipRect(w->x, w->y, w->width, w->height);
    g.Translate(w->x, w->y);
    w->Draw(&g);
    if (w->hasFocusRing)
        w->DrawFocusRing(&g);
}

void WidgetManager::DrawWidget(Graphics* target, Widget* w) {
    PaintWidget(target, w);
    w->dirty = false;
}

// Draws w once for each area it meets, cut to that area. True if it drew anywhere.
bool WidgetManager::DrawWidgetIn(Graphics* target, Widget* w,
                                 const std::vector<TRect<int>>& areas) {
    bool drew = false;
    const TRect<int> rect = w->GetRect();
    // A widget recorded for this drawing is drawn from the recording: its own drawing code
    // would run again for every area.
    const bool replay = std::find(recordedNow.begin(), recordedNow.end(), w) != recordedNow.end() &&
                        CanReplay(w->shownDrawing);
    for (const TRect<int>& area : areas) {
        if (!area.Intersects(rect))
            continue;
        if (replay) {
            Replay(w->shownDrawing, target->destImage, area.Intersection(target->clipRect));
            drew = true;
            continue;
        }
        Graphics clipped(*target);
        clipped.ClipRect(area);
        DrawWidget(&clipped, w);
        drew = true;
    }
    w->dirty = false;
    return drew;
}

DDImage* WidgetManager::GetTransientImage() {
    if (!transientImage) {
        transientImage = new DDImage(host ? host->ScreenImageOwner() : nullptr);
        transientImage->Create(width, height);
        transientImage->SetImageMode(false, false);
    }
    return transientImage;
}

bool WidgetManager::DrawScreen() {
    if (!screenImage)
        return false;
    if (screenImage != drawnScreen) {
        drawnScreen = screenImage;
        drawnAreasKnown = false;
    }
    FindDrawingChanges();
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
    const std::vector<TRect<int>> areas = TakeRedrawAreas(changed);

    if (dirtyCount > 0 || changed) {
        Graphics g(hasTransients ? GetTransientImage() : screenImage);
        for (Widget* w : widgets) {
            if (w->transient)
                break;
            if (w->visible && (w->dirty || changed) && DrawWidgetIn(&g, w, areas))
                drewAny = true;
        }
        drawnAreas.insert(drawnAreas.end(), areas.begin(), areas.end());
        if (drawnAreas.size() > kMaxDrawnAreas) {
            drawnAreas.clear();
            drawnAreasKnown = false;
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
        drawnAreasKnown = false;
    }

    lastHadTransients = hasTransients;
    recordedNow.clear();
    return drewAny;
}

const std::vector<TRect<int>>* WidgetManager::DrawnSincePresent() const {
    return drawnAreasKnown ? &drawnAreas : nullptr;
}

void WidgetManager::Presented() {
    drawnAreas.clear();
    drawnAreasKnown = true;
}

void WidgetManager::DrawWidgetsTo(Graphics* g) {
    for (Widget* w : widgets) {
        if (w->visible)
            PaintWidget(g, w);
    }
}

}  // namespace Vela
