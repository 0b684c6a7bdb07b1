// Drawing and input of the demo widget.
#include "platform/DemoBoard.h"

#include <algorithm>

#include "fonts/Font.h"
#include "framework/app/VelaApp.h"
#include "framework/port/Platform.h"
#include "graphics/Graphics.h"

namespace Vela {

// Defined here, where fonts/Font.h is included, so the unique_ptr<Font> member is destroyed with
// Font a complete type.
DemoBoard::DemoBoard() = default;
DemoBoard::~DemoBoard() = default;

// Background bands are 8 pixels tall and grow lighter downwards (band 80 gives Color(10, 50,
// 103)); cells are drawn one pixel short, leaving grid lines, and alternate shades by the parity
// of row + col.
void DemoBoard::DrawSea(Graphics* g) {
    for (int band = 0; band < height; band += 8) {
        g->SetColor(Color(10, 40 + band / 8, 90 + band / 6));
        g->FillRect(0, band, width, 8);
    }
    for (int row = 0; row < kCells; ++row) {
        for (int col = 0; col < kCells; ++col) {
            bool light = (row + col) % 2 == 0;
            g->SetColor(light ? Color(40, 110, 170) : Color(30, 95, 155));
            g->FillRect(kGridLeft + col * kCellSize, kGridTop + row * kCellSize, kCellSize - 1,
                        kCellSize - 1);
        }
    }
}

void DemoBoard::DrawShip(Graphics* g) {
    int left = kGridLeft + shipCol * kCellSize, top = kGridTop + shipRow * kCellSize + bob;
    g->SetColor(Color(120, 70, 30));
    g->FillRect(left + 6, top + 26, 28, 8);
    g->SetColor(Color::White);
    // The sail widens by two pixels every three rows: row 0 is 1 pixel wide, row 17 is 17 * 2 / 3
    // + 1 = 12.
    for (int row = 0; row < 18; ++row) g->FillRect(left + 18, top + 6 + row, row * 2 / 3 + 1, 1);
    g->SetColor(Color(255, 220, 80, 128));
    g->FillRect(left + 2, top + 36, 36, 2);
}

void DemoBoard::Draw(Graphics* g) {
    DrawSea(g);
    DrawShip(g);
    // The font is made on the first draw and kept for later ones.
    if (!font)
        font.reset(
            LinuxCreateSysFont(VelaApp::sharedVelaApp, "SansSerif", 14, false, false, false));
    g->SetFont(font.get());
    g->SetColor(Color(255, 255, 200));
    g->DrawString("Vela demo: click a square or use the arrows; Esc quits", 110, 472);
}

void DemoBoard::Update() {
    Widget::Update();
    // `bob` flips between 0 and 1 every 25 updates (updateCnt 0–24 gives 0, 25–49 gives 1), and
    // only a flip marks the widget dirty.
    int next = (updateCnt / 25) % 2;
    if (next != bob) {
        bob = next;
        MarkDirty();
    }
}

void DemoBoard::SailBy(int dCol, int dRow) {
    // Clamping keeps the ship on the grid, columns and rows 0 to 10.
    shipCol = std::clamp(shipCol + dCol, 0, kCells - 1);
    shipRow = std::clamp(shipRow + dRow, 0, kCells - 1);
    MarkDirty();
}

void DemoBoard::MouseDown(int x, int y, int clickCount) {
    inputLog.push_back("MouseDown " + std::to_string(x) + " " + std::to_string(y) + " " +
                       std::to_string(clickCount));
    // Division truncates toward zero, so x = 90 gives col 0; the x >= kGridLeft test rejects such
    // clicks. x = 225 gives (225 - 100) / 40 = 3.
    int col = (x - kGridLeft) / kCellSize, row = (y - kGridTop) / kCellSize;
    if (x >= kGridLeft && y >= kGridTop && col < kCells && row < kCells)
        SailBy(col - shipCol, row - shipRow);
}

void DemoBoard::MouseDrag(int x, int y) {
    inputLog.push_back("MouseDrag " + std::to_string(x) + " " + std::to_string(y));
}

void DemoBoard::KeyDown(KeyCode key) {
    inputLog.push_back("KeyDown " + std::to_string(int(key)));
    switch (int(key)) {
        case KEYCODE_LEFT:
            SailBy(-1, 0);
            break;
        case KEYCODE_RIGHT:
            SailBy(1, 0);
            break;
        case KEYCODE_UP:
            SailBy(0, -1);
            break;
        case KEYCODE_DOWN:
            SailBy(0, 1);
            break;
        case KEYCODE_ESCAPE:
            // Escape quits only when a shared application exists.
            if (VelaApp::sharedVelaApp)
                VelaApp::sharedVelaApp->Shutdown();
            break;
        default:
            break;
    }
}

void DemoBoard::KeyChar(char ch) {
    inputLog.push_back("KeyChar " + std::to_string(int(ch)));
}

}  // namespace Vela
