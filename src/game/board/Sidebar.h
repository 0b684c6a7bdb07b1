// Sidebar: the strip left of the board with the score counting up to the real one,
// the ships in reserve, the level number, the skill marker and a glowing eye.
#pragma once

#include "framework/widgets/Widget.h"

namespace Vela {

class BoardHost;

class Sidebar : public Widget {
public:
    explicit Sidebar(BoardHost* app);
    ~Sidebar() override = default;

    void Draw(Graphics* g) override;
    void Update() override;
    // Its animation turns a frame every this many updates.
    static constexpr int kFrameUpdates = 8;
    int UpdatesUntilPictureDue() const override;
    void MouseMove(int x, int y) override;

    BoardHost* app = nullptr;  // not owned
    int shownScore = 0;

private:
    void CountScoreUp();
    void DrawReserveShips(Graphics* g);
    void DrawEye(Graphics* g);
    void DrawSkillMarker(Graphics* g);
    void DrawScore(Graphics* g);
};

}  // namespace Vela
