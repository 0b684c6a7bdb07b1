// A widget for tests that records the calls it receives, in one log shared by all of them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/widgets/Widget.h"

namespace Vela {

class RecordingWidget : public Widget {
public:
    RecordingWidget(std::string name, std::vector<std::string>* log, int x = 0, int y = 0,
                    int width = 10, int height = 10);

    void Update() override;
    void Draw(Graphics* g) override;
    bool WantsFocus() override { return wantsFocus; }
    void GotFocus() override;
    void LostFocus() override;
    void KeyChar(char ch) override;
    void KeyDown(KeyCode key) override;
    void KeyUp(KeyCode key) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseUp(int x, int y) override;
    void MouseDrag(int x, int y) override;

    std::string name;
    std::vector<std::string>* log = nullptr;
    bool wantsFocus = false;
    // Runs inside Update, after it has been logged.
    std::function<void()> onUpdate;
    // The drawing context's translation and clip as seen by the last Draw.
    int drawTransX = 0;
    int drawTransY = 0;
    TRect<int> drawClip;

private:
    void Log(const std::string& event);
};

}  // namespace Vela
