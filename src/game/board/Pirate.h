// Pirate: the talking pirate's head: fading in and out, bobbing, blinking an eye
// and moving its mouth through a spoken line.
#pragma once

#include <utility>

#include "framework/widgets/Widget.h"

namespace Vela {

class BoardHost;

class Pirate : public Widget {
public:
    static constexpr int kSequences = 8;
    static constexpr int kMaxPairs = 100;
    // Mouth sequences: (mouth, duration) pairs; a duration of 0 ends a sequence.
    static const int mFaceAnims[kSequences][kMaxPairs][2];

    explicit Pirate(BoardHost* app);

    void Update() override;
    int UpdatesUntilPictureDue() const override;
    // The bobbing head, faded, with the current mouth and the glowing eye.
    void Draw(Graphics* g) override;
    void Play(int sequence);
    void Stop();
    int CurrentMouth() const;

    BoardHost* app = nullptr;
    double fade = 0;
    int talkState = 1;  // 1 fade in, -1 fade out, 0 hold
    double bobX = 0;
    double bobY = 0;
    bool talking = false;
    int faceAnim = 0;
    int facePos = 0;
    int faceTicks = 0;
    bool eyeGlow = false;
    int eyeTick = 0;

    // The bob takes a step every this many updates.
    static constexpr int kBobUpdates = 6;
    // Where the bob puts the head, in whole pixels from its corner.
    static std::pair<int, int> BobOffset(double bobX, double bobY);

private:
    static void StepBob(double& bobX, double& bobY);
    bool Fading() const;
    void AdvanceMouth();
    void UpdateFade();
    void UpdateEye();
};

}  // namespace Vela
