// Drawing the game: one Board::Draw of a busy board, one whole frame (sidebar, board,
// pirate) into the screen surface, and pixman compositing the same list of clipped
// sprites for comparison. A sheet cell drawn through its clip is measured beside the
// same cell as an image of its own: the clipped blit must cost no more.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "board/GameArt.h"
#include "game/board/Anim.h"
#include "game/board/Board.h"
#include "game/board/Pirate.h"
#include "game/board/Sidebar.h"
#include "graphics/DDImage.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"

namespace Vela {
namespace {

// The board's left edge on the 640-wide screen: the sidebar covers x 0 to 172, and the board's 467
// columns from 173 end exactly at 640.
constexpr int kBoardX = 173;

// Records the blits a drawing hands to its destination, to replay them with pixman.
class BlitRecorder : public Image {
public:
    // One Blt call's arguments, kept so that PixmanReplay can redo the same composite with the
    // same source rectangle, alpha and draw mode.
    struct Blit {
        Image* src;
        int x, y;
        TRect<int> srcRect;
        Color color;
        int drawMode;
    };
    // Kept in call order, which is drawing order, so the replay layers overlapping sprites the
    // same way.
    std::vector<Blit> blits;

    // A full-screen size, so Graphics clips against the same 640 x 480 bounds as the real screen.
    BlitRecorder() {
        width = 640;
        height = 480;
    }
    // Records the call and draws nothing. The source pointer is stored without ownership, so the
    // recorded images must outlive every replay.
    void Blt(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color,
             int drawMode) override {
        blits.push_back({src, x, y, srcRect, color, drawMode});
    }
};

struct Scene {
    FakeGameApp app;
    std::unique_ptr<Board> board;
    std::unique_ptr<Sidebar> sidebar;
    std::unique_ptr<Pirate> pirate;
    TestScreen screen;

    Scene() {
        // The art is installed before the board is built. Missing art is only reported, and the
        // benchmarks still run with whatever images were found.
        GameArt::Get().InstallInto(app);
        if (!GameArt::Get().Complete())
            std::fprintf(stderr, "missing art:%s\n", GameArt::Get().missing.c_str());
        // The seed is fixed so the level layout and the enemies' placement are the same on every
        // run.
        srandom(40);
        app.skillLevel = 3;
        app.tutorialMode = false;
        board = std::make_unique<Board>(&app);
        app.board = board.get();
        board->Resize(kBoardX, 0, 467, 480);
        // Level 40 is a treasure hunt; the busiest sea of that stretch is the one before.
        board->level = 38;
        board->DoNextLevel();
        MakeBusy();
        sidebar = std::make_unique<Sidebar>(&app);
        sidebar->Resize(0, 0, 173, 480);
        pirate = std::make_unique<Pirate>(&app);
        pirate->Resize(142, 10, 200, 200);
        pirate->fade = 1;
        pirate->Play(1);
        pirate->Update();
        pirate->Update();
    }

    // Clears the app's board pointer before the members are destroyed. The board goes before the
    // app does, so without this the app would briefly hold a pointer to a freed board.
    ~Scene() { app.board = nullptr; }

    void AddEnemy(int kind, int col, int row) {
        Enemy* e = NewEnemy(kind, col, row, 4, col * 13 + row);
        // (col + row) % 3 picks the gun value: of the five enemies added, only the red pirate at
        // (2, 1) gets 5 (3 % 3 == 0); the others get -1 (for example (1, 4) gives 5 % 3 == 2).
        e->guns[0][1] = (col + row) % 3 == 0 ? 5 : -1;
        board->enemies.push_back(e);
    }

    // Every enemy kind, whirlpools in every state, ten cannonballs in flight, a dozen
    // running effects and the hover arrows of the player's turn.
    void MakeBusy() {
        AddEnemy(ENEMY_CRIMSON_PIRATE, 1, 4);
        AddEnemy(ENEMY_BLUE_PIRATE, 8, 2);
        AddEnemy(ENEMY_GHOST_SHIP, 3, 8);
        AddEnemy(ENEMY_SEA_MONSTER, 7, 9);
        AddEnemy(ENEMY_RED_PIRATE, 2, 1);
        for (size_t i = 0; i < board->whirlpools.size(); ++i) {
            // The timers are staggered at -1, 5, 11 and so on, and whirlpool 1 is the only
            // inactive one. How many whirlpools there are depends on the level.
            board->whirlpools[i]->timer = static_cast<int>(i) * 6 - 1;
            board->whirlpools[i]->active = i != 1;
        }
        for (int i = 0; i < 10; ++i) {
            auto* p = new Projectile;
            // Owners alternate 0 and 1. Columns run 1 to 9, rows cycle 1, 4, 7, dCol cycles -1, 0,
            // 1, and step rises 0 to 36, so the balls are spread over the board and at different
            // points of their flight.
            p->owner = i % 2;
            p->col = 1 + i % 9;
            p->row = 1 + (i * 3) % 9;
            p->dCol = i % 3 - 1;
            p->dRow = i % 2 == 0 ? 1 : 0;
            p->step = 4 * i;
            p->height = i;
            board->projectiles.push_back(p);
        }
        const char* names[] = {"EXPLODE", "SPLASH", "GHOST",  "WAKE",       "WAKEDIM",   "WAVE2",
                               "SPARKLE", "BLOTCH", "SPLASH", "PIXELLIGHT", "PIXELDARK", "EXPLODE"};
        for (int i = 0; i < 12; ++i) {
            // Foreground for indices 0, 1, 2, 6, 8 and 11 (EXPLODE, SPLASH, GHOST, SPARKLE,
            // SPLASH, EXPLODE); the other six are background.
            const bool background = i >= 3 && i != 6 && i != 8 && i != 11;
            board->AddAnim(names[i], 40 + 33 * i, 60 + 29 * i, background);
            // Staggers frames 0 to 3 across the anims so they are not all drawn at the same frame.
            if (!board->anims.empty())
                board->anims.back().frameIndex = i % 4;
        }
        board->shipGuns[0][1] = 3;
        board->shipGuns[2][1] = 3;
        // Puts the board 500 ticks past the start of the level.
        board->updateCnt = board->levelStartTick + 500;
        board->hoverDelay = 0;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                board->hover[board->shipCol + dx][board->shipRow + dy] = 20;
        board->score = 23450;
        board->lives = 5;
        board->scoreTexts.push_back(
            new ScoreText{Board::GetXAt(4), Board::GetYAt(4) - 10, 250, 200});
    }

    void DrawBoard() { screen.DrawWidget(*board); }

    // The pirate is drawn last, at x 142 to 342, so it covers the seam where the sidebar and the
    // board meet.
    void DrawFrame() {
        screen.DrawWidget(*sidebar);
        screen.DrawWidget(*board);
        screen.DrawWidget(*pirate);
    }
};

// Built on first use and shared by every benchmark in the file, so the art install and the level
// setup fall outside the timed loops. Nothing calls Update, so every draw renders the same state.
Scene& Shared() {
    static Scene scene;
    return scene;
}

void BM_BoardDraw(benchmark::State& state) {
    Scene& s = Shared();
    for (auto _ : state) s.DrawBoard();
}

void BM_WholeFrame(benchmark::State& state) {
    Scene& s = Shared();
    for (auto _ : state) s.DrawFrame();
}

// --- pixman, the same sprites ---

// Premultiplied a8r8g8b8 from packed 0xAABBGGRR; opaque images become x8r8g8b8 so that
// pixman copies them instead of blending.
struct PixmanSource {
    std::vector<uint32_t> bits;
    // pixman_image_create_bits draws from `bits` without copying, so `bits` must stay alive and in
    // place. Moving the vector keeps its buffer, so returning and storing by move leaves the image
    // valid.
    pixman_image_t* image = nullptr;
};

struct PixmanReplay {
    std::vector<BlitRecorder::Blit> blits;
    // Keyed by image, so each distinct source is converted once, however many blits use it.
    std::map<Image*, PixmanSource> sources;
    std::vector<uint32_t> screenBits;
    pixman_image_t* screen = nullptr;
    // Alpha is widened to 16 bits by multiplying by 257: 128 becomes 32896, and 255 would become
    // 65535.
    std::map<int, pixman_image_t*> masks;  // solid alpha masks for tinted blits

    PixmanReplay() {
        Scene& s = Shared();
        BlitRecorder recorder;
        Graphics g(&recorder);
        // The same clip and offset Scene gives the board, so the recorded x and y are screen
        // coordinates and the replay can draw straight into `screen`.
        g.ClipRect(kBoardX, 0, 467, 480);
        g.Translate(kBoardX, 0);
        s.board->Draw(&g);
        blits = recorder.blits;
        screenBits.assign(640 * 480, 0);
        screen = pixman_image_create_bits(PIXMAN_x8r8g8b8, 640, 480, screenBits.data(), 640 * 4);
        for (const auto& b : blits) {
            if (sources.count(b.src) == 0)
                sources[b.src] = Convert(b.src);
            const int alpha = b.color.alpha;
            // Blits at full alpha need no mask.
            if (alpha < 255 && masks.count(alpha) == 0) {
                pixman_color_t c = {0, 0, 0, static_cast<uint16_t>(alpha * 257)};
                masks[alpha] = pixman_image_create_solid_fill(&c);
            }
        }
    }

    // Swaps red and blue and premultiplies, truncating: a channel of 200 at alpha 128 becomes 200
    // * 128 / 255 = 100. An image that is not a MemoryImage, or has no bits, stays all zero and
    // still counts as opaque, so it becomes black x8r8g8b8.
    static PixmanSource Convert(Image* image) {
        PixmanSource s;
        auto* memory = dynamic_cast<MemoryImage*>(image);
        const int w = image->GetWidth(), h = image->GetHeight();
        s.bits.assign(static_cast<size_t>(w) * h, 0);
        bool opaque = true;
        if (memory != nullptr && memory->GetBits() != nullptr) {
            const uint32_t* p = memory->GetBits();
            for (size_t i = 0; i < s.bits.size(); ++i) {
                const uint32_t a = p[i] >> 24;
                // A single pixel below full alpha makes the whole image a8r8g8b8.
                opaque = opaque && a == 255;
                s.bits[i] = a << 24 | ((p[i] & 0xFF) * a / 255) << 16 |
                            ((p[i] >> 8 & 0xFF) * a / 255) << 8 | ((p[i] >> 16 & 0xFF) * a / 255);
            }
        }
        s.image = pixman_image_create_bits(opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, w, h,
                                           s.bits.data(), w * 4);
        return s;
    }

    void Run() {
        for (const auto& b : blits) {
            // Every alpha below 255 got its mask in the constructor, so this lookup finds an
            // existing entry.
            pixman_image_t* mask = b.color.alpha < 255 ? masks[b.color.alpha] : nullptr;
            const pixman_op_t op = b.drawMode == DRAWMODE_ADDITIVE ? PIXMAN_OP_ADD : PIXMAN_OP_OVER;
            // The source rectangle's origin is the offset into the source. The solid mask needs no
            // offset, and the sprite lands at the recorded screen position.
            pixman_image_composite32(op, sources[b.src].image, mask, screen, b.srcRect.x,
                                     b.srcRect.y, 0, 0, b.x, b.y, b.srcRect.width,
                                     b.srcRect.height);
        }
    }
};

void BM_BoardDraw_PixmanSameSprites(benchmark::State& state) {
    // Built once and never cleared, so each run composites over the previous runs' pixels.
    static PixmanReplay replay;
    for (auto _ : state) replay.Run();
    state.counters["sprites"] = static_cast<double>(replay.blits.size());
}

// --- one sheet cell ---

// A cell of the player's ship sheet (soft edges), and the same sheet with hard edges,
// which is copied colour-keyed from its surface; each beside its cell as an image.
struct CellImages {
    // `sheet` belongs to the app's image table; the three converted images are owned here.
    DDImage* sheet = nullptr;
    std::unique_ptr<DDImage> cell, keyedSheet, keyedCell;

    CellImages() {
        Scene& s = Shared();
        sheet = static_cast<DDImage*>(s.app.images[IMAGE_GOODSHIP]);
        const int w = sheet->GetWidth(), h = sheet->GetHeight();
        std::vector<uint32_t> hard(sheet->GetBits(), sheet->GetBits() + w * h);
        // The alpha is thresholded at 128: a pixel with alpha 0x80 or more becomes fully opaque
        // with its colour kept, and one with alpha 0x7F or less becomes zero.
        for (uint32_t& p : hard) p = (p >> 24) >= 128 ? p | 0xFF000000u : 0;
        keyedSheet = MakeImage(hard.data(), w, h);
        cell = MakeImage(CellOf(sheet->GetBits(), w).data(), 40, 40);
        keyedCell = MakeImage(CellOf(hard.data(), w).data(), 40, 40);
    }

    // Copies the 40 x 40 cell at sheet column 5, row 3, whose pixel origin is (200, 120). The
    // sheet must be at least 240 x 160.
    static std::vector<uint32_t> CellOf(const uint32_t* pixels, int sheetWidth) {
        std::vector<uint32_t> out(40 * 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                out[y * 40 + x] = pixels[(3 * 40 + y) * sheetWidth + 5 * 40 + x];
        return out;
    }

    static std::unique_ptr<DDImage> MakeImage(const uint32_t* pixels, int w, int h) {
        auto image = std::make_unique<DDImage>(&GameArt::Get().Interface());
        image->SetBits(pixels, w, h);
        image->GenerateDDSurface();
        return image;
    }
};

CellImages& Cells() {
    static CellImages cells;
    return cells;
}

// Argument "keyed": 0 the soft-edged sheet, 1 the colour-keyed one.
Image* SheetOf(const benchmark::State& state) {
    // Argument 0 returns the app's own sheet; any other value returns the thresholded copy.
    return state.range(0) != 0 ? Cells().keyedSheet.get() : Cells().sheet;
}

Image* CellOf(const benchmark::State& state) {
    return state.range(0) != 0 ? Cells().keyedCell.get() : Cells().cell.get();
}

void BM_SheetCell_ThroughClip(benchmark::State& state) {
    Image* sheet = SheetOf(state);
    Graphics g(&Shared().screen.ScreenImage());
    for (auto _ : state) {
        // The Graphics is copied each iteration, so the clip starts fresh and does not narrow
        // across runs.
        Graphics cell(g);
        cell.ClipRect(300, 200, 40, 40);
        // The sheet is shifted so the cell at (200, 120) lands at (300, 200), and the clip cuts
        // away the rest of the sheet.
        cell.DrawImage(sheet, 300 - 5 * 40, 200 - 3 * 40);
    }
}

void BM_SheetCell_SourceRect(benchmark::State& state) {
    Image* sheet = SheetOf(state);
    Graphics g(&Shared().screen.ScreenImage());
    // The same cell and destination as the clipped draw, picked by a source rectangle instead.
    for (auto _ : state) g.DrawImage(sheet, 300, 200, TRect<int>(5 * 40, 3 * 40, 40, 40));
}

void BM_SheetCell_OwnImage(benchmark::State& state) {
    Image* cellImage = CellOf(state);
    Graphics g(&Shared().screen.ScreenImage());
    for (auto _ : state) g.DrawImage(cellImage, 300, 200);
}

BENCHMARK(BM_BoardDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardDraw_PixmanSameSprites)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMicrosecond);
// Each sheet-cell benchmark runs twice: with the soft-edged sheet and with the keyed one.
BENCHMARK(BM_SheetCell_ThroughClip)->ArgName("keyed")->Arg(0)->Arg(1);
BENCHMARK(BM_SheetCell_SourceRect)->ArgName("keyed")->Arg(0)->Arg(1);
BENCHMARK(BM_SheetCell_OwnImage)->ArgName("keyed")->Arg(0)->Arg(1);

}  // namespace
}  // namespace Vela
