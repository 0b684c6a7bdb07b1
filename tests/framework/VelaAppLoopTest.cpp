// The main loop: update catch-up rules, the draw throttle, presenting, the loading thread,
// deferred deletion, Start's loop and statistics, Shutdown and destruction.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/port/Platform.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/WidgetManager.h"
#include "graphics/DDInterface.h"
#include "platform/null/NullPlatform.h"
#include "support/RecordingWidget.h"
#include "support/TestApp.h"

namespace Vela {
namespace {

class VelaAppLoopTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app = std::make_unique<TestApp>();
        app->Init();
        app->lastUpdateTime = static_cast<int>(GetTickCount());
    }
    void TearDown() override {
        app.reset();
        AppTest::TearDown();
    }
    NullPlatform& Fake() { return NullPlatform::Get(); }

    std::unique_ptr<TestApp> app;
};

TEST_F(VelaAppLoopTest, AnUpdateIsDueAtExactlyFrameTimeMinusFive) {
    Fake().AdvanceTicks(4);
    app->Process(false);
    EXPECT_EQ(app->updateCount, 0);
    Fake().AdvanceTicks(1);
    app->Process(false);
    EXPECT_EQ(app->updateCount, 1);
}

TEST_F(VelaAppLoopTest, AFiveSecondStallCatchesUpOneSecondInBurstsOfNine) {
    Fake().AdvanceTicks(5000);
    int total = 0;
    int largestBurst = 0;
    for (int pass = 0; pass < 50; ++pass) {
        int before = app->updateCount;
        app->Process(false);
        int burst = app->updateCount - before;
        largestBurst = std::max(largestBurst, burst);
        total += burst;
    }
    EXPECT_EQ(largestBurst, 9);
    EXPECT_GE(total, 95);
    EXPECT_LE(total, 105);
}

TEST_F(VelaAppLoopTest, SteadyTimeGivesOneUpdatePerTenMilliseconds) {
    for (int i = 0; i < 100; ++i) {
        Fake().AdvanceTicks(10);
        app->Process(false);
    }
    EXPECT_EQ(app->updateCount, 100);
}

TEST_F(VelaAppLoopTest, SleepsOnlyTheRestOfTheStep) {
    Fake().AdvanceTicks(5);
    app->Process(true);
    // The step for +10 ran 5 ms early, so the loop is 5 ms ahead: it sleeps 10 + 5.
    EXPECT_EQ(app->sleepCount, 1);
    EXPECT_EQ(Fake().sleptMicroseconds, 15000u);
}

// A display showing 60 pictures a second wakes the loop about 62 times a second (16 ms
// apart); the steps keep their pace, one or two running at each pass.
TEST_F(VelaAppLoopTest, PassesAreOneDisplayPictureApartAndTheStepsKeepTheirPace) {
    std::vector<std::string> log;
    RecordingWidget widget("w", &log, 0, 0, 10, 10);
    app->widgetManager->AddWidget(&widget);
    app->wakeInterval = 16;
    Fake().sleepAdvancesClock = true;
    const unsigned start = GetTickCount();
    int passes = 0;
    int largestBurst = 0;
    while (GetTickCount() - start < 10000) {
        widget.MarkDirty();
        const int before = app->updateCount;
        app->Process(true);
        largestBurst = std::max(largestBurst, app->updateCount - before);
        ++passes;
    }
    EXPECT_GE(app->updateCount, 997);  // the last pass may end up to two steps short
    EXPECT_LE(app->updateCount, 1001);
    EXPECT_EQ(largestBurst, 2);
    EXPECT_GE(passes, 620);
    EXPECT_LE(passes, 626);
    EXPECT_LE(app->drawCount, passes);
    app->widgetManager->RemoveWidget(&widget);
}

// A widget whose next picture is due every `every` updates, counted from its first.
class PacedWidget : public Widget {
public:
    explicit PacedWidget(int every) : every(every) { Resize(0, 0, 10, 10); }
    void Update() override {
        Widget::Update();
        if (updateCnt % every == 0)
            MarkDirty();
    }
    int UpdatesUntilPictureDue() const override { return FrameDue(updateCnt, every); }
    int every;
};

// Passes and waits over ten seconds of a display showing 60 pictures a second, with
// every pass drawing what is due; the steps must keep their pace whatever the waits.
struct PacedRun {
    int passes = 0;
    int largestBurst = 0;
};
PacedRun RunPaced(TestApp& app) {
    app.wakeInterval = 16;
    PacedRun run;
    const unsigned start = GetTickCount();
    while (GetTickCount() - start < 10000) {
        const int before = app.updateCount;
        app.Process(true);
        run.largestBurst = std::max(run.largestBurst, app.updateCount - before);
        ++run.passes;
    }
    return run;
}

TEST_F(VelaAppLoopTest, TheLoopSleepsUntilTheNextPictureIsDue) {
    struct Case {
        int every;            // updates per picture of the widget's animation
        bool waitsForEvents;  // the platform can wake on input
        int passes;           // about that many passes in ten seconds
        int burst;            // the most steps one pass runs (a picture is due at the
                              // latest before the next one: up to 2 x 4 - 1 after it)
    };
    const Case cases[] = {
        {1, true, 623, 2},   // moving at every update: one pass per display picture
        {4, true, 250, 7},   // a picture every 40 ms: a pass each, up to 30 ms after it
        {20, true, 125, 8},  // slower still: at most eight steps a wait
        {4, false, 623, 2},  // no waking on input: short steps as before
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.every);
        NullPlatform::Reset();
        NullPlatform::Get().waitsForEvents = c.waitsForEvents;
        app = std::make_unique<TestApp>();
        app->Init();
        app->lastUpdateTime = static_cast<int>(GetTickCount());
        PacedWidget widget(c.every);
        app->widgetManager->AddWidget(&widget);
        const PacedRun run = RunPaced(*app);
        EXPECT_GE(app->updateCount, 992);
        EXPECT_LE(app->updateCount, 1001);
        EXPECT_NEAR(run.passes, c.passes, 4);
        EXPECT_EQ(run.largestBurst, c.burst);
        // Every picture the widget shows for longer than a display picture is drawn.
        if (c.every > 1) {
            EXPECT_GE(app->drawCount, app->updateCount / c.every - 2);
        }
        EXPECT_EQ(NullPlatform::Get().waitedMilliseconds.empty(),
                  !c.waitsForEvents || c.every == 1);
        app->widgetManager->RemoveWidget(&widget);
    }
}

TEST_F(VelaAppLoopTest, InputEndsALongWaitAndIsHandledAtOnce) {
    auto& fake = NullPlatform::Get();
    fake.waitsForEvents = true;
    PacedWidget widget(40);
    app->widgetManager->AddWidget(&widget);
    app->Process(true);
    ASSERT_EQ(fake.waitedMilliseconds.size(), 1u);
    EXPECT_GE(fake.waitedMilliseconds[0], 70u) << "eight steps' time, less what has passed";
    // Input 12 ms into the next wait: the pass after it comes 12 ms later, not 80.
    const unsigned waitStart = GetTickCount();
    fake.inputAt = waitStart + 12;
    app->Process(true);
    EXPECT_EQ(GetTickCount() - waitStart, 12u);
    app->widgetManager->RemoveWidget(&widget);
}

TEST_F(VelaAppLoopTest, AnIdleScreenIsPresentedOnceASecond) {
    EXPECT_FALSE(app->DrawDirtyStuff()) << "no widget, and presented at construction";
    Fake().AdvanceTicks(1000);
    ASSERT_TRUE(app->DrawDirtyStuff());
    int presents = Fake().presentCount;
    Fake().AdvanceTicks(999);
    EXPECT_FALSE(app->DrawDirtyStuff());
    EXPECT_EQ(Fake().presentCount, presents);
    Fake().AdvanceTicks(1);
    EXPECT_TRUE(app->DrawDirtyStuff());
    EXPECT_EQ(Fake().presentCount, presents + 1);
    EXPECT_EQ(app->drawCount, 2);
    EXPECT_FALSE(app->DrawDirtyStuff());
}

TEST_F(VelaAppLoopTest, ADirtyWidgetIsPresentedAtOnce) {
    std::vector<std::string> log;
    RecordingWidget widget("w", &log, 0, 0, 10, 10);
    app->widgetManager->AddWidget(&widget);
    app->DrawDirtyStuff();
    int presents = Fake().presentCount;
    Fake().AdvanceTicks(1);
    widget.MarkDirty();
    EXPECT_TRUE(app->DrawDirtyStuff());
    EXPECT_EQ(Fake().presentCount, presents + 1);
    app->widgetManager->RemoveWidget(&widget);
}

int PresentsOverHalfASecond(TestApp& app, NullPlatform& fake) {
    std::vector<std::string> log;
    RecordingWidget widget("w", &log, 0, 0, 10, 10);
    app.widgetManager->AddWidget(&widget);
    int presents = 0;
    for (int t = 0; t < 500; t += 10) {
        widget.MarkDirty();
        presents += app.DrawDirtyStuff() ? 1 : 0;
        fake.AdvanceTicks(10);
    }
    app.widgetManager->RemoveWidget(&widget);
    return presents;
}

TEST_F(VelaAppLoopTest, WhileLoadingPresentsAreThrottledToAboutEveryFiftyMilliseconds) {
    app->loadingThreadStarted = true;  // a loader that has not finished
    int throttled = PresentsOverHalfASecond(*app, Fake());
    EXPECT_GE(throttled, 10);
    EXPECT_LE(throttled, 11);
    app->loadingThreadCompleted = true;
    EXPECT_EQ(PresentsOverHalfASecond(*app, Fake()), 50);
}

// A picture held back by the loading throttle is presented when the wait runs out, without
// waiting for another change; the one that shows the loading done (the play link) is
// presented at once.
TEST_F(VelaAppLoopTest, PicturesHeldBackWhileLoadingArePresentedWhenTheWaitEnds) {
    std::vector<std::string> log;
    RecordingWidget widget("w", &log, 0, 0, 10, 10);
    app->widgetManager->AddWidget(&widget);
    app->loadingThreadStarted = true;
    // Presents a change (at once or within the throttle's wait); the milliseconds it took.
    auto presentChange = [&] {
        widget.MarkDirty();
        for (int waited = 0; waited <= 200; waited += 5) {
            if (app->DrawDirtyStuff())
                return waited;
            Fake().AdvanceTicks(5);
        }
        return -1;
    };
    ASSERT_GE(presentChange(), 0);
    Fake().AdvanceTicks(5);
    const int held = presentChange();
    EXPECT_GE(held, 15) << "throttled while loading";
    EXPECT_LE(held, 60) << "the picture drawn was presented when the wait ended";

    Fake().AdvanceTicks(5);
    widget.MarkDirty();
    EXPECT_FALSE(app->DrawDirtyStuff()) << "throttled while loading";
    app->loadingThreadCompleted = true;
    widget.MarkDirty();
    EXPECT_TRUE(app->DrawDirtyStuff()) << "the loading is over";
    app->widgetManager->RemoveWidget(&widget);
}

TEST_F(VelaAppLoopTest, ALostSurfaceIsRebuiltOnlyWhenVisible) {
    std::vector<std::string> log;
    RecordingWidget widget("w", &log, 0, 0, 10, 10);
    app->widgetManager->AddWidget(&widget);
    app->DrawDirtyStuff();
    ASSERT_FALSE(widget.dirty);

    app->ddInterface->initialized = false;  // the next present fails
    app->active = false;
    app->Redraw();
    EXPECT_FALSE(app->ddInterface->initialized) << "an inactive application waits";

    app->active = true;
    Fake().AdvanceTicks(3000);
    app->Redraw();
    EXPECT_TRUE(app->ddInterface->initialized);
    EXPECT_EQ(app->widgetManager->screenImage, app->ddInterface->GetScreenImage());
    EXPECT_TRUE(widget.dirty) << "everything is drawn anew on the new surface";
    EXPECT_EQ(app->lastUpdateTime, static_cast<int>(Fake().Ticks())) << "no catch-up burst";
    app->widgetManager->RemoveWidget(&widget);
}

TEST_F(VelaAppLoopTest, InactiveFullScreenFreezesWidgets) {
    app->isWindowed = false;
    app->active = false;
    app->UpdateFrames();
    EXPECT_EQ(app->updateCount, 0);
    app->isWindowed = true;
    app->UpdateFrames();
    EXPECT_EQ(app->updateCount, 1);
}

TEST_F(VelaAppLoopTest, ProgressStaysWithinZeroAndOne) {
    struct Case {
        bool started;
        int count;
        int done;
        double expected;
    };
    const Case cases[] = {
        {false, 4, 2, 0.0}, {true, 0, 3, 0.0}, {true, 4, 0, 0.0},  {true, 4, 1, 0.25},
        {true, 4, 4, 1.0},  {true, 4, 9, 1.0}, {true, 4, -2, 0.0}, {true, -3, 1, 0.0},
    };
    for (const auto& c : cases) {
        app->loadingThreadStarted = c.started;
        app->loadingTaskCount = c.count;
        app->loadingTasksDone = c.done;
        EXPECT_DOUBLE_EQ(app->GetLoadingThreadProgress(), c.expected) << c.count << " " << c.done;
    }
    app->loadingCompletedCalled = true;
    app->loadingTasksDone = 0;
    EXPECT_DOUBLE_EQ(app->GetLoadingThreadProgress(), 1.0) << "completion wins over the counters";
    app->loadingThreadStarted = false;  // no thread to wait for
}

TEST_F(VelaAppLoopTest, TheLoadingThreadRunsOnceAndCompletesOnTheMainThread) {
    int runs = 0;
    app->loadingWork = [&runs](TestApp& a) {
        ++runs;
        a.loadingTaskCount = 3;
        a.loadingTasksDone = 3;
    };
    app->StartLoadingThread();
    app->StartLoadingThread();
    app->WaitForLoadingThread();
    EXPECT_TRUE(app->loadingThreadCompleted);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(app->loadingCompletedCount, 0) << "not before the next update step";
    app->UpdateFrames();
    app->UpdateFrames();
    EXPECT_EQ(app->loadingCompletedCount, 1);
    EXPECT_FALSE(app->completedOnLoadingThread);
    EXPECT_DOUBLE_EQ(app->GetLoadingThreadProgress(), 1.0);
}

TEST_F(VelaAppLoopTest, AFailedLoadShutsTheApplicationDown) {
    app->loadingFailed = true;
    app->Process(false);
    EXPECT_TRUE(app->shutdown);
}

class SelfQueueingWidget : public Widget {
public:
    SelfQueueingWidget(VelaApp* app, int* deleted, Widget* next)
        : app(app), deleted(deleted), next(next) {}
    ~SelfQueueingWidget() override {
        ++*deleted;
        if (next)
            app->SafeDeleteWidget(next);
    }
    VelaApp* app;
    int* deleted;
    Widget* next;
};

TEST_F(VelaAppLoopTest, DeferredDeletionHappensAtTheEndOfThePass) {
    int deleted = 0;
    auto* second = new SelfQueueingWidget(app.get(), &deleted, nullptr);
    auto* first = new SelfQueueingWidget(app.get(), &deleted, second);
    app->widgetManager->AddWidget(first);
    app->widgetManager->RemoveWidget(first);
    app->SafeDeleteWidget(first);
    app->SafeDeleteWidget(first);
    app->SafeDeleteWidget(nullptr);
    EXPECT_EQ(deleted, 0);
    app->Process(false);
    EXPECT_EQ(deleted, 2) << "a widget queued by a destructor goes in the same pass";
    EXPECT_TRUE(app->deferredDeleteWidgets.empty());
}

TEST_F(VelaAppLoopTest, ShutdownRunsOnceAndStopsTheLoop) {
    app->Shutdown();
    app->Shutdown();
    app->Close();
    EXPECT_TRUE(app->shutdown);
    EXPECT_EQ(app->writeToRegistryCount, 1);
    int before = Fake().processEventsCalls;
    app->Start();
    EXPECT_EQ(Fake().processEventsCalls, before) << "Start returns at once after shutdown";
    EXPECT_FALSE(app->loadingThreadStarted);
}

class StopAfterUpdates : public Widget {
public:
    StopAfterUpdates(VelaApp* app, int limit) : app(app), limit(limit) {}
    void Update() override {
        Widget::Update();
        if (updateCnt == limit)
            app->Shutdown();
    }
    VelaApp* app;
    int limit;
};

TEST_F(VelaAppLoopTest, StartRunsTheLoopAndWritesItsStatistics) {
    StopAfterUpdates stopper(app.get(), 30);
    app->widgetManager->AddWidget(&stopper);
    int loaded = 0;
    app->loadingWork = [&loaded](TestApp&) { loaded = 1; };
    app->Start();
    app->widgetManager->RemoveWidget(&stopper);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(app->updateCount, 30);
    EXPECT_GT(Fake().processEventsCalls, 0);

    const auto& lines = Fake().debugLines;
    auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("Seconds       = ", 0) == 0;
    });
    ASSERT_NE(first, lines.end());
    std::vector<std::string> stats(first, lines.end());
    ASSERT_GE(stats.size(), 7u);
    const char* prefixes[] = {
        "Seconds       = ", "Count         = ", "Sleep Count   = ", "Update Count  = ",
        "Draw Count    = ", "Draw Time     = ", "Screen Blt    = "};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(stats[i].rfind(prefixes[i], 0), 0u) << stats[i];
        EXPECT_EQ(stats[i].substr(stats[i].size() - 2), "\r\n");
    }
    EXPECT_EQ(stats[3], "Update Count  = 30\r\n");
    // The fake clock stands still while drawing, so no average is printed.
    EXPECT_EQ(stats.size(), 7u);
}

TEST_F(VelaAppLoopTest, TheAverageFrameRateIsPrintedWhenDrawingTookTime) {
    // A clock that moves on by 1 ms at every read: drawing and presenting take time.
    unsigned clock = Fake().Ticks();
    LinuxSetTickSource([&clock] { return clock++; });
    StopAfterUpdates stopper(app.get(), 20);
    stopper.Resize(0, 0, 10, 10);  // something to draw
    app->widgetManager->AddWidget(&stopper);
    app->lastUpdateTime = static_cast<int>(clock);
    app->Start();
    app->widgetManager->RemoveWidget(&stopper);
    LinuxSetTickSource(nullptr);
    int spent = app->drawTime + app->screenBltTime;
    ASSERT_GT(spent, 0);
    char expected[64];
    std::snprintf(expected, sizeof expected, "Avg FPS       = %d\r\n",
                  app->drawCount * 1000 / spent);
    EXPECT_EQ(Fake().debugLines.back(), expected);
}

TEST_F(VelaAppLoopTest, AHiddenWindowSleepsInsteadOfProcessing) {
    Fake().windowHidden = true;
    Fake().onProcessEvents = [this] {
        if (Fake().processEventsCalls == 5)
            app->Shutdown();
    };
    app->Start();
    EXPECT_EQ(app->updateCount, 0);
    EXPECT_EQ(app->drawCount, 0);
    Fake().onProcessEvents = nullptr;
}

class CountedDialog : public Dialog {
public:
    CountedDialog(int id, int* deleted)
        : Dialog(nullptr, nullptr, id, false, "", "", "", 0), deleted(deleted) {}
    ~CountedDialog() override { ++*deleted; }
    int* deleted;
};

TEST_F(VelaAppLoopTest, DestructionDeletesRegisteredDialogsAndClearsTheSharedApp) {
    int deleted = 0;
    app->AddDialog(1, new CountedDialog(1, &deleted));
    app->AddDialog(2, new CountedDialog(2, &deleted));
    EXPECT_EQ(VelaApp::sharedVelaApp, app.get());
    app.reset();
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(VelaApp::sharedVelaApp, nullptr);
}

}  // namespace
}  // namespace Vela
