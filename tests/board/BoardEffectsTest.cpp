// Effects: instance lifetimes, looping, blocking, and the water's idle glitter.
#include "BoardTestSupport.h"

using namespace Vela;

namespace {

// DeleteAnims clears whatever instances the new board started, so each test sees only the
// instances it adds itself.
struct BoardEffects : BoardFixture {
    void SetUp() override {
        MakeBoard(2, 41);
        board->DeleteAnims();
    }
};

}  // namespace

TEST_F(BoardEffects, InstanceLivesAsLongAsItsFrames) {
    Anim& a = app.anims["EXPLODE"];
    // Three frames of 5 ticks each make 15 ticks in all. After i updates frameIndex is i / 5, and
    // the 15th update removes the instance.
    a.frames = {{0, 0, 40, 40, 5}, {40, 0, 40, 40, 5}, {80, 0, 40, 40, 5}};
    board->AddAnim("EXPLODE", 10, 20, false);
    ASSERT_EQ(board->anims.size(), 1u);
    EXPECT_EQ(board->anims[0].ticksLeft, 5);
    // While a non-looping instance runs, AnimsEmpty is false and FoundPostAnim is true. Once it is
    // gone, AnimsEmpty turns true.
    EXPECT_FALSE(board->AnimsEmpty());
    EXPECT_TRUE(board->FoundPostAnim());
    for (int i = 1; i < 15; ++i) {
        board->UpdateAnims();
        ASSERT_EQ(board->anims.size(), 1u) << i;
        EXPECT_EQ(board->anims[0].frameIndex, i / 5);
    }
    board->UpdateAnims();
    EXPECT_TRUE(board->anims.empty());
    EXPECT_TRUE(board->AnimsEmpty());
}

TEST_F(BoardEffects, LoopingInstanceNeverEndsAndUnknownNamesStartNothing) {
    Anim& a = app.anims["SPARKLE"];
    a.alignX = 2;
    a.loop = true;
    a.frames = {{0, 0, 8, 8, 2}, {8, 0, 8, 8, 3}};
    board->AddAnim("SPARKLE", 0, 0, false);
    // An unknown name adds no instance, so the list keeps only SPARKLE.
    board->AddAnim("NO SUCH", 0, 0, false);
    for (int i = 0; i < 1000; ++i) board->UpdateAnims();
    ASSERT_EQ(board->anims.size(), 1u);
    EXPECT_TRUE(board->AnimsEmpty());          // not anchored (0, 0): does not block
    EXPECT_EQ(board->anims[0].frameIndex, 0);  // 1000 = 200 rounds of 2 + 3
}

TEST_F(BoardEffects, AnimationWithoutFramesEndsOrLoopsSafely) {
    // operator[] creates both entries with no frames. After two updates, the non-looping one is
    // gone and the looping one is still there, with no frame ever read.
    app.anims["EMPTY"].loop = false;
    app.anims["EMPTYLOOP"].loop = true;
    board->AddAnim("EMPTY", 0, 0, true);
    board->AddAnim("EMPTYLOOP", 0, 0, true);
    board->UpdateAnims();
    board->UpdateAnims();
    ASSERT_EQ(board->anims.size(), 1u);
    EXPECT_EQ(board->anims[0].anim, &app.anims["EMPTYLOOP"]);
}

TEST_F(BoardEffects, EffectAnchorsAndSounds) {
    app.AddTestAnims();
    // DoExplode, DoSplash and DoGhost take a square, column 3 and row 4, which maps to pixel 126,
    // 168. Each adds its own offset: +20, +20 for the explosion, +18 in x for the splash, +15 in y
    // for the ghost. DoWake takes pixels, and x 100 becomes 120. Only the wake is drawn in the
    // background.
    board->DoExplode(3, 4, false);
    board->DoSplash(3, 4);
    board->DoGhost(3, 4);
    board->DoWake(100, 50);
    ASSERT_EQ(board->anims.size(), 4u);
    EXPECT_EQ(board->anims[0].x, 126 + 20);
    EXPECT_EQ(board->anims[0].y, 168 + 20);
    EXPECT_FALSE(board->anims[0].background);
    EXPECT_EQ(board->anims[1].x, 126 + 18);
    EXPECT_EQ(board->anims[2].y, 168 + 15);
    EXPECT_EQ(board->anims[3].x, 120);
    EXPECT_TRUE(board->anims[3].background);
    EXPECT_EQ(app.sounds.back(), std::make_pair(int(SOUND_EXPLODE), Board::GetPanAt(3)));
}

TEST_F(BoardEffects, SparkleDrawsYBeforeX) {
    app.AddTestAnims();
    // Seeding with 9 twice replays the same draws. The test shows the first random() % 32 goes to
    // y and the second to x.
    srandom(9);
    long first = random() % 32, second = random() % 32;
    srandom(9);
    board->DoSparkle(100, 200);
    EXPECT_EQ(board->anims.back().y, 200 + first);
    EXPECT_EQ(board->anims.back().x, 100 + second);
}

TEST_F(BoardEffects, WaterGlittersOnlyEveryTwentyUpdates) {
    app.AddTestAnims();
    // updateCnt runs from 2 to 19 and adds no glitter. At 80 exactly one blotch and one wave
    // appear, in the background, with x in [20, 447) and y in [20, 430).
    board->updateCnt = 1;
    for (int i = 0; i < 18; ++i) {
        board->updateCnt++;
        board->UpdateWater();
    }
    EXPECT_TRUE(board->anims.empty());
    board->updateCnt = 80;
    srandom(12);
    board->UpdateWater();
    int blotches = 0, waves = 0;
    for (const AnimInstance& a : board->anims) {
        blotches += a.anim == &app.anims["BLOTCH"];
        waves += a.anim == &app.anims["WAVE2"];
        EXPECT_TRUE(a.background);
        EXPECT_GE(a.x, 20);
        EXPECT_LT(a.x, 467 - 20);
        EXPECT_GE(a.y, 20);
        EXPECT_LT(a.y, 480 - 50);
    }
    EXPECT_EQ(blotches, 1);
    EXPECT_EQ(waves, 1);
}
