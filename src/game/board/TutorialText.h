// The tutorial panel's text: three lines for each of the fifteen steps.
#pragma once

namespace Vela {

constexpr int TUTORIAL_STEPS = 15;

extern const char gTutorialStr1[TUTORIAL_STEPS][256];
extern const char gTutorialStr2[TUTORIAL_STEPS][256];
extern const char gTutorialStr3[TUTORIAL_STEPS][256];

}  // namespace Vela
