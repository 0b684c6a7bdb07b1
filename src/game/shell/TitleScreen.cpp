// The title screen: loading progress, eye glow and sparkle animation, and the play link
// that appears only after the application has taken over the loaded resources.
#include "game/shell/TitleScreen.h"

#include <cstdlib>

#include "fonts/ImageFont.h"
#include "framework/widgets/HyperlinkWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/Chance.h"
#include "game/shell/SRApp.h"
#include "graphics/Graphics.h"

namespace Vela {

namespace {

constexpr int kPlayLinkId = 1;
constexpr int kLinkY = 375;
constexpr int kLinkHeight = 24;
constexpr int kBarX = 153;
constexpr int kBarY = 407;
constexpr int kBarHeight = 25;
constexpr int kSparkleSize = 20;

}  // namespace

TitleScreen::TitleScreen(SRApp* app) : app(app) {
    // Marked dirty at every update while loading, but only the bar and the sparkles move.
    redrawsChangesOnly = true;
    for (int i = 0; i < kSparkleCount; ++i) {
        PlaceSparkle(sparkles[i]);
        sparkles[i].frame = i % kSparkleFrames;
    }
    playLink = new HyperlinkWidget(kPlayLinkId, this);
    playLink->label = "CLICK HERE TO PLAY!";
    playLink->SetFont(app->font1);
    playLink->color = Color(255, 255, 0);
    playLink->SetVisible(false);
}

TitleScreen::~TitleScreen() {
    delete playLink;
}

void TitleScreen::PlaceSparkle(Sparkle& sparkle) {
    sparkle.x = std::abs(CosmeticRandom() % 595) + 19;
    sparkle.y = std::abs(CosmeticRandom() % 97) + 7;
}

void TitleScreen::Resize(int newX, int newY, int newWidth, int newHeight) {
    Widget::Resize(newX, newY, newWidth, newHeight);
    int linkWidth = playLink->font ? playLink->font->StringWidth(playLink->label) : 0;
    playLink->Resize((newWidth - linkWidth) / 2, kLinkY, linkWidth, kLinkHeight);
}

void TitleScreen::AddedToManager(WidgetManager* manager) {
    Widget::AddedToManager(manager);
    manager->AddWidget(playLink);
}

void TitleScreen::RemovedFromManager(WidgetManager* manager) {
    Widget::RemovedFromManager(manager);
    manager->RemoveWidget(playLink);
}

void TitleScreen::ButtonDepress(int id) {
    // LoadingCompleted deletes this screen (deferred): nothing may touch it afterwards.
    if (id == kPlayLinkId)
        app->LoadingCompleted();
}

void TitleScreen::Draw(Graphics* g) {
    g->DrawImage(app->images[IMAGE_SALTREACHTITLE], 0, 0);
    int barWidth = loadingDone ? kBarWidth : static_cast<int>(progress * kBarWidth);
    g->DrawImage(app->images[IMAGE_GREENBAR], kBarX, kBarY, TRect<int>(0, 0, barWidth, kBarHeight));

    g->SetFont(app->font2);
    g->SetColor(Color(255, 255, 255));
    std::string version = "Version " + app->productVersion;
    g->DrawString(version, 537 - g->StringWidth(version) / 2, 221);

    g->DrawImage(app->images[IMAGE_TITLEEYEGLOW], 329, 221,
                 TRect<int>(0, eyeGlowFrame * 15, 18, 15));

    g->SetDrawMode(1);
    for (const Sparkle& sparkle : sparkles) {
        g->DrawImage(app->images[IMAGE_SMSPARKLE], sparkle.x, sparkle.y,
                     TRect<int>(sparkle.frame * kSparkleSize, 0, kSparkleSize, kSparkleSize));
    }
    g->SetDrawMode(0);
}

void TitleScreen::Update() {
    Widget::Update();
    // The bar moves every fourth update; the link shows at the first update it may.
    if (!loadingDone && (updateCnt % 4 == 0 || app->loadingCompletedCalled)) {
        PollLoading();
        // A replay asked for on the command line starts without waiting for a click.
        if (loadingDone && !app->replayOnStart.empty()) {
            app->LoadingCompleted();
            return;
        }
    }
    if (updateCnt % kAnimateUpdates == 0)
        Animate();
}

// While loading, the link is shown at the first update it may.
int TitleScreen::UpdatesUntilPictureDue() const {
    return loadingDone ? FrameDue(updateCnt, kAnimateUpdates) : 1;
}

// A full bar is not enough: the link waits until the application has taken over what
// the loading thread made.
void TitleScreen::PollLoading() {
    progress = app->GetLoadingThreadProgress();
    if (progress == 1.0 && app->loadingCompletedCalled) {
        playLink->SetVisible(true);
        progress = 1;
        loadingDone = true;
    }
    MarkDirty();
}

void TitleScreen::Animate() {
    int cycle = (updateCnt / 8) % 12;
    eyeGlowFrame = cycle < 6 ? cycle : 11 - cycle;
    for (Sparkle& sparkle : sparkles) {
        if (++sparkle.frame >= kSparkleFrames) {
            sparkle.frame = 0;
            PlaceSparkle(sparkle);
        }
    }
    MarkDirty();
}

}  // namespace Vela
