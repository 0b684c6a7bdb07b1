// The pause: a paused board stands still, with every phase, cannonball, effect and timer
// where it was, and shows a dim layer with the way back instead of the sea, so that a
// pause gives no free time to study the board.
#include "base/Clock.h"
#include "fonts/ImageFont.h"
#include "framework/widgets/TextHelpers.h"
#include "game/board/Board.h"
#include "game/board/BoardDrawLayers.h"
#include "game/board/BoardResources.h"
#include "graphics/Graphics.h"

namespace Vela {

namespace {

// How dark the layer over the backdrop is (alpha of black).
constexpr int kPauseDimAlpha = 200;

}  // namespace

bool Board::CanPause() const {
    return phase != PHASE_GAME_OVER && visible;
}

void Board::SetPaused(bool pause) {
    if (pause == paused || (pause && !CanPause()))
        return;
    paused = pause;
    if (paused) {
        pauseStartTick = GetTickCount();
    } else {
        // The game's length leaves out the time it stood paused.
        gameStartTime += GetTickCount() - pauseStartTick;
    }
    if (startButton)
        startButton->SetVisible(!paused);
    SyncNextBox();
    MarkDirty();
}

void Board::DrawPauseLayer(Graphics* g) {
    BoardLayers::DrawBackdrop(*this, g);
    Graphics layer(*g);
    layer.SetColor(Color(0, 0, 0, kPauseDimAlpha));
    layer.FillRect(0, 0, width, height);
    // The fonts hold Latin-1 only, which has no dash: the two halves of the notice go on
    // two lines instead.
    if (Art().titleFont != nullptr) {
        layer.SetFont(Art().titleFont);
        WriteCenteredLine(&layer, width, height / 2 - 8, "PAUSED", Color::White, Color(0, 0, 0));
    }
    if (Art().font2 != nullptr) {
        layer.SetFont(Art().font2);
        WriteCenteredLine(&layer, width, height / 2 + 24, "press P or click to continue",
                          Color(255, 255, 0), Color(0, 0, 0));
    }
}

}  // namespace Vela
