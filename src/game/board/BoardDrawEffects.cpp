// Effects on the sea: the running animations of both layers, the cannonballs with
// their shadows and the floating scores.
#include <algorithm>
#include <string>
#include <vector>

#include "fonts/ImageFont.h"
#include "game/board/Anim.h"
#include "game/board/Board.h"
#include "game/board/BoardDrawLayers.h"
#include "game/board/BoardHost.h"
#include "game/board/BoardResources.h"
#include "game/board/GameIds.h"
#include "graphics/Graphics.h"

namespace Vela {

namespace {

// An anchor code: 0 centres the frame on the anchor, 1 ends it there, others start it there.
int Anchored(int anchor, int size, int code) {
    if (code == 0)
        return anchor - size / 2;
    if (code == 1)
        return anchor - size + 1;
    return anchor;
}

// Places one frame of an instance and chooses its blend. Background instances sink,
// drift or stay by their codes and are drawn normally, except the ones that blend
// additively like every foreground instance.
void PlaceFrame(const AnimInstance& a, const AnimFrame& f, int& x, int& y, int& mode) {
    const int alignX = a.anim->alignX;
    const int alignY = a.anim->alignY;
    x = Anchored(a.x, f.w, alignX);
    y = Anchored(a.y, f.h, alignY);
    mode = DRAWMODE_ADDITIVE;
    if (!a.background)
        return;
    if (alignX == 1 && alignY == 0) {
        y += a.frameIndex;
        mode = DRAWMODE_NORMAL;
    } else if (alignX == 0 && alignY == 1) {
        x = static_cast<int>(x + 0.5 * a.frameIndex);
        y = static_cast<int>(y + 0.5 * a.frameIndex);
        mode = DRAWMODE_NORMAL;
    } else if (alignX == 1 && alignY == 1) {
        mode = DRAWMODE_NORMAL;
    }
}

// Calls visit(instance, frame, x, y, mode) for each instance of that layer that shows a
// frame now, with the frame's place and blend.
template <typename Visit>
void ForEachShownFrame(const Board& board, bool background, Visit visit) {
    for (const AnimInstance& a : board.anims) {
        if (a.background != background || a.anim == nullptr || a.frameIndex < 0 ||
            a.frameIndex >= static_cast<int>(a.anim->frames.size()))
            continue;
        const AnimFrame& f = a.anim->frames[static_cast<size_t>(a.frameIndex)];
        int x = 0, y = 0, mode = DRAWMODE_ADDITIVE;
        PlaceFrame(a, f, x, y, mode);
        visit(a, f, x, y, mode);
    }
}

}  // namespace

namespace BoardLayers {

void DrawAnims(const Board& board, Graphics* g, bool background) {
    Graphics layer(*g);
    ForEachShownFrame(board, background,
                      [&](const AnimInstance& a, const AnimFrame& f, int x, int y, int mode) {
                          layer.SetDrawMode(mode);
                          layer.DrawImage(a.anim->image, x, y, TRect<int>(f.x, f.y, f.w, f.h));
                      });
}

std::vector<TRect<int>> AnimBounds(const Board& board, bool background) {
    std::vector<TRect<int>> bounds;
    ForEachShownFrame(board, background,
                      [&](const AnimInstance&, const AnimFrame& f, int x, int y, int) {
                          bounds.emplace_back(x, y, f.w, f.h);
                      });
    return bounds;
}

void DrawCannonballs(const Board& board, Graphics* g) {
    Image* ball = BoardImage(board, IMAGE_CANNON);
    Image* shadow = BoardImage(board, IMAGE_CANNONSHADOW);
    for (const Projectile* p : board.projectiles) {
        const int along = p->step - 21;  // from the middle of the square it flies into
        const int x = Board::GetXAt(p->col) + p->dCol * along + 16;
        const int y = Board::GetYAt(p->row) + p->dRow * along;
        g->DrawImage(ball, x, y - p->height + 16);
        g->DrawImage(shadow, x, y + 32);
    }
}

}  // namespace BoardLayers

void Board::DrawScoreTexts(Graphics* g) {
    if (Art().titleFont == nullptr)
        return;
    g->SetFont(Art().titleFont);
    for (const ScoreText* t : scoreTexts) {
        if (t->alpha <= 0)
            continue;
        g->SetColor(Color(255, 255, 0, std::min(t->alpha, 255)));
        g->DrawString(std::to_string(t->points), t->x + 3, t->y);
    }
}

}  // namespace Vela
