// Keyboard navigation of the widget manager: which controls the focus ring may visit, its
// moves in reading order (Tab) and by direction (arrows), and handing a press to a control.
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"

namespace Vela {

namespace {

bool Forward(NavigationAction action) {
    return action == NavigationAction::Next || action == NavigationAction::Down ||
           action == NavigationAction::Right;
}

// Reading order: by the top edge, then the left.
bool ReadsBefore(Widget* a, Widget* b) {
    if (a->y != b->y)
        return a->y < b->y;
    return a->x < b->x;
}

// The nearest control whose centre lies in the direction: first among those within 45
// degrees of straight ahead, then among any on that side.
Widget* NearestInDirection(Widget* from, NavigationAction direction,
                           const std::vector<Widget*>& candidates) {
    const int fx = from->x + from->width / 2, fy = from->y + from->height / 2;
    for (bool coneOnly : {true, false}) {
        Widget* best = nullptr;
        long bestScore = std::numeric_limits<long>::max();
        for (Widget* w : candidates) {
            if (w == from)
                continue;
            const int dx = w->x + w->width / 2 - fx, dy = w->y + w->height / 2 - fy;
            long ahead = 0, aside = 0;
            switch (direction) {
                case NavigationAction::Up:
                    ahead = -dy, aside = dx;
                    break;
                case NavigationAction::Down:
                    ahead = dy, aside = dx;
                    break;
                case NavigationAction::Left:
                    ahead = -dx, aside = dy;
                    break;
                default:
                    ahead = dx, aside = dy;
                    break;
            }
            if (ahead <= 0 || (coneOnly && std::labs(aside) > ahead))
                continue;
            const long score = ahead + 3 * std::labs(aside);
            if (score < bestScore) {
                bestScore = score;
                best = w;
            }
        }
        if (best)
            return best;
    }
    return nullptr;
}

}  // namespace

std::vector<Widget*> WidgetManager::RingCandidates(Widget* scope) {
    if (!scope)
        scope = baseModalWidget;
    std::vector<Widget*> found;
    auto node = scope ? Find(scope) : widgets.begin();
    for (; node != widgets.end(); ++node)
        if ((*node)->TakesFocusRing())
            found.push_back(*node);
    std::stable_sort(found.begin(), found.end(), ReadsBefore);
    return found;
}

bool WidgetManager::ScopeClaims(NavigationAction action, Widget* scope) {
    if (!scope)
        scope = baseModalWidget;
    for (auto node = scope ? Find(scope) : widgets.begin(); node != widgets.end(); ++node) {
        Widget* w = *node;
        if (w->visible && w->ClaimsNavigationKey(action))
            return true;
    }
    return false;
}

void WidgetManager::PutRing(Widget* w, bool shown) {
    if (ringWidget && (ringWidget != w || !shown) && ringWidget->hasFocusRing) {
        ringWidget->hasFocusRing = false;
        ringWidget->MarkDirtyFull();
    }
    ringWidget = w;
    ringShown = w && shown;
    if (ringShown && !w->hasFocusRing) {
        w->hasFocusRing = true;
        w->MarkDirtyFull();
    }
    // A text field under the ring takes the typing too.
    if (ringShown && w->WantsFocus() && focusWidget != w)
        SetFocus(w);
}

void WidgetManager::HideFocusRing() {
    if (ringShown)
        PutRing(ringWidget, false);
}

bool WidgetManager::Navigate(NavigationAction action, Widget* scope) {
    if (action == NavigationAction::None)
        return false;
    const std::vector<Widget*> candidates = RingCandidates(scope);
    const bool ringOnCandidate = ringWidget && std::find(candidates.begin(), candidates.end(),
                                                         ringWidget) != candidates.end();
    if (!ringShown || !ringOnCandidate) {
        HideFocusRing();
        // Return, Space and Escape keep their own meanings until the ring is shown.
        if (action == NavigationAction::Press || action == NavigationAction::Back)
            return false;
        if (candidates.empty() || (IsDirection(action) && ScopeClaims(action, scope)))
            return false;
        Widget* start = ringOnCandidate   ? ringWidget
                        : Forward(action) ? candidates.front()
                                          : candidates.back();
        PutRing(start, true);
        return true;
    }
    Widget* current = ringWidget;
    if (current->ClaimsNavigationKey(action))
        return false;
    if (current->Navigate(action))
        return true;
    switch (action) {
        case NavigationAction::Next:
        case NavigationAction::Previous: {
            auto at = std::find(candidates.begin(), candidates.end(), current) - candidates.begin();
            const long count = static_cast<long>(candidates.size());
            const long step = action == NavigationAction::Next ? 1 : count - 1;
            PutRing(candidates[static_cast<size_t>((at + step) % count)], true);
            return true;
        }
        case NavigationAction::Back:
            HideFocusRing();
            return false;
        case NavigationAction::Press:
            return false;
        default:
            if (Widget* next = NearestInDirection(current, action, candidates))
                PutRing(next, true);
            // At the edge the ring stays, and the key moves nothing else.
            return true;
    }
}

}  // namespace Vela
