// The demo's one widget: an 11 x 11 sea grid, a ship, a status line in the system font,
// and a record of the input it received (the platform tests read it).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/widgets/Widget.h"

namespace Vela {

class Font;

class DemoBoard : public Widget {
public:
    static constexpr int kCells = 11;
    static constexpr int kCellSize = 40;
    static constexpr int kGridLeft = 100;
    static constexpr int kGridTop = 20;

    DemoBoard();
    ~DemoBoard() override;

    bool WantsFocus() override { return true; }
    void Draw(Graphics* g) override;
    void Update() override;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseDrag(int x, int y) override;
    void KeyDown(KeyCode key) override;
    void KeyChar(char ch) override;

    int shipCol = 5;
    int shipRow = 5;
    // One line per input call ("MouseDown 10 20 1", "KeyDown 46", "KeyChar -23").
    std::vector<std::string> inputLog;

private:
    void DrawSea(Graphics* g);
    void DrawShip(Graphics* g);
    void SailBy(int dCol, int dRow);
    std::unique_ptr<Font> font;
    int bob = 0;
};

}  // namespace Vela
