// What the window shows after the present step sent only the changed rectangles must be,
// pixel for pixel and border for border, what a whole repaint of the same state shows.
// Checked through the real game at every scale and in full screen, with custom cursors on
// and off, along mouse paths over the sidebar's buttons, across a dialog, over the board and
// in and out of the window, while the board animates, and through a resize and an expose.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/AppTestSupport.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"
#include "platform/LinuxWindow.h"
#include "platform/Screenshot.h"
#include "platform/SurfacePresent.h"

namespace Vela {
namespace {

const Rect kNewGameButton(23, 151, 131, 36);
constexpr int kFullScreen = 0;

struct Showing {
    int scale;  // kFullScreen for full screen
    bool customCursors;
};

std::string Describe(const testing::TestParamInfo<Showing>& info) {
    std::string name = info.param.scale == kFullScreen ? std::string("FullScreen")
                                                       : "Scale" + std::to_string(info.param.scale);
    return name + (info.param.customCursors ? "CustomCursors" : "SystemCursors");
}

struct Point {
    int x, y;
};

// Points every `step` pixels along the lines between the corners.
std::vector<Point> Walk(std::initializer_list<Point> corners, int step = 6) {
    std::vector<Point> points;
    const Point* previous = nullptr;
    for (const Point& corner : corners) {
        if (previous) {
            const int dx = corner.x - previous->x, dy = corner.y - previous->y;
            const int steps = std::max(1, std::max(std::abs(dx), std::abs(dy)) / step);
            for (int i = 1; i <= steps; ++i)
                points.push_back(Point{previous->x + dx * i / steps, previous->y + dy * i / steps});
        } else {
            points.push_back(corner);
        }
        previous = &corner;
    }
    return points;
}

class PresentedPicture : public AppTest, public testing::WithParamInterface<Showing> {
protected:
    LinuxWindow* Window() { return static_cast<LinuxWindow*>(app->window); }

    std::vector<uint32_t> WindowPixels(int* width, int* height) {
        std::vector<uint32_t> pixels;
        EXPECT_TRUE(LinuxReadWindowPixels(app->window, &pixels, width, height));
        return pixels;
    }

    // The window's pixels now against the window after every widget is repainted and the
    // whole picture presented as an expose does.
    void ExpectSameAsWholeRepaint(const std::string& where) {
        app->Redraw();
        int width = 0, height = 0;
        const std::vector<uint32_t> shown = WindowPixels(&width, &height);
        app->widgetManager->MarkAllDirty();
        app->widgetManager->DrawScreen();
        app->Redraw();
        SDL_Event expose{};
        expose.window.type = SDL_WINDOWEVENT;
        expose.window.event = SDL_WINDOWEVENT_EXPOSED;
        expose.window.windowID = SDL_GetWindowID(Window()->sdlWindow);
        ASSERT_EQ(SDL_PushEvent(&expose), 1);
        int wholeWidth = 0, wholeHeight = 0;
        const std::vector<uint32_t> whole = WindowPixels(&wholeWidth, &wholeHeight);
        ASSERT_EQ(width, wholeWidth);
        ASSERT_EQ(height, wholeHeight);
        int differing = 0;
        size_t first = 0;
        for (size_t i = 0; i < shown.size(); ++i)
            if ((shown[i] & 0xFFFFFF) != (whole[i] & 0xFFFFFF) && differing++ == 0)
                first = i;
        EXPECT_EQ(differing, 0) << where << ": first stale window pixel at " << first % width << ","
                                << first / width << " of " << width << "x" << height << " (shows "
                                << std::hex << shown[first] << ", a whole repaint " << whole[first]
                                << std::dec << ")";
    }

    // A picture point as a window point at the window's present scale.
    Point ToWindow(Point p) {
        const PictureArea area = SurfacePictureArea(Window());
        return Point{area.x + p.x * area.scale + area.scale / 2,
                     area.y + p.y * area.scale + area.scale / 2};
    }

    void ClickPicture(Point p) {
        const Point at = ToWindow(p);
        Click(at.x, at.y);
    }

    // Moves along the path, one update step and one comparison per point.
    void Follow(const std::vector<Point>& path, const std::string& where) {
        for (size_t i = 0; i < path.size() && !HasFailure(); ++i) {
            const Point at = ToWindow(path[i]);
            MoveMouse(at.x, at.y);
            Step(1);
            ExpectSameAsWholeRepaint(where + " at point " + std::to_string(i));
        }
    }

    void StepAndCompare(int updates, int every, const std::string& where) {
        for (int i = 1; i <= updates && !HasFailure(); ++i) {
            Step(1);
            if (i % every == 0)
                ExpectSameAsWholeRepaint(where);
        }
    }

    // The window at the parameter's scale (it opens at 1x on the dummy desktop).
    void ShowAtScale(int scale) {
        if (scale == kFullScreen) {
            app->SwitchScreenMode(false);
            ASSERT_NE(app->window, nullptr);
            ASSERT_TRUE(Window()->fullscreen);
        } else {
            SDL_SetWindowSize(Window()->sdlWindow, 640 * scale, 480 * scale);
        }
        Step(2);
        ASSERT_EQ(Window()->renderer, nullptr) << "presents through the window's own pixels";
    }
};

TEST_P(PresentedPicture, EveryPresentEqualsAWholeRepaint) {
    PlayFromStart(1);
    app->EnableCustomCursors(GetParam().customCursors);
    ShowAtScale(GetParam().scale);
    if (HasFailure())
        return;
    ExpectSameAsWholeRepaint("after the change of size");

    std::vector<Point> sidebar;
    for (ButtonWidget* button : app->controlButtons) {
        const Rect r = button->GetRect();
        for (Point p : Walk({{r.x - 8, r.y + r.height / 2},
                             {r.x + r.width / 2, r.y + 2},
                             {r.x + r.width + 6, r.y + r.height - 3}},
                            5))
            sidebar.push_back(p);
    }
    const struct {
        const char* name;
        std::vector<Point> path;
    } paths[] = {
        {"over the sidebar buttons", sidebar},
        {"over the board", Walk({{200, 30}, {600, 440}, {620, 30}, {180, 300}}, 9)},
        {"in and out of the window",
         Walk({{600, 240}, {660, 240}, {320, 470}, {320, 500}, {5, 5}, {-20, -20}, {40, 100}}, 8)},
    };
    for (const auto& path : paths) Follow(path.path, path.name);

    // The cursor resting over the sea while its water and ships move under it.
    for (Point rest : {Point{400, 240}, Point{250, 100}, Point{560, 400}, Point{330, 60}}) {
        Follow({rest}, "onto the board");
        StepAndCompare(40, 2, "the board animating under the cursor");
    }

    ClickPicture(Point{kNewGameButton.x + 60, kNewGameButton.y + 18});
    StepAndCompare(12, 3, "a dialog opening");
    Dialog* confirm = app->GetDialog(DIALOG_NEW_GAME);
    ASSERT_NE(confirm, nullptr);
    const Rect box = confirm->GetRect();
    Follow(Walk({{box.x - 10, box.y + 10},
                 {box.x + box.width + 10, box.y + box.height / 2},
                 {box.x + box.width / 2, box.y + box.height - 8},
                 {box.x - 5, box.y + box.height + 5}},
                7),
           "across a dialog");
    const Rect no = confirm->noButton->GetRect();
    ClickPicture(Point{no.x + no.width / 2, no.y + no.height / 2});
    StepAndCompare(12, 3, "a dialog closing");

    if (GetParam().scale != kFullScreen) {
        SDL_SetWindowSize(Window()->sdlWindow, 1000, 700);
        StepAndCompare(6, 2, "resized to 1000 x 700");
        Follow(Walk({{20, 160}, {400, 300}}, 11), "moving after the resize");
        SDL_SetWindowSize(Window()->sdlWindow, 640 * GetParam().scale, 480 * GetParam().scale);
        StepAndCompare(6, 2, "resized back");
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, PresentedPicture,
                         testing::Values(Showing{1, true}, Showing{1, false}, Showing{2, true},
                                         Showing{2, false}, Showing{3, true},
                                         Showing{kFullScreen, true}),
                         Describe);

}  // namespace
}  // namespace Vela
