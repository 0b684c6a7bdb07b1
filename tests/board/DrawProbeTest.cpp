// The board's drawing rules, probed in the pixels of the real renderer: fades, hover
// arrows, crosshairs, enemy arrows, whirlpools, the ghost's bob, the extra-life banner
// and the start hint's walking arrow.
#include <memory>

#include "DrawFixture.h"
#include "game/board/BoardDrawLayers.h"
#include "game/board/GhostSheet.h"
#include "graphics/DDImage.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"

namespace Vela {
namespace {

// One island at (2, 2), the ship far from it at (8, 8).
const std::vector<std::string> kLoneIsland = {
    "...........", "...........", "..#........", "...........", "...........", "...........",
    "...........", "...........", "........S..", "...........", "...........",
};

// A sheet of opaque white in place of the islands, over a black sea: an island pixel
// then shows the fade's alpha as its brightness, give or take the renderer's
// premultiplied arithmetic (full white comes out as 253).
struct FadeProbe : DrawFixture {
    std::unique_ptr<MemoryImage> black, white;

    void SetUp() override {
        DrawFixture::SetUp();
        black = SolidImage(640, 480, 0xFF000000u);
        white = SolidImage(168, 84, 0xFFFFFFFFu);
        MakeDrawnBoard(2, 3);
        app.images[IMAGE_BACKDROP] = black.get();
        app.images[IMAGE_ISLANDS] = white.get();
        app.images[IMAGE_GRID] = nullptr;
        SetSea(*board, kLoneIsland);
    }

    int IslandBrightness() {
        Render();
        const TRect<int> r = SquareOnScreen(2, 2);
        return static_cast<int>(screen.Pixel(r.x + 20, r.y + 20) & 0xFF);
    }
};

TEST_F(FadeProbe, ALevelFadesInOverItsFirstThirtyFiveUpdates) {
    const struct {
        int sinceStart;
        int alpha;
    } cases[] = {{0, 0}, {1, 7}, {17, 123}, {34, 247}, {35, 255}, {400, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sinceStart);
        board->updateCnt = 1000;
        board->levelStartTick = 1000 - c.sinceStart;
        EXPECT_NEAR(IslandBrightness(), c.alpha, 3);
    }
}

TEST_F(FadeProbe, AfterAGameOverTheSeaFadesOutUnderASolidPicture) {
    board->phase = PHASE_GAME_OVER;
    board->levelStartTick = 0;
    const struct {
        int sinceGameOver;
        int alpha;
    } cases[] = {{0, 255}, {55, 200}, {254, 1}, {255, 0}, {600, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sinceGameOver);
        board->updateCnt = 2000;
        board->gameOverTick = 2000 - c.sinceGameOver;
        EXPECT_NEAR(IslandBrightness(), c.alpha, 3);
    }

    // Where the picture is opaque it looks the same at every moment of the fade.
    auto* gameOver = static_cast<MemoryImage*>(app.images[IMAGE_GAMEOVER]);
    board->gameOverTick = 2000;
    Picture start = Render();
    board->gameOverTick = 2000 - 250;
    Picture late = Render();
    const int left = kBoardX + 467 / 2 - 132, top = 480 / 2 - 75;
    int opaque = 0, changed = 0;
    for (int y = 0; y < gameOver->GetHeight(); ++y)
        for (int x = 0; x < gameOver->GetWidth(); ++x) {
            if ((gameOver->GetBits()[y * gameOver->GetWidth() + x] >> 24) != 255)
                continue;
            ++opaque;
            changed += Differing(start, late, TRect<int>(left + x, top + y, 1, 1));
        }
    EXPECT_GT(opaque, 1000);
    EXPECT_EQ(changed, 0);
}

// The ship at (5, 5) facing east, with an island, a wreck and a pirate beside it.
const std::vector<std::string> kCrowdedShip = {
    "...........", "...........", "...........", "...........", ".....x.....", "....#S.....",
    "......r....", "...........", "...........", "...........", "...........",
};

struct ArrowProbe : DrawFixture {
    void SetUp() override {
        DrawFixture::SetUp();
        MakeDrawnBoard(2, 5);
        board->updateCnt = 500;
        board->levelStartTick = 0;
        board->startHint = false;
    }

    // Pixels of the square that change when the mouse has rested on it long enough.
    int HoverChange(int col, int row, int hoverUpdates = 1) {
        board->ClearArrows();
        Picture before = Render();
        board->hover[col][row] = board->hoverDelay + hoverUpdates;
        Picture after = Render();
        return Differing(before, after, SquareOnScreen(col, row));
    }
};

TEST_F(ArrowProbe, NoMoveArrowOnASquareHoldingAnIslandAWreckOrAnEnemy) {
    SetSea(*board, kCrowdedShip);
    const struct {
        int col, row;
        bool drawn;
        const char* what;
    } cases[] = {
        {6, 5, true, "open sea"},
        {4, 5, false, "island"},
        {5, 4, false, "wreck"},
        {6, 6, false, "pirate"},
        {7, 5, false, "open sea two squares away"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(HoverChange(c.col, c.row) > 0, c.drawn);
    }
}

TEST_F(ArrowProbe, CrosshairsSlideOutOnlyWhereTheGunsCanReach) {
    // Facing east the broadsides point north and south.
    const struct {
        std::vector<std::string> sea;
        bool north, south;
        const char* what;
    } cases[] = {
        {{"", "", "", "", "", ".....S", ""}, true, true, "open sea"},
        {{"", "", "", "", ".....#", ".....S", ".....#"}, false, false, "islands on both sides"},
        {{"", "", "", "", ".....#", ".....S", ""}, false, true, "island to the north"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetSea(*board, c.sea, 4);
        board->ClearArrows();
        Picture before = Render();
        // Fourteen updates at three pixels each: one whole square out from the ship.
        board->hover[5][5] = board->hoverDelay + 14;
        Picture after = Render();
        EXPECT_EQ(Differing(before, after, SquareOnScreen(5, 4)) > 0, c.north);
        EXPECT_EQ(Differing(before, after, SquareOnScreen(5, 6)) > 0, c.south);
        if (!c.north && !c.south) {
            EXPECT_EQ(Differing(before, after), 0);
        }
    }
}

TEST_F(ArrowProbe, EnemyArrowsOnlyForBeginnersInTheFirstFiveLevels) {
    // A pirate far from the ship; the arrow would sit between it and the hovered square.
    const std::vector<std::string> sea = {"", ".r", "", "", "", ".....S", ""};
    const struct {
        int skill, level;
        bool tutorial, shown;
    } cases[] = {
        {1, 1, false, true},  {1, 5, false, true},  {1, 6, false, false},
        {2, 1, false, false}, {3, 4, false, false}, {1, 1, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "skill " << c.skill << " level " << c.level << " tutorial " << c.tutorial);
        SetSea(*board, sea, 4);
        app.skillLevel = c.skill;
        app.tutorialMode = c.tutorial;
        board->level = c.level;
        Picture before = Render();
        Graphics g(&screen.ScreenImage());
        g.Translate(kBoardX, kSeaShift);
        board->DrawEnemyArrows(6, 6, &g);
        const uint32_t* p = screen.Pixels();
        Picture after(p, p + 640 * 480);
        // The pirate at (1, 1) would step toward (6, 6), into (2, 2): the arrow's cell
        // sits where the two squares meet.
        const TRect<int> cell(kBoardX + 82, kSeaShift + 82, 14, 14);
        EXPECT_EQ(Differing(before, after) > 0, c.shown);
        EXPECT_EQ(Differing(before, after, cell), Differing(before, after));
    }
}

TEST(GhostBob, ATriangleWaveFromMinusFourToFourPixels) {
    const struct {
        int frame, bob;
    } cases[] = {{0, -4}, {6, -4}, {7, -3}, {28, 0}, {56, 4}, {63, 3}, {105, -3}, {112, -4}};
    for (const auto& c : cases)
        EXPECT_EQ(BoardLayers::GhostBob(c.frame), c.bob) << "frame " << c.frame;
    int low = 0, high = 0;
    for (int frame = 0; frame < 5000; ++frame) {
        const int b = BoardLayers::GhostBob(frame);
        ASSERT_LE(std::abs(b - BoardLayers::GhostBob(frame + 1)), 1) << "a jump at frame " << frame;
        low = std::min(low, b);
        high = std::max(high, b);
    }
    EXPECT_EQ(low, -4);
    EXPECT_EQ(high, 4);
}

// The ghost ship reads as a pale spirit over the dark sea, not as a shadow: where its
// shape is solid, the body is light and bluish white (the red pirate's colours it shares
// the shape with are gone), yet still lets some of the sea through.
TEST_F(ArrowProbe, TheGhostShipIsPaleAndTranslucent) {
    SetSea(*board, {"", "", "", "", "", "", "", "", "........S.."});
    const int col = 4, row = 3, heading = 4;
    const Picture sea = Render();
    Enemy* ghost = NewEnemy(ENEMY_GHOST_SHIP, col, row, heading, 28);  // bob 0: on its square
    ASSERT_EQ(BoardLayers::GhostBob(ghost->frame), 0);
    board->enemies.push_back(ghost);
    const Picture drawn = Render();

    auto* shape = dynamic_cast<MemoryImage*>(app.images[IMAGE_PIRATE]);
    ASSERT_NE(shape, nullptr);
    const TRect<int> square = SquareOnScreen(col, row);
    const int frameRow = (ghost->frame / 14) % 8;
    auto channel = [](uint32_t p, int c) { return static_cast<int>((p >> (8 * c)) & 0xFF); };
    auto light = [&](uint32_t p) {
        return (30 * channel(p, 0) + 59 * channel(p, 1) + 11 * channel(p, 2)) / 100;
    };
    int solid = 0, lighter = 0, reddish = 0, opaque = 0;
    double bodyLight = 0, seaLight = 0;
    for (int y = 0; y < SQUARE_SIZE; ++y)
        for (int x = 0; x < SQUARE_SIZE; ++x) {
            const uint32_t s =
                shape->GetBits()[(frameRow * 40 + y) * shape->GetWidth() + heading * 40 + x];
            if ((s >> 24) < 250)
                continue;
            const size_t i = static_cast<size_t>(square.y + y) * 640 + square.x + x;
            ++solid;
            bodyLight += light(drawn[i]);
            seaLight += light(sea[i]);
            lighter += light(drawn[i]) > light(sea[i]) + 40;
            reddish += channel(drawn[i], 0) > channel(drawn[i], 2);
            opaque += (drawn[i] & 0xFFFFFF) == (GhostlyPixel(s) & 0xFFFFFF);
        }
    ASSERT_GT(solid, 200) << "the ship's shape is missing from its cell";
    EXPECT_GT(bodyLight / solid, 150);
    EXPECT_GT(bodyLight / solid, seaLight / solid + 60);
    EXPECT_GE(lighter, solid * 9 / 10);
    EXPECT_EQ(reddish, 0);
    EXPECT_LT(opaque, solid / 10) << "the sea should show through the ghost";
}

TEST_F(ArrowProbe, AWhirlpoolThatJustVanishedStaysWholeUntilTheNextTurn) {
    SetSea(*board, {"@", "", "", "", "", ".....S"});
    Whirlpool& w = *board->whirlpools[0];
    w.frame = 3;
    auto square = [&](bool active, int timer) {
        w.active = active;
        w.timer = timer;
        Picture p = Render();
        const TRect<int> r = SquareOnScreen(0, 0);
        return Picture(p.begin() + r.y * 640, p.begin() + (r.y + r.height) * 640);
    };
    const Picture spinning = square(true, 100);
    const Picture justVanished = square(false, -1);
    const Picture disappearing = square(false, 5);
    const Picture gone = square(false, 16);
    const Picture appearing = square(true, 5);
    board->DeleteWhirls();
    Picture none = Render();
    const TRect<int> r = SquareOnScreen(0, 0);
    const Picture empty(none.begin() + r.y * 640, none.begin() + (r.y + r.height) * 640);

    EXPECT_EQ(justVanished, spinning);
    EXPECT_NE(disappearing, spinning);
    EXPECT_NE(disappearing, empty);
    EXPECT_NE(appearing, disappearing);
    EXPECT_EQ(gone, empty);
}

TEST_F(ArrowProbe, AnExtraLifeWonInABonusLevelShowsNoBanner) {
    board->extraLifeTimer = 0;
    Picture plain = Render();
    board->extraLifeTimer = 70;
    EXPECT_GT(Differing(plain, Render()), 1000) << "a normal level shows the banner";

    board->level = 9;
    board->DoNextLevel();
    ASSERT_TRUE(board->bonusLevel);
    board->extraLifeTimer = 0;
    plain = Render();
    board->extraLifeTimer = 70;
    EXPECT_EQ(Differing(plain, Render()), 0);
}

TEST(StartHint, TheArrowWalksAroundTheShip) {
    const struct {
        int update, col, row;
    } cases[] = {{0, 4, 4},   {87, 4, 4},  {88, 5, 4},  {174, 5, 4}, {175, 6, 4},
                 {262, 6, 5}, {349, 6, 6}, {436, 5, 6}, {522, 5, 6}, {523, 4, 6},
                 {609, 4, 6}, {610, 4, 5}, {9000, 4, 5}};
    for (const auto& c : cases) {
        int col = -1, row = -1;
        BoardLayers::StartHintSquare(c.update, col, row);
        EXPECT_EQ(col, c.col) << "update " << c.update;
        EXPECT_EQ(row, c.row) << "update " << c.update;
    }
}

TEST_F(ArrowProbe, TheStartHintArrowShowsOnItsSquareOnly) {
    MakeDrawnBoard(1, 7);
    ASSERT_TRUE(board->startHint);
    board->levelStartTick = -1000;
    for (int update : {50, 200, 400, 560, 700}) {
        SCOPED_TRACE(update);
        board->updateCnt = update;
        board->startHint = false;
        Picture without = Render();
        board->startHint = true;
        Picture with = Render();
        int col = 0, row = 0;
        BoardLayers::StartHintSquare(update, col, row);
        for (int c = 4; c <= 6; ++c)
            for (int r = 4; r <= 6; ++r) {
                if (c == 5 && r == 5)
                    continue;  // the ship blinks there
                TRect<int> square = SquareOnScreen(c, r);
                if (r == 4)  // the hint box covers the top of this row
                    square = TRect<int>(square.x, square.y + 8, square.width, square.height - 8);
                EXPECT_EQ(Differing(without, with, square) > 0, c == col && r == row)
                    << c << "," << r;
            }
    }
}

// A running effect of an 8 x 8 frame, mid grey, over a darker grey sea: where its
// anchoring and offsets put it, and whether it blends normally or additively.
struct AnimProbe : DrawFixture {
    std::unique_ptr<MemoryImage> sea, frames;
    int seaShade = 0;  // the sea as drawn (the renderer's arithmetic darkens it a little)

    void SetUp() override {
        DrawFixture::SetUp();
        sea = SolidImage(640, 480, 0xFF646464u);
        frames = SolidImage(32, 8, 0xFF808080u);
        MakeDrawnBoard(2, 3);
        app.images[IMAGE_BACKDROP] = sea.get();
        app.images[IMAGE_GRID] = nullptr;
        SetSea(*board, {"", "", "", "", "", "", "", "", "", "", "..........S"});
        board->levelStartTick = board->updateCnt - 100;
    }

    // The top left corner of the frame on the board and the brightness it shows.
    void Probe(int alignX, int alignY, bool background, int& x, int& y, int& shade) {
        Anim& anim = app.anims["PROBE"];
        anim = Anim{};
        anim.image = frames.get();
        anim.alignX = alignX;
        anim.alignY = alignY;
        for (int i = 0; i < 4; ++i) anim.frames.push_back(AnimFrame{i * 8, 0, 8, 8, 5});
        board->DeleteAnims();
        board->AddAnim("PROBE", 200, 200, background);
        board->anims.back().frameIndex = 2;
        Render();
        seaShade = static_cast<int>(screen.Pixel(639, 479) & 0xFF);
        x = y = -1;
        shade = 0;
        for (int sy = 0; sy < 480 && x < 0; ++sy)
            for (int sx = kBoardX; sx < 640 && x < 0; ++sx)
                if ((screen.Pixel(sx, sy) & 0xFF) != static_cast<uint32_t>(seaShade)) {
                    x = sx - kBoardX;
                    y = sy - kSeaShift;
                    shade = static_cast<int>(screen.Pixel(sx, sy) & 0xFF);
                }
    }
};

TEST_F(AnimProbe, EffectsAreAnchoredOffsetAndBlendedByTheirCodes) {
    const struct {
        int alignX, alignY;
        bool background;
        int x, y;
        bool additive;
        const char* what;
    } cases[] = {
        {1, 0, true, 193, 198, false, "sinks a pixel per frame"},
        {0, 1, true, 197, 194, false, "drifts half a pixel per frame"},
        {1, 1, true, 193, 193, false, "stays"},
        {0, 0, true, 196, 196, true, "centred, additive"},
        {2, 2, true, 200, 200, true, "from the anchor, additive"},
        {1, 0, false, 193, 196, true, "over the ships: no offset, additive"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int x = 0, y = 0, shade = 0;
        Probe(c.alignX, c.alignY, c.background, x, y, shade);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        // The frame's 0x80 grey alone, or added to the sea.
        EXPECT_NEAR(shade, (c.additive ? seaShade : 0) + 0x80, 3);
    }
}

}  // namespace
}  // namespace Vela
