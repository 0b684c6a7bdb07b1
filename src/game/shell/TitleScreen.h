// TitleScreen: the whole-window picture shown while the game loads: the title art with
// a glowing eye and drifting sparkles, the version, the loading bar and, once loading
// has completed, the link that starts the game shell.
#pragma once

#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/Widget.h"

namespace Vela {

class HyperlinkWidget;
class SRApp;

class TitleScreen : public Widget, public ButtonListener {
public:
    static constexpr int kSparkleCount = 25;
    static constexpr int kSparkleFrames = 14;
    static constexpr int kBarWidth = 322;

    explicit TitleScreen(SRApp* app);
    ~TitleScreen() override;

    void Draw(Graphics* g) override;
    void Update() override;
    int UpdatesUntilPictureDue() const override;
    static constexpr int kAnimateUpdates = 8;
    void Resize(int x, int y, int width, int height) override;
    using Widget::Resize;
    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void ButtonDepress(int id) override;

    struct Sparkle {
        int x = 0;
        int y = 0;
        int frame = 0;
    };

    SRApp* app = nullptr;
    double progress = 0;
    // The play link is showing; progress is no longer polled.
    bool loadingDone = false;
    Sparkle sparkles[kSparkleCount];
    int eyeGlowFrame = 0;
    HyperlinkWidget* playLink = nullptr;  // owned

private:
    static void PlaceSparkle(Sparkle& sparkle);
    void PollLoading();
    void Animate();
};

}  // namespace Vela
