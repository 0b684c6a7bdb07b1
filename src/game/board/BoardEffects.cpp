// Effects: starting, advancing and blocking on animation instances, the named
// effects of the board, and the water's idle glitter.
#include <cstdlib>

#include "game/board/Anim.h"
#include "game/board/Board.h"
#include "game/board/BoardHost.h"
#include "game/board/BoardResources.h"
#include "game/board/GameIds.h"

namespace Vela {

// An unknown name adds nothing. The instance waits its first frame's duration before advancing; a
// frameless animation starts with 0 ticks.
void Board::AddAnim(const std::string& name, int x, int y, bool background) {
    const Anim* anim = Art().FindAnim(name);
    if (!anim)
        return;
    AnimInstance instance;
    instance.anim = anim;
    instance.x = x;
    instance.y = y;
    instance.ticksLeft = anim->frames.empty() ? 0 : anim->frames[0].duration;
    instance.background = background;
    anims.push_back(instance);
}

// An animation without frames runs one update (or loops, showing nothing).
void Board::UpdateAnims() {
    // The index advances only when no instance was erased, because erasing moves the next instance
    // into slot i.
    for (size_t i = 0; i < anims.size();) {
        AnimInstance& a = anims[i];
        // The count drops before the test, so a frame of duration 3 shows for 3 updates: 3 at
        // start, then 2 and 1 are kept, and 0 advances.
        if (--a.ticksLeft > 0) {
            ++i;
            continue;
        }
        const std::vector<AnimFrame>& frames = a.anim->frames;
        ++a.frameIndex;
        if (a.frameIndex < static_cast<int>(frames.size())) {
            a.ticksLeft = frames[static_cast<size_t>(a.frameIndex)].duration;
        } else if (a.anim->loop) {
            a.frameIndex = 0;
            a.ticksLeft = frames.empty() ? 0 : frames[0].duration;
        } else {
            // A one-shot animation goes once its last frame has run out.
            anims.erase(anims.begin() + static_cast<long>(i));
            continue;
        }
        ++i;
    }
}

// True when every remaining instance is non-blocking, even if some are still running.
bool Board::AnimsEmpty() const {
    for (const AnimInstance& a : anims)
        if (a.anim->Blocks())
            return false;
    return true;
}

// True while any foreground instance runs; background ones never count.
bool Board::FoundPostAnim() const {
    for (const AnimInstance& a : anims)
        if (!a.background)
            return true;
    return false;
}

void Board::DoExplode(int col, int row, bool big) {
    AddAnim("EXPLODE", GetXAt(col) + 20, GetYAt(row) + 20, false);
    // The explosion's sound is panned by the column it happens in.
    app->PlaySample(big ? SOUND_EXPLODE2 : SOUND_EXPLODE, GetPanAt(col));
}

void Board::DoSplash(int col, int row) {
    AddAnim("SPLASH", GetXAt(col) + 18, GetYAt(row) + 18, false);
}

void Board::DoGhost(int col, int row) {
    AddAnim("GHOST", GetXAt(col) + 15, GetYAt(row) + 15, false);
}

void Board::DoWake(int x, int y) {
    AddAnim("WAKE", x + 20, y + 20, true);
}

void Board::DoWakeDim(int x, int y) {
    AddAnim("WAKEDIM", x + 20, y + 20, true);
}

void Board::DoWave2(int x, int y) {
    AddAnim(kWaterAnims[3], x, y, true);
}

void Board::DoSparkle(int x, int y) {
    // The offsets of 0 to 31 scatter the sparkle inside the square that starts at (x, y).
    int dy = static_cast<int>(CosmeticRandom() % 32);
    int dx = static_cast<int>(CosmeticRandom() % 32);
    AddAnim("SPARKLE", x + dx, y + dy, false);
}

void Board::DoPixel(int x, int y) {
    AddAnim(CosmeticRandom() % 2 != 0 ? kWaterAnims[0] : kWaterAnims[1], x, y, true);
}

void Board::DoBlotch(int x, int y) {
    AddAnim(kWaterAnims[2], x, y, true);
}

void Board::UpdateWater() {
    // The blotch and wave checks below are reached only on multiples of kWaterUpdates, so each
    // fires only when updateCnt is also a multiple of 80 or 40.
    if (updateCnt % kWaterUpdates != 0)
        return;
    const int w = 467, h = 480;
    if (updateCnt % 80 == 0) {
        // With w = 467 and h = 480, x falls in 20..446 and y in 20..429.
        int x = static_cast<int>(CosmeticRandom() % (w - 40)) + 20;
        int y = static_cast<int>(CosmeticRandom() % (h - 70)) + 20;
        DoBlotch(x, y);
    }
    if (updateCnt % 40 == 0) {
        int x = static_cast<int>(CosmeticRandom() % (w - 60)) + 50;
        int y = static_cast<int>(CosmeticRandom() % (h - 70)) + 20;
        DoWave2(x, y);
    }
    // Adds pixel glints until a draw is a multiple of 10, so the run can be empty.
    while (CosmeticRandom() % 10 != 0) {
        int x = static_cast<int>(CosmeticRandom() % (w - 40)) + 20;
        int y = static_cast<int>(CosmeticRandom() % (h - 70)) + 20;
        DoPixel(x, y);
    }
}

}  // namespace Vela
