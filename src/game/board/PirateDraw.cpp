// The talking pirate's picture: the bobbing head, faded in or out, with the mouth of
// the spoken line and the glowing eye.

#include "game/board/BoardHost.h"
#include "game/board/BoardResources.h"
#include "game/board/GameIds.h"
#include "game/board/Pirate.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"

namespace Vela {

namespace {

constexpr int kEyeX = 91;
constexpr int kEyeY = 80;

}  // namespace

void Pirate::Draw(Graphics* g) {
    if (fade < 0.001 || app == nullptr || app->HelpShown())
        return;
    Graphics head(*g);
    if (fade < 1) {
        head.SetColor(Color(255, 255, 255, static_cast<int>(fade * 255)));
        head.SetColorizeImages(true);
    }
    const auto [x, y] = BobOffset(bobX, bobY);
    Image* face = app->Resources().images[IMAGE_PIRATEHEAD];
    if (face == nullptr)
        return;
    const int mouth = CurrentMouth();
    Image* mouthImage =
        mouth > 0 && mouth <= 4 ? app->Resources().images[IMAGE_PIRATEMOUTH2 + mouth - 1] : nullptr;
    if (talking && mouthImage != nullptr) {
        // The head without its mouth block, then the open mouth in that block. The head
        // is not drawn whole underneath: its soft edges would be blended in twice.
        const int w = face->GetWidth();
        const int h = face->GetHeight();
        const int dw = w - mouthImage->GetWidth();
        const int dh = h - mouthImage->GetHeight();
        head.DrawImage(face, x, y, TRect<int>(0, 0, w, dh));
        head.DrawImage(face, x, y + dh, TRect<int>(0, dh, dw, h - dh));
        head.DrawImage(mouthImage, x + dw, y + dh);
    } else {
        head.DrawImage(face, x, y);
    }
    if (eyeGlow && fade >= 1)
        head.DrawImage(app->Resources().images[IMAGE_PIRATEEYE], x + kEyeX, y + kEyeY);
}

}  // namespace Vela
