// When the board's next picture is due, so that the main loop can sleep until then: at
// the next update while anything moves, else when the sea's own slow animations (swell,
// whirlpools, sparkles, ships rocking) need a picture to show their next frames.
#include <algorithm>

#include "game/board/Anim.h"
#include "game/board/Board.h"
#include "game/board/BoardDrawLayers.h"
#include "game/board/BoardHost.h"
#include "game/board/BoardResources.h"
#include "game/board/EnemyKinds.h"
#include "game/board/KeyBindings.h"

namespace Vela {

namespace {

bool Firing(const int (&guns)[3][3]) {
    for (const auto& side : guns)
        for (int gun : side)
            if (gun >= 0)
                return true;
    return false;
}

// How long the picture an animation turns to next stays: its next frame's time, or for
// good when the animation ends.
int NextFrameUpdates(const AnimInstance& a) {
    const std::vector<AnimFrame>& frames = a.anim->frames;
    const size_t next = static_cast<size_t>(a.frameIndex) + 1;
    if (next < frames.size())
        return frames[next].duration;
    if (a.anim->loop && !frames.empty())
        return frames[0].duration;
    return Widget::kNoPictureDue;
}

}  // namespace

// Only the ambient animations run: the player's turn, nothing flying, fading or flashing,
// no key held.
bool Board::OnlyAmbientMotion() const {
    if (phase != PHASE_PLAYER || shipSunk || levelEndPending || bonusLevel || app->TutorialMode())
        return false;
    if (!projectiles.empty() || !scoreTexts.empty() || scoresDue || threatFlashTimer > 0 ||
        extraLifeTimer > 0 || BoardLayers::FadeAlpha(*this) >= 0 || !AnimsEmpty())
        return false;
    int col = 0, row = 0;
    if (GetAimSquare(col, row))
        return false;
    for (int action = 0; action < ACTION_COUNT; ++action)
        if (ActionHeld(action))
            return false;
    if (Firing(shipGuns))
        return false;
    return std::none_of(enemies.begin(), enemies.end(),
                        [](const Enemy* e) { return Firing(e->guns); });
}

// The shortest first frame of the animations the water starts.
int Board::ShortestWaterFrame() const {
    int shortest = kNoPictureDue;
    for (const char* name : kWaterAnims) {
        const Anim* anim = Art().FindAnim(name);
        if (anim != nullptr && !anim->frames.empty())
            shortest = std::min(shortest, anim->frames[0].duration);
    }
    return shortest;
}

int Board::UpdatesUntilPictureDue() const {
    if (paused)
        return kNoPictureDue;
    if (!OnlyAmbientMotion())
        return 1;
    int due = kNoPictureDue;
    // A frame that shows from update u for `lasts` updates; 1 when it changes at once.
    auto frame = [&due](int u, int lasts) {
        due = std::min(due, std::max(u + std::max(lasts, 1) - 1, 1));
    };
    // An animation turning a frame every `period` updates of its counter.
    auto every = [&due](int counter, int period) {
        due = std::min(due, FrameDue(counter, period));
    };
    // What answers the player or blinks shows when it changes.
    auto exact = [&frame](int u) { frame(u, 1); };
    // New effects start before the effects step on in the same update: their first frame
    // shows one update less than its time.
    frame(UpdatesToMultiple(updateCnt, kWaterUpdates), ShortestWaterFrame() - 1);
    if (!whirlpools.empty())
        every(updateCnt, kWhirlUpdates);
    every(updateCnt, BoardLayers::kIslandFrameUpdates);
    every(updateCnt, BoardLayers::kWreckFrameUpdates);
    every(shipFrame, BoardLayers::kShipFrameUpdates);
    for (const Enemy* e : enemies) {
        every(e->frame, BoardLayers::kShipFrameUpdates);
        if (EnemyKindOf(e->kind).ghostly)
            every(e->frame, BoardLayers::kGhostBobUpdates);
    }
    for (const AnimInstance& a : anims) frame(a.ticksLeft, NextFrameUpdates(a));
    for (int col = 0; col < BOARD_SQUARES; ++col)
        for (int row = 0; row < BOARD_SQUARES; ++row) {
            const int count = hover[col][row];
            if (count <= 0)
                continue;
            // An arrow shows once the delay has passed; the ship's crosshairs then move.
            if (count <= hoverDelay)
                exact(hoverDelay + 1 - count);
            else if (col == shipCol && row == shipRow)
                return 1;
        }
    if (startHint) {
        exact(UpdatesToMultiple(updateCnt, BoardLayers::kHintBlinkUpdates));
        exact(BoardLayers::UpdatesToNextHintSquare(updateCnt));
        exact(BoardLayers::kHintLastUpdate + 1 - updateCnt);
    }
    return due;
}

}  // namespace Vela
