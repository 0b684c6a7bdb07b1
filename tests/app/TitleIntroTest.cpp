// The title screen's play link, the direction arrows made while loading,
// and the intro screen's quiet start and skill wheels.
#include "app/AppTestSupport.h"

#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/HyperlinkWidget.h"
#include "game/board/Pirate.h"
#include "game/shell/IntroScreen.h"
#include "game/shell/TitleScreen.h"
#include "graphics/MemoryImage.h"

namespace Vela {
namespace {

using TitleIntro = AppTest;

// Forces the loading counters past full (two tasks more done than counted), so the title's
// progress reads exactly 1.0; the play link and the title's loadingDone still stay off, because
// they wait for the completion flag set below, not for the bar.
TEST_F(TitleIntro, TheLinkWaitsForLoadingToCompleteEvenWithAFullBar) {
    app = std::make_unique<RecordingApp>();
    app->Init();
    ASSERT_NE(app->titleScreen, nullptr);
    // The loading thread's counters say "full" while it still has work to do.
    app->loadingThreadStarted = true;
    app->loadingTaskCount = SOUND_COUNT;
    app->loadingTasksDone = SOUND_COUNT + 2;
    Step(100);
    EXPECT_DOUBLE_EQ(app->titleScreen->progress, 1.0);
    EXPECT_FALSE(app->titleScreen->playLink->visible);
    EXPECT_FALSE(app->titleScreen->loadingDone);

    // Runs the loading work directly on the test's thread, then marks it completed by hand; eight
    // updates give the title time to call the completion hook and show the link.
    app->LoadingThreadProc();
    app->loadingThreadCompleted = true;
    Step(8);
    EXPECT_TRUE(app->loadingCompletedCalled);
    EXPECT_TRUE(app->titleScreen->playLink->visible);
    EXPECT_TRUE(app->titleScreen->loadingDone);
}

// The player is not kept waiting for the bar's next move.
TEST_F(TitleIntro, TheLinkShowsAtTheUpdateThatTakesOverTheLoadedResources) {
    app = std::make_unique<RecordingApp>();
    app->Init();
    ASSERT_NE(app->titleScreen, nullptr);
    app->loadingThreadStarted = true;
    // Completed just after a move of the bar: the next is three updates away.
    ASSERT_TRUE(StepUntil([&] { return app->titleScreen->updateCnt % 4 == 1; }, 8));
    app->LoadingThreadProc();
    app->loadingThreadCompleted = true;
    const int before = app->updateCount;
    // The link is checked at the first update where the hook has run, and a failure prints how
    // many updates that took, so a wait for the bar's next move (up to three updates here) would
    // show in the message.
    StepUntil([&] { return app->loadingCompletedCalled; }, 20);
    EXPECT_TRUE(app->titleScreen->playLink->visible) << app->updateCount - before;
}

// The title picture is shown once a run: it is freed as the title screen goes, and the
// intro that follows draws as ever.
TEST_F(TitleIntro, TheTitlePictureIsFreedWithTheTitleScreen) {
    app = std::make_unique<RecordingApp>();
    app->Init();
    // The title picture is present straight after Init, before loading; after the play link is
    // pressed by its id and two updates pass, its slot is empty and its name is gone from
    // imagesByName, while the intro screen exists.
    ASSERT_NE(app->images[IMAGE_SALTREACHTITLE], nullptr);
    app->LoadingThreadProc();
    app->loadingThreadCompleted = true;
    Step(8);
    ASSERT_TRUE(app->titleScreen->playLink->visible);
    app->titleScreen->ButtonDepress(app->titleScreen->playLink->id);
    Step(2);
    EXPECT_EQ(app->titleScreen, nullptr);
    EXPECT_EQ(app->images[IMAGE_SALTREACHTITLE], nullptr);
    EXPECT_EQ(app->imagesByName.count("saltreachtitle"), 0u);
    EXPECT_NE(app->introScreen, nullptr);
}

TEST_F(TitleIntro, DerivedArrowsAreTransposedAndMirroredCopiesOfTheUpArrow) {
    StartApp();
    FinishLoading();
    // arrowImages is a 3×3 grid indexed [column][row]: column 0 points left and 2 right, row 0 up
    // and 2 down, and the centre [1][1] holds no image.
    auto* up = static_cast<MemoryImage*>(app->arrowImages[1][0]);
    auto* left = static_cast<MemoryImage*>(app->arrowImages[0][1]);
    auto* down = static_cast<MemoryImage*>(app->arrowImages[1][2]);
    auto* right = static_cast<MemoryImage*>(app->arrowImages[2][1]);
    ASSERT_TRUE(up && left && down && right);
    EXPECT_EQ(app->arrowImages[1][1], nullptr);
    ASSERT_EQ(left->GetWidth(), 41);
    ASSERT_EQ(left->GetHeight(), 31);
    auto pixel = [](MemoryImage* image, int x, int y) {
        return image->GetBits()[y * image->GetWidth() + x];
    };
    int opaque = 0;
    for (int y = 1; y < 41; ++y) {
        for (int x = 1; x < 31; ++x) {
            // Left is up transposed; down is up flipped top to bottom; right is left flipped side
            // to side. For example, down's (5,1) must equal up's (5,40).
            ASSERT_EQ(pixel(left, y, x), pixel(up, x, y)) << x << "," << y;
            ASSERT_EQ(pixel(down, x, y), pixel(up, x, 41 - y)) << x << "," << y;
            ASSERT_EQ(pixel(right, 41 - y, x), pixel(left, y, x)) << x << "," << y;
            // Counts pixels whose alpha byte (the top 8 bits) is nonzero, so that comparing empty
            // images cannot pass.
            opaque += (pixel(up, x, y) >> 24) != 0;
        }
    }
    EXPECT_GT(opaque, 50) << "the arrow picture is there";
    // The flips map indices 1..40 onto 40..1 and never reach index 0, so the border row and column
    // at 0 are checked separately to be fully transparent.
    for (int i = 0; i < 31; ++i) {
        EXPECT_EQ(pixel(left, 0, i) >> 24, 0u);
        EXPECT_EQ(pixel(left, i, 0) >> 24, 0u);
        EXPECT_EQ(pixel(down, i, 0) >> 24, 0u);
        EXPECT_EQ(pixel(down, 0, i) >> 24, 0u);
    }
    auto* upRight = static_cast<MemoryImage*>(app->arrowImages[2][0]);
    auto* upLeft = static_cast<MemoryImage*>(app->arrowImages[0][0]);
    auto* downLeft = static_cast<MemoryImage*>(app->arrowImages[0][2]);
    auto* downRight = static_cast<MemoryImage*>(app->arrowImages[2][2]);
    ASSERT_TRUE(upRight && upLeft && downLeft && downRight);
    for (int y = 1; y < 33; ++y) {
        for (int x = 1; x < 32; ++x) {
            // Up-left is up-right flipped side to side, and down-right is up-left turned half a
            // turn: up-left's (1,1) equals up-right's (31,1) and down-right's (31,33).
            ASSERT_EQ(pixel(upLeft, x, y), pixel(upRight, 32 - x, y));
            ASSERT_EQ(pixel(downRight, x, 34 - y), pixel(upLeft, 32 - x, y));
        }
    }
    // Row 33 of up-left has no counterpart under the half-turn mapping, so it must be fully
    // transparent.
    for (int x = 0; x < 32; ++x) EXPECT_EQ(pixel(upLeft, x, 33) >> 24, 0u);
}

TEST_F(TitleIntro, PlayInTheFirstSixTenthsOfASecondDoesNothing) {
    StartApp();
    FinishLoading();
    ClickPlayLink();
    IntroScreen* intro = app->introScreen;
    ASSERT_NE(intro, nullptr);
    Step(5);
    // Clears the recorded sounds so that any sound caused by the early clicks would show below.
    app->sounds.clear();
    ClickWidget(intro->playButton);
    ClickWidget(intro->tutorialButton);
    EXPECT_FALSE(intro->chosen);
    EXPECT_TRUE(app->sounds.empty());
    StepFast(200);
    EXPECT_EQ(app->board, nullptr);
    EXPECT_EQ(app->introScreen, intro);

    // The welcome comes at 0.6 s, once, and the buttons wait for it.
    EXPECT_TRUE(app->Played(SOUND_TALKWELCOMETOSALTREACH));
    WaitForIntroReady();
    EXPECT_FALSE(intro->playButton->disabled);
}

TEST_F(TitleIntro, TheSelectedSkillWheelLooksPressed) {
    StartApp();
    FinishLoading();
    ClickPlayLink();
    IntroScreen* intro = app->introScreen;
    EXPECT_EQ(intro->selectedSkill, 1);
    // Starts from the default skill 1 and clicks the wheels from 3 down to 1; after each click
    // only the chosen wheel shows its down image, and the other wheels have no button image.
    for (int level = 3; level >= 1; --level) {
        ClickWidget(intro->skillButtons[level - 1]);
        for (int i = 0; i < 3; ++i) {
            ButtonWidget* wheel = intro->skillButtons[i];
            EXPECT_EQ(wheel->buttonImage, i + 1 == level ? wheel->downImage : nullptr);
        }
        EXPECT_EQ(intro->selectedSkill, level);
    }
}

}  // namespace
}  // namespace Vela
