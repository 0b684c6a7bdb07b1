// The dialog registry and its modal barrier, and the fatal-error message box.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/widgets/CursorWidget.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/WidgetManager.h"
#include "graphics/MemoryImage.h"
#include "platform/null/NullPlatform.h"
#include "support/RecordingWidget.h"
#include "support/TestApp.h"

namespace Vela {
namespace {

// Overrides the dialog factory so DoDialog gets a real dialog to register, since the base
// TestApp's factory returns none. The rectangle spans 100..300 by 100..200, so the mouse at
// 150,150 in the cursor test lands on the dialog.
class FactoryApp : public TestApp {
public:
    Dialog* NewDialog(int id, bool isModal, const std::string& header, const std::string& lines,
                      const std::string& footer, int buttonMode) override {
        auto* dialog = new Dialog(nullptr, nullptr, id, isModal, header, lines, footer, buttonMode);
        dialog->Resize(100, 100, 200, 100);
        return dialog;
    }
};

class VelaAppDialogTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app = std::make_unique<FactoryApp>();
        app->widgetManager = new WidgetManager(app.get());
    }
    // The application, and with it its registered dialogs, goes before the base fixture's teardown
    // runs.
    void TearDown() override {
        app.reset();
        AppTest::TearDown();
    }
    WidgetManager& Manager() { return *app->widgetManager; }

    std::unique_ptr<FactoryApp> app;
};

// Calling DoDialog again with id 3 replaces the registered dialog. The old one leaves the widget
// manager at once but is only queued in deferredDeleteWidgets, so the count stays 1.
TEST_F(VelaAppDialogTest, DoDialogRegistersShowsAndReplaces) {
    Dialog* first = app->DoDialog(3, false, "Header", "Lines", "Footer", 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->dialogHeader, "Header");
    EXPECT_EQ(app->GetDialog(3), first);
    EXPECT_TRUE(Manager().HasWidget(first));
    EXPECT_EQ(app->GetDialogCount(), 1);

    Dialog* second = app->DoDialog(3, false, "Again", "", "", 0);
    EXPECT_EQ(app->GetDialog(3), second);
    EXPECT_FALSE(Manager().HasWidget(first));
    EXPECT_EQ(app->deferredDeleteWidgets, std::vector<Widget*>{first})
        << "deleted at the end of the pass";
    EXPECT_EQ(app->GetDialogCount(), 1);
}

// An unknown id makes KillDialog return false with no side effect: nothing is queued and no modal
// close is counted.
TEST_F(VelaAppDialogTest, KillingAnUnknownIdChangesNothing) {
    app->DoDialog(1, true, "", "", "", 0);
    EXPECT_FALSE(app->KillDialog(2));
    EXPECT_EQ(app->GetDialogCount(), 1);
    EXPECT_TRUE(app->deferredDeleteWidgets.empty());
    EXPECT_EQ(app->modalCloseCount, 0);
}

// The count drops as soon as KillDialog unregisters id 1, although the dialog is only queued and
// not yet deleted.
TEST_F(VelaAppDialogTest, TheCountFollowsRegistrationNotDeletion) {
    app->DoDialog(1, false, "", "", "", 0);
    app->DoDialog(2, false, "", "", "", 0);
    EXPECT_EQ(app->GetDialogCount(), 2);
    EXPECT_TRUE(app->KillDialog(1));
    EXPECT_EQ(app->GetDialogCount(), 1);
    EXPECT_EQ(app->GetDialog(1), nullptr);
    EXPECT_EQ(app->deferredDeleteWidgets.size(), 1u);
}

// Modal ids 9, 5 and 2 give three modal opens, and the non-modal 7 adds none. The newest modal, 2,
// becomes the barrier. Killing it hands the barrier to 9, the highest remaining modal id, not to
// 5, which was added later. Killing 9 then leaves 5.
TEST_F(VelaAppDialogTest, TheBarrierPassesToTheHighestModalId) {
    Dialog* nine = app->DoDialog(9, true, "", "", "", 0);
    Dialog* five = app->DoDialog(5, true, "", "", "", 0);
    app->DoDialog(7, false, "", "", "", 0);
    Dialog* barrier = app->DoDialog(2, true, "", "", "", 0);  // on top and the barrier
    EXPECT_EQ(Manager().baseModalWidget, barrier);
    EXPECT_EQ(app->modalOpenCount, 3);
    app->KillDialog(2);
    EXPECT_EQ(Manager().baseModalWidget, nine) << "highest id, whatever the stacking order";
    EXPECT_EQ(app->modalCloseCount, 1);
    app->KillDialog(9);
    EXPECT_EQ(Manager().baseModalWidget, five);
}

TEST_F(VelaAppDialogTest, KillingANonModalDialogKeepsTheBarrier) {
    Dialog* modal = app->DoDialog(1, true, "", "", "", 0);
    app->DoDialog(8, false, "", "", "", 0);
    app->KillDialog(8);
    EXPECT_EQ(Manager().baseModalWidget, modal);
    EXPECT_EQ(app->modalCloseCount, 0);
}

// Opening a modal dialog sends the hovered, pressed and focused widget MouseLeave, then MouseUp at
// the last position, then LostFocus, in that order. Both the dialog and the stack widget are
// removed before the widget goes out of scope.
TEST_F(VelaAppDialogTest, TheModalBarrierTakesTheMouseFromWidgetsBelow) {
    std::vector<std::string> log;
    RecordingWidget below("below", &log, 0, 0, 640, 480);
    below.wantsFocus = true;
    Manager().AddWidget(&below);
    Manager().MouseMove(10, 10);
    Manager().MouseDown(10, 10, 1);
    log.clear();
    app->DoDialog(4, true, "", "", "", 0);
    EXPECT_EQ(log, (std::vector<std::string>{"below MouseLeave", "below MouseUp 10,10",
                                             "below LostFocus"}));
    log.clear();
    Manager().MouseDown(20, 20, 1);
    EXPECT_TRUE(log.empty()) << "nothing below the barrier gets a press";
    app->KillDialog(4);
    Manager().RemoveWidget(&below);
}

// Without the override, DoDialog returns null and registers nothing.
TEST_F(VelaAppDialogTest, TheBaseFactoryMakesNoDialog) {
    TestApp plain;
    plain.widgetManager = new WidgetManager(&plain);
    EXPECT_EQ(plain.DoDialog(1, true, "", "", "", 0), nullptr);
    EXPECT_EQ(plain.GetDialogCount(), 0);
}

// Registering the same pointer again under its own id must not queue it for deletion.
TEST_F(VelaAppDialogTest, AddingTheRegisteredDialogAgainKeepsIt) {
    Dialog* dialog = app->DoDialog(6, false, "", "", "", 0);
    app->AddDialog(6, dialog);
    EXPECT_EQ(app->GetDialog(6), dialog);
    EXPECT_TRUE(app->deferredDeleteWidgets.empty());
}

// The first argument is the message box text and the second its title. After Shutdown, Popup shows
// nothing.
TEST_F(VelaAppDialogTest, PopupShowsAFatalErrorUnlessShuttingDown) {
    app->Popup("Failed to load images/ship");
    ASSERT_EQ(NullPlatform::Get().messageBoxes.size(), 1u);
    EXPECT_EQ(NullPlatform::Get().messageBoxes[0].first, "Failed to load images/ship");
    EXPECT_EQ(NullPlatform::Get().messageBoxes[0].second, "Fatal Error");
    app->Shutdown();
    app->Popup("again");
    EXPECT_EQ(NullPlatform::Get().messageBoxes.size(), 1u);
}

// An application that lends the framework cursor images of its own and frees them in
// its destructor, before the framework's destructor removes the registered dialogs.
class CursorOwningApp : public FactoryApp {
public:
    // Lends cursor images 0 and 1, 8x8 and 12x8 (8 + 4 * i wide).
    CursorOwningApp() {
        for (int i = 0; i < 2; ++i) {
            cursors[i] = new MemoryImage(this);
            cursors[i]->Create(8 + 4 * i, 8);
            SetCursorImage(i, cursors[i]);
        }
    }
    // This runs before the base destructors, so the images are gone by the time the framework
    // removes its dialogs.
    ~CursorOwningApp() override {
        for (MemoryImage*& cursor : cursors) {
            delete cursor;
            cursor = nullptr;
        }
    }
    MemoryImage* cursors[2] = {};
};

// With doFinger set, hovering the dialog selects cursor 1, drawn from cursors[1]. Destroying the
// owner frees that image first and then closes the hovered dialog, which resets the cursor.
TEST_F(VelaAppDialogTest, ADialogUnderTheFingerClosesAfterTheCursorImagesAreFreed) {
    auto owner = std::make_unique<CursorOwningApp>();
    owner->widgetManager = new WidgetManager(owner.get());
    owner->widgetManager->Resize(640, 480);
    owner->EnableCustomCursors(true);
    Dialog* dialog = owner->DoDialog(2, true, "", "", "", 0);
    ASSERT_NE(dialog, nullptr);
    dialog->doFinger = true;
    owner->widgetManager->MouseMove(150, 150);
    ASSERT_EQ(owner->widgetManager->overWidget, dialog);
    EXPECT_EQ(owner->GetCursor(), 1);
    EXPECT_EQ(owner->widgetManager->cursorWidget->image, owner->cursors[1]);
    owner.reset();  // leaving the dialog resets the cursor: no freed image may be read
}

}  // namespace
}  // namespace Vela
