// Whole screens of fixed, seeded moments of a game, compared pixel by pixel with the
// pictures under tests/board/reference/. After an intended change of the drawing:
//   SALTREACH_REWRITE_REFERENCES=1 <build>/tests/test_board --gtest_filter='DrawReference.*'
// then look at every rewritten picture before committing it. A failing comparison
// leaves <name>.actual.png and <name>.diff.png in reference-failures/ of the working
// directory (build/tests when run by ctest).
#include "DrawFixture.h"
#include "game/board/Anim.h"
#include "game/board/Pirate.h"
#include "game/board/Sidebar.h"

namespace Vela {
namespace {

struct DrawReference : DrawFixture {
    std::unique_ptr<Sidebar> sidebar;
    std::unique_ptr<Pirate> pirate;

    void SetUp() override {
        DrawFixture::SetUp();
        sidebar = std::make_unique<Sidebar>(&app);
        sidebar->Resize(0, 0, 173, 480);
        pirate = std::make_unique<Pirate>(&app);
        pirate->Resize(142, 10, 200, 200);
        app.sidebar = sidebar.get();
        app.pirate = pirate.get();
    }

    void TearDown() override {
        app.sidebar = nullptr;
        app.pirate = nullptr;
    }

    // A new game moved on to that level, sixty updates in.
    Board& GameAtLevel(int skill, unsigned seed, int level) {
        MakeDrawnBoard(skill, seed);
        board->level = level - 1;
        board->DoNextLevel();
        Step(60);  // faded in, whirlpools grown
        return *board;
    }

    // The screen as the game shows it: sidebar, board, then the pirate over both.
    void RenderFrame() {
        screen.Clear();
        screen.DrawWidget(*sidebar);
        screen.DrawWidget(*board);
        if (pirate->visible)
            screen.DrawWidget(*pirate);
    }

    Enemy* AddEnemy(int kind, int col, int row, int heading) {
        Enemy* e = NewEnemy(kind, col, row, heading);
        board->enemies.push_back(e);
        return e;
    }

    void AddBall(int owner, int col, int row, int dCol, int dRow, int step, int height) {
        Projectile* p = new Projectile;
        p->owner = owner;
        p->col = col;
        p->row = row;
        p->dCol = dCol;
        p->dRow = dRow;
        p->range = 2;
        p->step = step;
        p->height = height;
        board->projectiles.push_back(p);
    }

    // An effect a few frames into its animation.
    void AddEffect(const std::string& name, int x, int y, bool background, int frame) {
        board->AddAnim(name, x, y, background);
        ASSERT_FALSE(board->anims.empty()) << name;
        board->anims.back().frameIndex = frame;
    }
};

TEST_F(DrawReference, StartHint) {
    MakeDrawnBoard(1, 11);
    ASSERT_TRUE(board->startHint);
    // The arrow on (6, 4); the ship in its shown half of the blink.
    for (int i = 0; i < 230; ++i) {
        board->Update();
        sidebar->Update();
    }
    pirate->fade = 0;
    RenderFrame();
    EXPECT_TRUE(MatchesReference(screen, "start_hint"));
}

TEST_F(DrawReference, BusyBoardInMidGame) {
    GameAtLevel(2, 29, 29);
    // Every kind of enemy, one of them half way through a move.
    AddEnemy(ENEMY_CRIMSON_PIRATE, 2, 8, 6);
    AddEnemy(ENEMY_BLUE_PIRATE, 8, 2, 10)->guns[0][1] = 6;
    AddEnemy(ENEMY_SEA_MONSTER, 7, 6, 12)->frame = 40;
    Enemy* ghost = AddEnemy(ENEMY_GHOST_SHIP, 3, 3, 4);
    ghost->frame = 60;
    Enemy* moving = AddEnemy(ENEMY_RED_PIRATE, 7, 8, 12);
    moving->x = 8;
    moving->step = 20;
    // Whirlpools spinning, going, growing, and just gone (still whole until the next turn).
    ASSERT_EQ(board->whirlpools.size(), 4u);
    const struct {
        bool active;
        int timer, frame;
    } whirls[] = {{true, 40, 3}, {false, 6, 0}, {true, 9, 0}, {false, -1, 11}};
    for (int i = 0; i < 4; ++i) {
        board->whirlpools[i]->active = whirls[i].active;
        board->whirlpools[i]->timer = whirls[i].timer;
        board->whirlpools[i]->frame = whirls[i].frame;
    }
    board->shipGuns[1][0] = 4;
    board->shipGuns[1][2] = 2;
    AddBall(0, 5, 3, 0, -1, 10, 6);
    AddBall(0, 5, 7, 0, 1, 30, 3);
    AddBall(1, 8, 3, 0, 1, 15, 8);
    AddEffect("EXPLODE", Board::GetXAt(6) + 20, Board::GetYAt(8) + 20, false, 4);
    AddEffect("SPLASH", Board::GetXAt(4) + 18, Board::GetYAt(1) + 18, false, 2);
    AddEffect("WAKE", Board::GetXAt(7) + 20, Board::GetYAt(8) + 20, true, 5);
    AddEffect("BLOTCH", 300, 380, true, 3);
    AddEffect("WAVE2", 120, 260, true, 4);
    AddEffect("PIXELLIGHT", 60, 420, true, 2);
    AddEffect("SPARKLE", 350, 120, false, 3);
    board->scoreTexts.push_back(new ScoreText{Board::GetXAt(6), Board::GetYAt(8) - 12, 250, 200});
    board->hover[6][5] = board->hoverDelay + 1;
    board->hover[5][5] = board->hoverDelay + 10;
    board->score = 8450;
    board->lives = 4;
    sidebar->shownScore = 8450;
    sidebar->updateCnt = 40;
    pirate->fade = 0;
    RenderFrame();
    EXPECT_TRUE(MatchesReference(screen, "busy_level_29"));
}

TEST_F(DrawReference, WhirlpoolRide) {
    GameAtLevel(2, 7, 8);
    board->phase = PHASE_WHIRL_OUT;
    board->shipHeading = 0;
    board->shipFrame = 14;  // coming up, the bright wake half spread
    board->shipCol = board->shipDestCol = 3;
    board->shipRow = board->shipDestRow = 6;
    sidebar->shownScore = board->score = 2210;
    pirate->fade = 0;
    RenderFrame();
    EXPECT_TRUE(MatchesReference(screen, "whirlpool_ride"));
}

TEST_F(DrawReference, GameOverFade) {
    GameAtLevel(3, 13, 17);
    board->lives = 0;
    board->DoGameOver();
    board->updateCnt = board->gameOverTick + 120;
    board->score = sidebar->shownScore = 5320;
    pirate->fade = 1;
    pirate->Play(2);
    for (int i = 0; i < 20; ++i) pirate->Update();
    pirate->fade = 1;
    pirate->eyeGlow = true;
    RenderFrame();
    EXPECT_TRUE(MatchesReference(screen, "game_over"));
}

TEST_F(DrawReference, TutorialStep) {
    app.tutorialMode = true;
    MakeDrawnBoard(1, 5, true);
    board->tutorialStep = 5;
    Step(300);  // the whirlpools grown, the water glinting
    pirate->fade = 0;
    RenderFrame();
    EXPECT_TRUE(MatchesReference(screen, "tutorial_step_5"));
}

TEST_F(DrawReference, SidebarWithSixLivesAndTheExtraLifeBanner) {
    GameAtLevel(1, 17, 12);
    board->startHint = false;
    board->lives = 6;
    board->extraLifeTimer = 60;
    board->score = 6789;
    sidebar->shownScore = 6702;
    sidebar->updateCnt = 96;
    pirate->fade = 0;
    RenderFrame();
    EXPECT_TRUE(MatchesReference(screen, "six_lives"));
}

}  // namespace
}  // namespace Vela
