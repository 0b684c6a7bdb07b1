// Board::Draw: the whole play area, every frame, layer over layer from the sea
// backdrop to the banners. The layers themselves live in the other BoardDraw files.
#include "game/board/Board.h"
#include "game/board/BoardDrawLayers.h"
#include "game/board/BoardHost.h"
#include "game/board/BoardResources.h"
#include "game/board/GameIds.h"
#include "graphics/Graphics.h"

namespace Vela {

namespace BoardLayers {

void DrawClipped(Graphics* g, Image* image, const TRect<int>& clip, int x, int y) {
    if (image == nullptr)
        return;
    Graphics clipped(*g);
    clipped.ClipRect(clip);
    clipped.DrawImage(image, x, y);
}

void DrawCell(Graphics* g, Image* image, int x, int y, int cellW, int cellH, int column, int row) {
    DrawClipped(g, image, TRect<int>(x, y, cellW, cellH), x - cellW * column, y - cellH * row);
}

void Tint(Graphics* g, const Color& color) {
    g->SetColor(color);
    g->SetColorizeImages(true);
}

void TintOff(Graphics* g) {
    g->SetColorizeImages(false);
}

Image* BoardImage(const Board& board, int id) {
    return board.Art().ImageOf(id);
}

}  // namespace BoardLayers

using namespace BoardLayers;

void Board::Draw(Graphics* g) {
    if (paused) {
        DrawPauseLayer(g);
        return;
    }
    Graphics sea(*g);
    sea.Translate(0, kSeaShift);
    if (bonusLevel) {
        // The bonus picture is all there is: no banner, no game-over picture.
        DrawBackdrop(*this, g);
        DrawBonusLevel(&sea);
        return;
    }
    ApplyFade(*this, &sea);
    // A fade tints the grid too, so then the layers are drawn one by one.
    Image* composed = FadeAlpha(*this) < 0 ? ComposeSea(*this, seaCache) : nullptr;
    if (composed != nullptr) {
        DrawComposedSea(*this, composed, g, &sea);
    } else {
        DrawBackdrop(*this, g);
        DrawAnims(*this, &sea, true);
        DrawGrid(*this, &sea);
    }
    DrawWhirlpools(*this, &sea);
    DrawIslandsAndWrecks(*this, &sea);
    DrawPlayerShip(*this, &sea);
    DrawEnemies(*this, &sea, ghostSheet);
    DrawCannonballs(*this, &sea);
    DrawAnims(*this, &sea, false);
    TintOff(&sea);

    if (app->TutorialMode())
        DrawTutorialPanel(&sea);
    else if (phase == PHASE_PLAYER && !levelEndPending) {
        DrawHoverArrows(*this, &sea);
        DrawAimSquare(*this, &sea);
    }
    DrawThreatFlash(*this, &sea);
    DrawScoreTexts(&sea);
    if (startHint)
        DrawStartHint(*this, &sea);

    DrawExtraLifeBanner(*this, g);
    if (phase == PHASE_GAME_OVER)
        DrawGameOverPicture(*this, g);
}

}  // namespace Vela
