// The bonus level's picture: the island, the dug squares with their counts, the
// chest and graves, the hint lines, the ghost and sparkles, and the floating scores.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "fonts/ImageFont.h"
#include "framework/widgets/TextHelpers.h"
#include "game/board/Anim.h"
#include "game/board/Board.h"
#include "game/board/BoardDrawLayers.h"
#include "game/board/BoardHost.h"
#include "game/board/BoardResources.h"
#include "game/board/GameIds.h"
#include "graphics/Graphics.h"

namespace Vela {

namespace {

constexpr int kField = 9;
constexpr int kChestSize = 30;

// The chest sheet holds two 30-pixel frames side by side: open with gold, and closed.
void DrawChestFrame(Graphics* g, Image* chest, int x, int y, int frame) {
    BoardLayers::DrawCell(g, chest, x, y, kChestSize, kChestSize, frame, 0);
}

}  // namespace

const char* Board::BonusDirection(int dx, int dy) {
    if (std::abs(dy) < std::abs(dx))
        return dx < 0 ? "to the West" : "to the East";
    if (std::abs(dy) > std::abs(dx))
        return dy < 0 ? "to the North" : "to the South";
    if (dy < 0)
        return dx < 0 ? "to the Northwest" : "to the Northeast";
    return dx < 0 ? "to the Southwest" : "to the Southeast";
}

Board::BonusHint Board::GetBonusHint() const {
    if (bonusState == 1)
        return {"You Win!", "Click to Continue."};
    if (bonusState == 2)
        return {"You Lose.", "Click to Continue."};
    if (lastDigCol < 0 || lastDigRow < 0)
        return {"Try to find the", "hidden Treasure!"};
    int dx = treasureCol - lastDigCol;
    int dy = treasureRow - lastDigRow;
    int d = std::abs(dx) + std::abs(dy);
    if (d > 9)
        return {"The Treasure", "is far away..."};
    if (d >= 3)
        return {"The Treasure is", BonusDirection(dx, dy)};
    return {"You are very close", "to the Treasure!"};
}

void Board::DrawBonusSquare(Graphics* g, int c, int r) {
    int x = GetXAt(c + 1), y = GetYAt(r + 1);
    int value = bonusGrid[c][r];
    Image* chest = Art().images[IMAGE_BONUSCHEST];
    if (value == 100) {
        g->DrawImage(Art().images[IMAGE_GRAVE], x - 5, y - 5);
    } else if (value == 99) {
        DrawChestFrame(g, chest, x, y, updateCnt - bonusWonTick > 49 ? 0 : 1);
    } else if (value == -2 && bonusState == 2) {
        // The chest the player missed fades in.
        int alpha = std::min(static_cast<int>((updateCnt - bonusLostTick) * 0.85), 255);
        Graphics tinted(*g);
        BoardLayers::Tint(&tinted, Color(255, 255, 255, alpha));
        DrawChestFrame(&tinted, chest, x, y, 1);
    } else if (value >= 0 && value <= 8) {
        g->DrawImage(Art().images[IMAGE_BONUSX], x - 5, y - 7);
        if (value >= 1 && Art().font1) {
            std::string count = std::to_string(value);
            g->SetFont(Art().font1);
            g->SetColor(Color(255, 0, 0));
            g->DrawString(count, x + 16 - g->StringWidth(count) / 2, y + 25);
        }
    }
}

// In a bonus level the effects are centred on their anchors, always additive.
void Board::DrawBonusAnims(Graphics* g) {
    Graphics additive(*g);
    additive.SetDrawMode(DRAWMODE_ADDITIVE);
    for (const AnimInstance& a : anims) {
        if (a.background || !a.anim || a.frameIndex < 0 ||
            a.frameIndex >= static_cast<int>(a.anim->frames.size()))
            continue;
        const AnimFrame& f = a.anim->frames[static_cast<size_t>(a.frameIndex)];
        int x = a.x - f.w / 2;
        int y = a.y - f.h / 2 - (a.anim->alignY == 1 ? a.frameIndex : 0);
        additive.DrawImage(a.anim->image, x, y, TRect<int>(f.x, f.y, f.w, f.h));
    }
}

// Drawn in the sea's shifted coordinates; the board's Draw stops after it.
void Board::DrawBonusLevel(Graphics* g) {
    g->SetColor(Color::White);
    g->DrawImage(Art().images[IMAGE_BONUSBACK], GetXAt(0), GetYAt(0));
    for (int c = 0; c < kField; ++c)
        for (int r = 0; r < kField; ++r) DrawBonusSquare(g, c, r);
    if (bonusState == 0)
        BoardLayers::DrawAimSquare(*this, g);
    if (Art().font1) {
        BonusHint hint = GetBonusHint();
        g->SetFont(Art().font1);
        g->SetColor(Color(255, 255, 0));
        WriteCenteredLine(g, width, 30, hint.top);
        WriteCenteredLine(g, width, 480 - 30, hint.bottom);
    }
    DrawBonusAnims(g);
    DrawScoreTexts(g);
}

}  // namespace Vela
