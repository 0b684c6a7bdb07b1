// The sidebar: the shown score running after the real one, and the reserve ships,
// level number and skill marker it draws.
#include <vector>

#include "DrawFixture.h"
#include "game/board/Sidebar.h"

namespace Vela {
namespace {

struct SidebarTest : DrawFixture {
    std::unique_ptr<Sidebar> sidebar;

    void SetUp() override {
        DrawFixture::SetUp();
        MakeDrawnBoard(2, 9);
        sidebar = std::make_unique<Sidebar>(&app);
        sidebar->Resize(0, 0, 173, 480);
    }

    Picture RenderSidebar() {
        screen.Clear();
        screen.DrawWidget(*sidebar);
        const uint32_t* p = screen.Pixels();
        return Picture(p, p + TestScreen::kWidth * TestScreen::kHeight);
    }

    // The gains of the shown score, update by update, until it reaches the score.
    std::vector<int> CountUp() {
        std::vector<int> gains;
        while (sidebar->shownScore < board->score && gains.size() < 10000) {
            const int before = sidebar->shownScore;
            sidebar->Update();
            gains.push_back(sidebar->shownScore - before);
        }
        return gains;
    }
};

TEST_F(SidebarTest, AScoreJumpIsCountedFastThenSlowForTheLastFortyNine) {
    board->score = 600;
    const std::vector<int> gains = CountUp();
    // 600 - 3 * 151 = 147 left when the steps of 2 begin, 99 for the steps of 1, 49 after.
    const struct { int gain, updates; } phases[] = {{3, 151}, {2, 24}, {1, 50}};
    size_t i = 0;
    for (const auto& phase : phases)
        for (int k = 0; k < phase.updates; ++k, ++i)
            ASSERT_EQ(gains.at(i), phase.gain) << "update " << i;
    // The last 49 points: one every other update.
    int points = 0;
    for (size_t first = i; i < gains.size(); ++i) {
        ASSERT_TRUE(gains[i] == 0 || gains[i] == 1) << i;
        if (i > first) {
            EXPECT_NE(gains[i], gains[i - 1]) << i;
        }
        points += gains[i];
    }
    EXPECT_EQ(points, 49);
    EXPECT_EQ(sidebar->shownScore, 600);
}

TEST_F(SidebarTest, CountsInScoreStepsAndNeverShowsMoreThanTheScore) {
    board->scoreStep = 5;
    board->score = 1000;
    for (int i = 0; i < 2000; ++i) {
        sidebar->Update();
        ASSERT_LE(sidebar->shownScore, board->score);
        ASSERT_EQ(sidebar->shownScore % 5, 0);
    }
    EXPECT_EQ(sidebar->shownScore, 1000);
    board->score = 40;  // a new game: the shown score drops at once
    sidebar->Update();
    EXPECT_EQ(sidebar->shownScore, 40);
}

TEST_F(SidebarTest, ShowsOneShipForEachReserveShipUpToFour) {
    app.board = nullptr;
    const Picture noGame = RenderSidebar();
    app.board = board.get();
    // The icons' slots, left to right, are the fourth to the first reserve ship.
    const int slotX[] = {128, 93, 58, 23};
    const struct { int lives, icons; } cases[] = {{1, 0}, {2, 1}, {3, 2}, {5, 4}, {6, 4}, {9, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lives);
        board->lives = c.lives;
        board->extraLifeTimer = 0;
        const Picture shown = RenderSidebar();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Differing(noGame, shown, TRect<int>(slotX[i], 107, 32, 30)) > 0, i < c.icons)
                << "slot " << i;
    }
}

TEST_F(SidebarTest, ANewShipBlinksWhileTheBannerRuns) {
    board->lives = 4;
    const struct {
        int timer;
        bool newShipShown;
    } cases[] = {{0, true}, {15, false}, {25, true}, {39, false}};
    board->extraLifeTimer = 0;
    const Picture steady = RenderSidebar();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timer);
        board->extraLifeTimer = c.timer;
        const Picture shown = RenderSidebar();
        // The third reserve ship, the new one, is the third slot from the right.
        EXPECT_EQ(Differing(steady, shown, TRect<int>(58, 107, 32, 30)) == 0, c.newShipShown);
        EXPECT_EQ(Differing(steady, shown, TRect<int>(93, 107, 67, 30)), 0);
    }
}

TEST_F(SidebarTest, LevelNumberOnlyOnceALevelHasBegun) {
    const TRect<int> levelArea(40, 300, 100, 45);
    board->level = 0;
    const Picture before = RenderSidebar();
    board->level = 7;
    EXPECT_GT(Differing(before, RenderSidebar(), levelArea), 20);
}

TEST_F(SidebarTest, TheSkillMarkerShowsOneRowOfItsSheetPerSkill) {
    const TRect<int> window(53, 198, 65, 13);
    Picture marks[3];
    for (int skill = 1; skill <= 3; ++skill) {
        app.skillLevel = skill;
        marks[skill - 1] = RenderSidebar();
    }
    EXPECT_GT(Differing(marks[0], marks[1], window), 0);
    EXPECT_GT(Differing(marks[1], marks[2], window), 0);
    // Nothing of the marker's sheet spills out of its window.
    const TRect<int> above(53, 150, 65, 48), below(53, 211, 65, 40);
    EXPECT_EQ(Differing(marks[0], marks[2], above), 0);
    EXPECT_EQ(Differing(marks[0], marks[2], below), 0);
}

TEST_F(SidebarTest, MovingTheMouseOverItShowsThePointer) {
    app.cursor = 3;
    sidebar->MouseMove(10, 10);
    EXPECT_EQ(app.GetCursor(), 0);
}

}  // namespace
}  // namespace Vela
