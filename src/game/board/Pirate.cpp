// The talking pirate's timing: mouth sequences, bobbing, fading and the glowing eye.
#include "game/board/Pirate.h"

#include <algorithm>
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
    if (updateCnt % 6 == 0) {
        bobX += 0.08;
        bobY += 0.2;
        while (bobX > 6.28318) bobX -= 6.28318;
        while (bobY > 6.28318) bobY -= 6.28318;
        MarkDirty();
    }
    UpdateFade();
    UpdateEye();
}

}  // namespace Vela
