// The widget manager: stacking order, dirty marking with its overlap rules, update steps
// that survive list changes, and drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/widgets/WidgetManager.h"
#include "graphics/DDImage.h"
#include "graphics/Graphics.h"
#include "platform/null/NullPlatform.h"
#include "support/WidgetListTest.h"

namespace Vela {
namespace {

class WidgetManagerTest : public WidgetListTest {
protected:
    // Clears every dirty flag and the log so a test sees only what its next call marks. Widgets
    // start out dirty: the first DrawScreen in the draw tests draws every new widget.
    void CleanAll() {
        for (Widget* w : manager.widgets) w->dirty = false;
        log.clear();
    }
    // Returns the names from bottom to top of the stacking order. The static_cast assumes every
    // listed widget is a RecordingWidget, so call it only in tests whose list holds nothing else.
    std::vector<std::string> Order() {
        std::vector<std::string> names;
        for (Widget* w : manager.widgets) names.push_back(static_cast<RecordingWidget*>(w)->name);
        return names;
    }
};

// Traces each reordering. BringToFront moves a widget to the end of the list, which is the top.
// BringToBack moves it to the start. PutBehind(a, b) places a just below b: c,b,a becomes c,a,b.
// PutInfront(c, b) places c just above b: c,a,b becomes a,b,c.
TEST_F(WidgetManagerTest, StackingOrderOperations) {
    RecordingWidget* a = Add("a", 0, 0, 10, 10);
    RecordingWidget* b = Add("b", 0, 0, 10, 10);
    RecordingWidget* c = Add("c", 0, 0, 10, 10);
    manager.AddWidget(a);
    EXPECT_EQ(Order(), (std::vector<std::string>{"a", "b", "c"})) << "no duplicate";
    EXPECT_EQ(a->widgetManager, &manager);

    manager.BringToFront(a);
    EXPECT_EQ(Order(), (std::vector<std::string>{"b", "c", "a"}));
    manager.BringToBack(c);
    EXPECT_EQ(Order(), (std::vector<std::string>{"c", "b", "a"}));
    manager.PutBehind(a, b);
    EXPECT_EQ(Order(), (std::vector<std::string>{"c", "a", "b"}));
    manager.PutInfront(c, b);
    EXPECT_EQ(Order(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(manager.IsBelow(a, c));
    EXPECT_FALSE(manager.IsBelow(c, a));
    EXPECT_FALSE(manager.IsBelow(a, a)) << "a widget is not below itself";

    // outside was never added. As the reference it sends the moved widget to the top (a,b,c
    // becomes b,c,a, then c,a,b). As the subject of BringToFront or RemoveWidget it leaves the
    // three-widget list unchanged.
    RecordingWidget outside("x", &log);
    manager.PutBehind(a, &outside);
    EXPECT_EQ(Order(), (std::vector<std::string>{"b", "c", "a"}))
        << "an unknown reference puts it on top";
    manager.PutInfront(b, &outside);
    EXPECT_EQ(Order(), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_FALSE(manager.IsBelow(&outside, a));
    manager.BringToFront(&outside);
    manager.RemoveWidget(&outside);
    EXPECT_EQ(manager.widgets.size(), 3u);

    // Removal also clears the widget's back-pointer to its manager.
    manager.RemoveWidget(a);
    EXPECT_EQ(a->widgetManager, nullptr);
    EXPECT_FALSE(manager.HasWidget(a));
}

// a spans 50..150 on both axes and b spans 140..190, so they share 140..150. c spans 185..205 and
// meets b, not a. touching starts at x 150, where a's half-open right edge ends. below overlaps a
// but lies beneath it, so the upward walk never reaches it.
TEST_F(WidgetManagerTest, MarkDirtyFollowsOverlapsUpwardOnly) {
    RecordingWidget* below = Add("below", 0, 0, 60, 60);
    RecordingWidget* a = Add("a", 50, 50, 100, 100);
    RecordingWidget* b = Add("b", 140, 140, 50, 50);  // overlaps a only
    RecordingWidget* c = Add("c", 185, 185, 20, 20);  // overlaps b only
    RecordingWidget* apart = Add("apart", 400, 400, 10, 10);
    RecordingWidget* touching = Add("touching", 150, 50, 10, 10);  // shares only a's edge
    CleanAll();
    manager.MarkDirty(a);
    EXPECT_TRUE(a->dirty);
    EXPECT_TRUE(b->dirty);
    EXPECT_TRUE(c->dirty) << "the chain of overlaps is followed";
    EXPECT_FALSE(below->dirty) << "widgets below are untouched";
    EXPECT_FALSE(apart->dirty);
    EXPECT_FALSE(touching->dirty) << "half-open edges do not overlap";
}

// background contains all of w (10..30) and is opaque, so the downward walk for the uncovered area
// stops there and bottom stays clean. Once background has transparencies, the walk continues down
// to bottom.
TEST_F(WidgetManagerTest, HidingAWidgetStopsAtAnOpaqueCover) {
    RecordingWidget* bottom = Add("bottom", 0, 0, 50, 50);
    RecordingWidget* background = Add("background", 0, 0, 200, 200);
    RecordingWidget* w = Add("w", 10, 10, 20, 20);
    CleanAll();
    w->SetVisible(false);
    EXPECT_TRUE(w->dirty);
    EXPECT_TRUE(background->dirty);
    EXPECT_FALSE(bottom->dirty) << "nothing below an opaque cover is repainted";

    w->SetVisible(true);
    background->hasTransparencies = true;
    CleanAll();
    w->SetVisible(false);
    EXPECT_TRUE(background->dirty);
    EXPECT_TRUE(bottom->dirty) << "a cover with transparencies lets the walk go on";
}

// The hidden full-screen widget would cover w if it were visible. Because it is not, the walk
// passes it and marks bottom.
TEST_F(WidgetManagerTest, AnInvisibleWidgetIsNoCover) {
    RecordingWidget* bottom = Add("bottom", 0, 0, 50, 50);
    RecordingWidget* hidden = Add("hidden", 0, 0, 200, 200);
    RecordingWidget* w = Add("w", 10, 10, 20, 20);
    hidden->visible = false;
    CleanAll();
    w->SetVisible(false);
    EXPECT_TRUE(bottom->dirty);
}

// partial ends at x 29 (exclusive), so w's bottom-right corner pixel (29,29) lies outside it.
// partial is therefore no cover, and bottom is marked too.
TEST_F(WidgetManagerTest, CoverMustContainBothCorners) {
    RecordingWidget* bottom = Add("bottom", 0, 0, 100, 100);
    RecordingWidget* partial = Add("partial", 0, 0, 29, 200);  // misses w's right column
    RecordingWidget* w = Add("w", 10, 10, 20, 20);
    CleanAll();
    manager.MarkDirtyFull(w);
    EXPECT_TRUE(partial->dirty);
    EXPECT_TRUE(bottom->dirty);
}

// Moving from (10,10) to (210,10) marks what overlaps the old rectangle (left). right overlaps
// only the new place and sits lower in the order, so the upward rule leaves it clean.
TEST_F(WidgetManagerTest, ResizeRepaintsTheOldAndTheNewPlace) {
    RecordingWidget* left = Add("left", 0, 0, 50, 50);
    RecordingWidget* right = Add("right", 200, 0, 50, 50);
    RecordingWidget* mover = Add("mover", 10, 10, 10, 10);
    CleanAll();
    mover->Move(210, 10);
    EXPECT_TRUE(left->dirty) << "old place";
    EXPECT_TRUE(mover->dirty);
    EXPECT_FALSE(right->dirty) << "right lies below the new place";
    mover->dirty = false;
    left->dirty = false;
    mover->Move(210, 10);
    EXPECT_FALSE(mover->dirty) << "an unchanged rectangle marks nothing";
}

// hasAlpha extends marking downward as well, since what lies under a see-through widget shows in
// it.
TEST_F(WidgetManagerTest, AlphaWidgetsMarkWhatLiesBeneath) {
    RecordingWidget* bottom = Add("bottom", 0, 0, 50, 50);
    RecordingWidget* glass = Add("glass", 10, 10, 20, 20);
    glass->hasAlpha = true;
    CleanAll();
    glass->MarkDirty();
    EXPECT_TRUE(bottom->dirty);
}

// A transient widget marked dirty does not pass the mark upward, even to a widget with the same
// rectangle.
TEST_F(WidgetManagerTest, TransientWidgetsDoNotPropagate) {
    RecordingWidget* bottom = Add("bottom", 0, 0, 50, 50);
    RecordingWidget* top = Add("top", 0, 0, 50, 50);
    bottom->transient = true;
    CleanAll();
    manager.MarkDirty(bottom);
    EXPECT_TRUE(bottom->dirty);
    EXPECT_FALSE(top->dirty);
}

// b removes itself inside its own update. c is still updated in that step, and from the next step
// b is gone while a and c each count two updates.
TEST_F(WidgetManagerTest, AWidgetRemovingItselfDuringUpdateBreaksNothing) {
    RecordingWidget* a = Add("a", 0, 0, 1, 1);
    RecordingWidget* b = Add("b", 0, 0, 1, 1);
    RecordingWidget* c = Add("c", 0, 0, 1, 1);
    b->onUpdate = [&] { manager.RemoveWidget(b); };
    manager.UpdateFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"a Update", "b Update", "c Update"}));
    log.clear();
    manager.UpdateFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"a Update", "c Update"}));
    EXPECT_EQ(a->updateCnt, 2);
    EXPECT_EQ(c->updateCnt, 2);
}

// Removing a widget later in the list during the step means it is never updated; the walk
// continues with d.
TEST_F(WidgetManagerTest, RemovingTheNextWidgetSkipsIt) {
    Add("a", 0, 0, 1, 1);
    RecordingWidget* b = Add("b", 0, 0, 1, 1);
    RecordingWidget* c = Add("c", 0, 0, 1, 1);
    Add("d", 0, 0, 1, 1);
    b->onUpdate = [&] { manager.RemoveWidget(c); };
    manager.UpdateFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"a Update", "b Update", "d Update"}));
}

// Trace: a,b,c becomes b,c,a when a rises, then c,a,b and b,c,a as b moves, then b,c,a,late. Each
// widget already updated is skipped even though it moved, and late, added above the position, runs
// in the same step. The late guard keeps b from reordering again in the second frame, whose log
// holds each of the four widgets once.
TEST_F(WidgetManagerTest, ReorderingDuringUpdateUpdatesNobodyTwice) {
    RecordingWidget* a = Add("a", 0, 0, 1, 1);
    RecordingWidget* b = Add("b", 0, 0, 1, 1);
    Add("c", 0, 0, 1, 1);
    RecordingWidget* late = nullptr;
    a->onUpdate = [&] { manager.BringToFront(a); };
    b->onUpdate = [&] {
        if (late)
            return;
        manager.BringToFront(b);
        manager.BringToBack(b);
        owned.push_back(std::make_unique<RecordingWidget>("late", &log));
        late = owned.back().get();
        manager.AddWidget(late);
    };
    manager.UpdateFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"a Update", "b Update", "c Update", "late Update"}))
        << "a widget added above the current position is updated in the same step";
    log.clear();
    manager.UpdateFrame();
    EXPECT_EQ(std::count(log.begin(), log.end(), "a Update"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "b Update"), 1);
    EXPECT_EQ(log.size(), 4u);
}

// The test copies the list first because RemoveWidget changes manager.widgets. After every widget
// is gone the step ends with only a updated.
TEST_F(WidgetManagerTest, RemovingEveryWidgetDuringUpdateEndsTheStep) {
    RecordingWidget* a = Add("a", 0, 0, 1, 1);
    Add("b", 0, 0, 1, 1);
    a->onUpdate = [&] {
        std::vector<Widget*> all(manager.widgets.begin(), manager.widgets.end());
        for (Widget* w : all) manager.RemoveWidget(w);
    };
    manager.UpdateFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"a Update"}));
    EXPECT_TRUE(manager.widgets.empty());
}

// The screen is a 640x480 DDImage with no app. The manager is resized to the same size so clipping
// matches the image.
class WidgetManagerDrawTest : public WidgetManagerTest {
protected:
    void SetUp() override {
        screen = std::make_unique<DDImage>(nullptr);
        screen->Create(640, 480);
        manager.Resize(640, 480);
        manager.screenImage = screen.get();
    }
    // Keeps only log entries ending in " Draw" (five characters) so that other events in the log
    // do not disturb comparisons. The length check also requires a name before the suffix.
    std::vector<std::string> Draws() {
        std::vector<std::string> draws;
        for (const auto& entry : log)
            if (entry.size() > 5 && entry.compare(entry.size() - 5, 5, " Draw") == 0)
                draws.push_back(entry);
        return draws;
    }
    std::unique_ptr<DDImage> screen;
};

// Visible dirty widgets are drawn in list order, and hidden keeps its flag. b's translation is its
// own position and its clip is its own rectangle. A second DrawScreen with nothing dirty returns
// false.
TEST_F(WidgetManagerDrawTest, DrawsDirtyVisibleWidgetsBottomToTop) {
    RecordingWidget* a = Add("a", 0, 0, 100, 100);
    RecordingWidget* b = Add("b", 30, 40, 20, 10);
    RecordingWidget* hidden = Add("hidden", 0, 0, 5, 5);
    hidden->visible = false;
    EXPECT_TRUE(manager.DrawScreen());
    EXPECT_EQ(Draws(), (std::vector<std::string>{"a Draw", "b Draw"}));
    EXPECT_FALSE(a->dirty);
    EXPECT_TRUE(hidden->dirty) << "invisible widgets keep their dirty flag";
    EXPECT_EQ(b->drawTransX, 30);
    EXPECT_EQ(b->drawTransY, 40);
    EXPECT_EQ(b->drawClip, TRect<int>(30, 40, 20, 10));

    log.clear();
    EXPECT_FALSE(manager.DrawScreen()) << "nothing dirty, nothing drawn";
    b->MarkDirty();
    EXPECT_TRUE(manager.DrawScreen());
    EXPECT_EQ(Draws(), (std::vector<std::string>{"b Draw"}));
}

// edge spans 630..680 by 470..520. Intersected with the 640x480 screen that leaves 10x10.
TEST_F(WidgetManagerDrawTest, ClipStaysInsideTheScreen) {
    RecordingWidget* edge = Add("edge", 630, 470, 50, 50);
    manager.DrawScreen();
    EXPECT_EQ(edge->drawClip, TRect<int>(630, 470, 10, 10));
}

TEST_F(WidgetManagerDrawTest, NoScreenImageDrawsNothing) {
    Add("a", 0, 0, 10, 10);
    manager.screenImage = nullptr;
    EXPECT_FALSE(manager.DrawScreen());
    EXPECT_TRUE(Draws().empty());
}

// The first draw caches a screen-sized picture of the non-transient widgets. Later, only the
// transient overlay is redrawn on top of that cache. Resize drops the cache because its size no
// longer fits.
TEST_F(WidgetManagerDrawTest, TransientWidgetsDrawOverACachedPicture) {
    Add("base", 0, 0, 100, 100);
    RecordingWidget* overlay = Add("overlay", 10, 10, 10, 10);
    overlay->SetTransient(true);
    EXPECT_TRUE(manager.DrawScreen());
    EXPECT_EQ(Draws(), (std::vector<std::string>{"base Draw", "overlay Draw"}));
    ASSERT_NE(manager.transientImage, nullptr);
    EXPECT_EQ(manager.transientImage->GetWidth(), 640);
    log.clear();
    overlay->MarkDirty();
    EXPECT_TRUE(manager.DrawScreen());
    EXPECT_EQ(Draws(), (std::vector<std::string>{"overlay Draw"}))
        << "the base comes from the cache";
    manager.Resize(320, 240);
    EXPECT_EQ(manager.transientImage, nullptr);
}

// Draws every widget into the given Graphics without clearing dirty flags, so the next DrawScreen
// still sees them.
TEST_F(WidgetManagerDrawTest, DrawWidgetsToLeavesDirtyFlagsAlone) {
    RecordingWidget* a = Add("a", 0, 0, 10, 10);
    Graphics g(screen.get());
    manager.DrawWidgetsTo(&g);
    EXPECT_EQ(Draws(), (std::vector<std::string>{"a Draw"}));
    EXPECT_TRUE(a->dirty);
}

// --- Repainting only what changed ----------------------------------------------------

TEST_F(WidgetManagerDrawTest, WhatLiesOverAChangedWidgetIsRepaintedOnlyOverIt) {
    // bottom fills the screen so every pixel has an owner.
    Add("bottom", 0, 0, 640, 480);
    RecordingWidget* changed = Add("changed", 100, 100, 50, 50);
    RecordingWidget* over = Add("over", 130, 130, 100, 100);
    // Overlaps "over" but not "changed": flagged by the chain, with nothing to repaint.
    RecordingWidget* chained = Add("chained", 200, 200, 50, 50);
    // The first draw paints everything; the log is then cleared so only the repaint is checked.
    manager.DrawScreen();
    log.clear();

    changed->MarkDirty();
    EXPECT_TRUE(chained->dirty) << "the dirty flags still follow the chain of overlaps";
    EXPECT_TRUE(manager.DrawScreen());
    EXPECT_EQ(Draws(), (std::vector<std::string>{"changed Draw", "over Draw"}));
    EXPECT_EQ(changed->drawClip, TRect<int>(100, 100, 50, 50));
    // over spans 130..230 and meets changed (100..150) in 130..150, which gives a 20x20 clip.
    // chained meets over only outside that area, so it has nothing to draw and just has its flag
    // cleared.
    EXPECT_EQ(over->drawClip, TRect<int>(130, 130, 20, 20));
    EXPECT_FALSE(chained->dirty);
}

TEST_F(WidgetManagerDrawTest, UnderAnAlphaWidgetOnlyItsRectangleIsRepainted) {
    RecordingWidget* bottom = Add("bottom", 0, 0, 640, 480);
    RecordingWidget* glass = Add("glass", 300, 200, 40, 30);
    glass->hasAlpha = true;
    manager.DrawScreen();
    log.clear();

    glass->MarkDirty();
    EXPECT_TRUE(manager.DrawScreen());
    EXPECT_EQ(Draws(), (std::vector<std::string>{"bottom Draw", "glass Draw"}));
    // bottom is repainted only under glass's 40x30 rectangle, not across the whole screen.
    EXPECT_EQ(bottom->drawClip, TRect<int>(300, 200, 40, 30));

    // Moved far, it repaints its old and its new place; moved a little, the box of both.
    log.clear();
    glass->Move(400, 300);
    EXPECT_TRUE(manager.DrawScreen());
    EXPECT_EQ(Draws(), (std::vector<std::string>{"bottom Draw", "bottom Draw", "glass Draw"}));
    EXPECT_EQ(glass->drawClip, TRect<int>(400, 300, 40, 30));
    log.clear();
    glass->Move(402, 303);
    EXPECT_TRUE(manager.DrawScreen());
    EXPECT_EQ(Draws(), (std::vector<std::string>{"bottom Draw", "glass Draw"}));
    // The old place 400..440 by 300..330 and the new place 402..442 by 303..333 overlap, so a
    // single box is repainted: 400..442 by 300..333, which is 42x33.
    EXPECT_EQ(bottom->drawClip, TRect<int>(400, 300, 42, 33));
}

// A widget that fills rectangles from a list, and redraws only what changes in it.
class PaintingWidget : public Widget {
public:
    // One filled rectangle with its colour; the patches are drawn in list order.
    struct Patch {
        TRect<int> rect;
        Color color;
    };
    // Marks the widget as one that redraws only its changes, and covers the whole 640x480 screen.
    PaintingWidget() {
        redrawsChangesOnly = true;
        Resize(0, 0, 640, 480);
    }
    // Later patches paint over earlier ones. draws counts calls, because this widget writes
    // nothing to the log.
    void Draw(Graphics* g) override {
        ++draws;
        for (const Patch& patch : patches) {
            g->SetColor(patch.color);
            g->FillRect(patch.rect);
        }
    }
    // A full-screen background followed by two 30x30 squares.
    std::vector<Patch> patches{{{0, 0, 640, 480}, Color(0, 0, 80)},
                               {{20, 20, 30, 30}, Color(200, 0, 0)},
                               {{400, 300, 30, 30}, Color(0, 200, 0)}};
    int draws = 0;
};

// painting is added in SetUp, before any Add in a test, so it sits at the bottom under every
// RecordingWidget.
class ChangedDrawingTest : public WidgetManagerDrawTest {
protected:
    void SetUp() override {
        WidgetManagerDrawTest::SetUp();
        manager.AddWidget(&painting);
    }
    // Removes painting so the manager holds no pointer to it once the fixture member goes.
    void TearDown() override { manager.RemoveWidget(&painting); }

    // The screen against every widget drawn anew on a fresh image.
    void ExpectScreenIsAWholeRedraw() {
        // Redraws every widget onto a fresh image and counts the pixels that differ from the
        // screen; any difference means a partial repaint left the screen stale.
        DDImage fresh(nullptr);
        fresh.Create(640, 480);
        Graphics g(&fresh);
        manager.DrawWidgetsTo(&g);
        const uint32_t* shown = screen->GetBits();
        const uint32_t* whole = fresh.GetBits();
        int differing = 0;
        for (int i = 0; i < 640 * 480; ++i) differing += shown[i] != whole[i];
        EXPECT_EQ(differing, 0);
    }

    PaintingWidget painting;
};

// Patch 1 moves from x 20..50 to 25..55, so the changed pixels start at (20,20). overChange spans
// 10..30, which leaves a clip of 20..30 on both axes. elsewhere lies outside the change and stays
// clean.
TEST_F(ChangedDrawingTest, OnlyTheChangedPartIsRepainted) {
    RecordingWidget* overChange = Add("overChange", 10, 10, 20, 20);
    RecordingWidget* elsewhere = Add("elsewhere", 500, 50, 20, 20);
    manager.DrawScreen();
    log.clear();

    painting.patches[1].rect.x = 25;
    painting.MarkDirty();
    EXPECT_TRUE(manager.DrawScreen());
    EXPECT_EQ(Draws(), (std::vector<std::string>{"overChange Draw"}))
        << "the widget over the change, and nothing else";
    EXPECT_EQ(overChange->drawClip, TRect<int>(20, 20, 10, 10));
    EXPECT_FALSE(elsewhere->dirty);
    ExpectScreenIsAWholeRedraw();
    const std::vector<TRect<int>>* drawn = manager.DrawnSincePresent();
    // Before the first Presented, the manager has no list of drawn parts to offer.
    EXPECT_EQ(drawn, nullptr) << "nothing presented yet: anything may differ";
}

// MarkDirty makes painting draw once so its output can be compared. With nothing different,
// DrawScreen returns false and the list of drawn parts stays empty.
TEST_F(ChangedDrawingTest, AnUnchangedDrawingDrawsNothing) {
    manager.DrawScreen();
    manager.Presented();
    const int draws = painting.draws;
    painting.MarkDirty();
    EXPECT_FALSE(manager.DrawScreen());
    EXPECT_EQ(painting.draws, draws + 1) << "recorded once, not drawn";
    ASSERT_NE(manager.DrawnSincePresent(), nullptr);
    EXPECT_TRUE(manager.DrawnSincePresent()->empty());
}

// Two changes between presents are listed in the order they were drawn: patch 2's rectangle, then
// patch 1's.
TEST_F(ChangedDrawingTest, ThePresentLearnsWhatWasDrawnSinceTheLastOne) {
    manager.DrawScreen();
    manager.Presented();
    painting.patches[2].color = Color(0, 0, 200);
    painting.MarkDirty();
    manager.DrawScreen();
    painting.patches[1].color = Color(0, 0, 200);
    painting.MarkDirty();
    manager.DrawScreen();
    const std::vector<TRect<int>>* drawn = manager.DrawnSincePresent();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(*drawn, (std::vector<TRect<int>>{{400, 300, 30, 30}, {20, 20, 30, 30}}));
    ExpectScreenIsAWholeRedraw();

    // MarkAllDirty turns the next present back into a whole one, so the list is null.
    manager.Presented();
    manager.MarkAllDirty();
    EXPECT_EQ(manager.DrawnSincePresent(), nullptr) << "a whole redraw is not a list of parts";
}

// cover, added after painting, lies over it. Bringing painting to the front with no change of its
// own must still draw all of it, as must showing it again after a colour change made while it was
// hidden.
TEST_F(ChangedDrawingTest, HiddenOrRestackedItIsDrawnWholeAgain) {
    RecordingWidget* cover = Add("cover", 0, 0, 640, 480);
    manager.DrawScreen();
    ExpectScreenIsAWholeRedraw();

    // Brought over the cover without a change of its own: it must show everywhere.
    manager.BringToFront(&painting);
    painting.MarkDirty();
    manager.DrawScreen();
    ExpectScreenIsAWholeRedraw();

    painting.SetVisible(false);
    manager.DrawScreen();
    painting.patches[0].color = Color(90, 90, 90);
    painting.SetVisible(true);
    manager.DrawScreen();
    ExpectScreenIsAWholeRedraw();
    (void)cover;
}

// A hidden widget that keeps animating (the pirate's bob while the board is up) must cost
// nothing: no repaint of what lies under its place, no picture due.
class BobbingWidget : public PaintingWidget {
public:
    // Sits at 100..300 on both axes, away from patch 2 at 400..430 by 300..330.
    BobbingWidget() {
        Resize(100, 100, 200, 200);
        patches = {{{0, 0, 200, 200}, Color(200, 200, 0)}};
    }
    // Reports a picture due after two updates.
    int UpdatesUntilPictureDue() const override { return 2; }
};

// While hidden, the manager reports no picture due at all.
TEST_F(ChangedDrawingTest, AHiddenWidgetThatMarksItselfDirtyChangesNothing) {
    BobbingWidget hidden;
    manager.AddWidget(&hidden);
    hidden.SetVisible(false);
    manager.DrawScreen();
    manager.Presented();
    ExpectScreenIsAWholeRedraw();
    const int paintingDraws = painting.draws;
    EXPECT_EQ(manager.UpdatesUntilPictureDue(), Widget::kNoPictureDue);

    // A hidden widget's change and dirty mark draw nothing, and painting beneath its place is not
    // redrawn.
    hidden.patches[0].color = Color(0, 200, 200);
    hidden.MarkDirty();
    EXPECT_FALSE(manager.DrawScreen());
    EXPECT_EQ(painting.draws, paintingDraws);
    // The widget under it changes elsewhere: only that part is repainted.
    painting.patches[2].color = Color(0, 0, 200);
    painting.MarkDirty();
    hidden.MarkDirty();
    EXPECT_TRUE(manager.DrawScreen());
    ASSERT_NE(manager.DrawnSincePresent(), nullptr);
    EXPECT_EQ(*manager.DrawnSincePresent(), (std::vector<TRect<int>>{{400, 300, 30, 30}}))
        << "nothing under the hidden widget's place repainted";

    // Shown again, its due count of 2 becomes the manager's, and the next draw must make the
    // screen whole.
    hidden.SetVisible(true);
    EXPECT_EQ(manager.UpdatesUntilPictureDue(), 2);
    EXPECT_TRUE(manager.DrawScreen());
    ExpectScreenIsAWholeRedraw();
    manager.RemoveWidget(&hidden);
}

// The POSIX generator is seeded so every run follows the same sequence of changes.
TEST_F(ChangedDrawingTest, ManyRandomChangesKeepTheScreenExact) {
    srandom(3);
    for (int frame = 0; frame < 200; ++frame) {
        // The first patch stays: it is the background that covers every pixel.
        for (size_t i = 1; i < painting.patches.size(); ++i) {
            PaintingWidget::Patch& patch = painting.patches[i];
            // About a third of the patches move up to 10 pixels on each axis and take a new opaque
            // colour.
            if (random() % 3 != 0)
                continue;
            patch.rect.x += static_cast<int>(random() % 21) - 10;
            patch.rect.y += static_cast<int>(random() % 21) - 10;
            patch.color = Color(static_cast<int>(random() % 256), 40, 90, 255);
        }
        // About one frame in ten adds a half-transparent 40x40 square within 600x440, so it starts
        // inside the screen.
        if (random() % 10 == 0)
            painting.patches.push_back(
                {{static_cast<int>(random() % 600), static_cast<int>(random() % 440), 40, 40},
                 Color(255, 255, 0, 128)});
        // Index 2 is removed only when more than four patches exist, so the background and the two
        // original squares are never removed.
        if (painting.patches.size() > 4 && random() % 10 == 0)
            painting.patches.erase(painting.patches.begin() + 2);
        painting.MarkDirty();
        manager.DrawScreen();
        // The screen is checked every tenth frame and at the end, so a stale pixel that builds up
        // across frames is caught.
        if (frame % 10 == 0)
            ExpectScreenIsAWholeRedraw();
    }
    ExpectScreenIsAWholeRedraw();
}

}  // namespace
}  // namespace Vela
