// The sidebar: its score counter and its picture.
#include "game/board/Sidebar.h"

#include <string>

#include "fonts/ImageFont.h"
#include "game/board/Board.h"
#include "game/board/BoardHost.h"
#include "game/board/BoardResources.h"
#include "game/board/GameIds.h"
#include "graphics/Graphics.h"

namespace Vela {

namespace {

constexpr int kWidth = 173;
constexpr int kMaxReserveIcons = 4;

// Text centred on x, baseline y, in one colour.
void DrawCentred(Graphics* g, Font* font, const Color& color, const std::string& text, int x,
                 int y) {
    if (font == nullptr)
        return;
    g->SetFont(font);
    g->SetColor(color);
    g->DrawString(text, x - g->StringWidth(text) / 2, y);
}

}  // namespace

Sidebar::Sidebar(BoardHost* host) : app(host) {
    // Marked dirty every eighth update, but its picture changes only with the figures.
    redrawsChangesOnly = true;
}

void Sidebar::Update() {
    Widget::Update();
    if (updateCnt % kFrameUpdates == 0)
        MarkDirty();
    CountScoreUp();
}

int Sidebar::UpdatesUntilPictureDue() const {
    const Board* board = app != nullptr ? app->CurrentBoard() : nullptr;
    if (board != nullptr && shownScore != board->score)
        return 1;
    return FrameDue(updateCnt, kFrameUpdates);
}

// The shown score runs after the real one: fast while far behind, one step every other
// update for the last fifty.
void Sidebar::CountScoreUp() {
    const Board* board = app != nullptr ? app->CurrentBoard() : nullptr;
    if (board == nullptr)
        return;
    const int step = board->scoreStep;
    const int behind = board->score - shownScore;
    int gain = 0;
    if (behind >= 150 * step)
        gain = 3 * step;
    else if (behind >= 100 * step)
        gain = 2 * step;
    else if (behind >= 50 * step)
        gain = step;
    else if (shownScore < board->score && updateCnt % 2 == 0)
        gain = step;
    if (gain != 0) {
        shownScore += gain;
        MarkDirty();
    }
    if (shownScore > board->score) {
        shownScore = board->score;
        MarkDirty();
    }
}

void Sidebar::Draw(Graphics* g) {
    if (app == nullptr)
        return;
    g->SetColor(Color::White);
    g->DrawImage(app->Resources().images[IMAGE_BACKDROP], 0, 0, TRect<int>(0, 0, kWidth, 480));
    const Board* board = app->CurrentBoard();
    if (board != nullptr) {
        DrawReserveShips(g);
        if (board->level > 0)
            DrawCentred(g, app->Resources().font1, Color(255, 0, 0), std::to_string(board->level),
                        89, 338);
    }
    DrawEye(g);
    DrawSkillMarker(g);
    if (std::string notice = app->SidebarNotice(); !notice.empty())
        DrawCentred(g, app->Resources().font2, Color(255, 255, 0), notice, 87, 229);
    DrawCentred(g, app->Resources().scoreFont, Color::White, std::to_string(shownScore), 85, 97);
}

// One icon for each ship beyond the one in play, at most four; a ship just won blinks.
void Sidebar::DrawReserveShips(Graphics* g) {
    const Board* board = app->CurrentBoard();
    const bool newShipHidden = board->extraLifeTimer > 0 && (board->extraLifeTimer / 10) % 2 == 1;
    for (int i = 1; i <= kMaxReserveIcons && i < board->lives; ++i) {
        if (i == board->lives - 1 && newShipHidden)
            continue;
        g->DrawImage(app->Resources().images[IMAGE_EXTRALIFE], 128 - 35 * (i - 1), 107);
    }
}

// The eye's ten frames of 22 pixels, played forward and back.
void Sidebar::DrawEye(Graphics* g) {
    const int f = (updateCnt / kFrameUpdates) % 20;
    const int k = f < 10 ? f : 19 - f;
    Graphics eye(*g);
    eye.ClipRect(95, 345, 22, 13);
    eye.DrawImage(app->Resources().images[IMAGE_EYEGLOW], 95 - 22 * k, 345);
}

void Sidebar::DrawSkillMarker(Graphics* g) {
    Graphics marker(*g);
    marker.ClipRect(53, 198, 65, 13);
    marker.DrawImage(app->Resources().images[IMAGE_DIFFLEVEL], 54, 211 - 13 * app->SkillLevel());
}

void Sidebar::MouseMove(int x, int y) {
    Widget::MouseMove(x, y);
    if (app != nullptr)
        app->SetCursor(0);
}

}  // namespace Vela
