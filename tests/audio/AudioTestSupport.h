// Helpers of the audio tests: the fixture folder as the resource folder, rendering blocks
// through the audio callback, and returning the mixer's voices to their free state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "audio/LinuxSound.h"

namespace Vela {

// The resource folder of the tests: tests/audio/data/ with sounds/ and music/.
std::string AudioFixtureDir();

// One block (512 stereo frames) from the mixer's render callback alone.
std::vector<float> RenderMixerBlock();
// One block of effects plus music, as the audio output pulls it.
std::vector<float> RenderOutputBlock();

// Stops every voice and recycles it, so each test starts with a free pool.
void FreeAllVoices();

// The float that the mixer writes for an integer mix value.
float MixedSample(int32_t mixValue);

// A mono or stereo sound record over samples that outlive the test process.
SoundData* LoadTestSound(const std::vector<int16_t>& samples, int channels, int rate);

}  // namespace Vela
