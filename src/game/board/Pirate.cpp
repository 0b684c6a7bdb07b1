// The talking pirate's timing: mouth sequences, bobbing, fading and the glowing eye.
#include "game/board/Pirate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/board/Board.h"

namespace Vela {

const int Pirate::mFaceAnims[kSequences][kMaxPairs][2] = {
    {{0, 1},
     {2, 13},
     {4, 8},
     {1, 9},
     {2, 11},
     {4, 8},
     {1, 12},
     {3, 13},
     {2, 13},
     {4, 7},
     {1, 7},
     {2, 12},
     {1, 7},
     {0, 6},
     {4, 7},
     {2, 18},
     {4, 12},
     {4, 16}},
    {{0, 1},  {3, 10}, {2, 8},  {0, 13}, {3, 8}, {2, 13}, {3, 5},  {2, 11}, {1, 9},  {2, 14},
     {1, 10}, {3, 18}, {2, 13}, {1, 8},  {3, 6}, {2, 14}, {4, 10}, {1, 7},  {4, 17}, {1, 26}},
    {{0, 1},
     {3, 11},
     {1, 8},
     {3, 7},
     {2, 14},
     {4, 17},
     {1, 7},
     {2, 7},
     {1, 5},
     {2, 10},
     {4, 7},
     {0, 9},
     {2, 9},
     {1, 5},
     {2, 13},
     {1, 15},
     {4, 25},
     {1, 8}},
    {{0, 1}, {3, 9}, {2, 21}, {1, 10}, {3, 8}, {2, 13}, {1, 11}, {3, 12}, {2, 29}, {1, 9}, {4, 27}},
    {{0, 1}, {4, 5}, {2, 41}, {1, 17}, {3, 5}, {2, 13}, {1, 6}, {2, 11}, {1, 11}},
    {{0, 1},
     {3, 8},
     {2, 12},
     {1, 8},
     {0, 7},
     {1, 8},
     {2, 32},
     {1, 10},
     {3, 6},
     {2, 41},
     {1, 15},
     {4, 26},
     {1, 20}},
    {{0, 1}, {3, 18}, {2, 18}, {4, 20}, {3, 22}, {2, 22}, {3, 8}, {4, 8}, {1, 25}},
    {{0, 1}, {2, 11}, {1, 8}, {2, 12}, {1, 8}, {3, 7}, {2, 5}, {1, 5}, {4, 27}, {1, 25}},
};

Pirate::Pirate(BoardHost* app) : app(app) {
    hasAlpha = true;
    // It marks itself dirty as it bobs, but its picture moves a whole pixel far less often.
    redrawsChangesOnly = true;
}

// Sequences out of range play nothing instead of reading outside the table.
void Pirate::Play(int sequence) {
    if (sequence < 0 || sequence >= kSequences)
        return;
    talking = true;
    faceAnim = sequence;
    facePos = 0;
    faceTicks = mFaceAnims[faceAnim][0][1];
    MarkDirty();
}

void Pirate::Stop() {
    talking = false;
    MarkDirty();
}

int Pirate::CurrentMouth() const {
    return talking ? mFaceAnims[faceAnim][facePos][0] : 0;
}

void Pirate::AdvanceMouth() {
    if (--faceTicks > 0)
        return;
    ++facePos;
    faceTicks = facePos < kMaxPairs ? mFaceAnims[faceAnim][facePos][1] : 0;
    if (faceTicks == 0) {
        facePos = std::min(facePos, kMaxPairs - 1);
        Stop();
    }
    MarkDirty();
}

bool Pirate::Fading() const {
    return (talkState > 0 && fade < 1) || (talkState < 0 && fade > 0);
}

void Pirate::UpdateFade() {
    if (talkState > 0 && fade < 1) {
        fade = std::min(fade + 0.01, 1.0);
        MarkDirty();
    } else if (talkState < 0 && fade > 0) {
        fade = std::max(fade - 0.01, 0.0);
        MarkDirty();
    }
}

void Pirate::UpdateEye() {
    if (updateCnt - eyeTick > 280 && !eyeGlow) {
        if (CosmeticRandom() % 10 == 0) {
            eyeGlow = true;
            eyeTick = updateCnt;
            MarkDirty();
        }
    } else if (updateCnt - eyeTick >= 51 && eyeGlow) {
        if (CosmeticRandom() % 10 == 0) {
            eyeGlow = false;
            eyeTick = updateCnt;
            MarkDirty();
        }
    }
}

void Pirate::Update() {
    Widget::Update();
    if (talking)
        AdvanceMouth();
    if (updateCnt % kBobUpdates == 0) {
        StepBob(bobX, bobY);
        MarkDirty();
    }
    UpdateFade();
    UpdateEye();
}

void Pirate::StepBob(double& bobX, double& bobY) {
    bobX += 0.08;
    bobY += 0.2;
    while (bobX > 6.28318) bobX -= 6.28318;
    while (bobY > 6.28318) bobY -= 6.28318;
}

std::pair<int, int> Pirate::BobOffset(double bobX, double bobY) {
    return {static_cast<int>(4 * std::sin(bobX) + 4), static_cast<int>(8 * std::sin(bobY) + 8)};
}

// While it talks or fades the head changes at every update; else a bob step that takes
// it to another pixel is due before the next step. The eye lights and goes out at random
// updates, shown with the next picture after them.
int Pirate::UpdatesUntilPictureDue() const {
    if (talking || Fading())
        return 1;
    if (fade < 0.001)
        return kNoPictureDue;
    const int firstStep = kBobUpdates - updateCnt % kBobUpdates;
    double x = bobX, y = bobY;
    const std::pair<int, int> now = BobOffset(x, y);
    constexpr int kStepsLookedAt = 4;
    for (int step = 0; step < kStepsLookedAt; ++step) {
        StepBob(x, y);
        if (BobOffset(x, y) != now)
            return firstStep + step * kBobUpdates + kBobUpdates - 1;
    }
    return firstStep + kStepsLookedAt * kBobUpdates;
}

}  // namespace Vela
