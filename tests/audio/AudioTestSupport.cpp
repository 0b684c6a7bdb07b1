// The fixture folder set up as the resource folder once per test process, and the render
// and voice helpers of the audio tests.
#include "AudioTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <deque>

#include "audio/AudioOutput.h"
#include "base/FileSystem.h"

namespace Vela {

namespace {

// A gtest global environment: its SetUp runs once per test process, before the first test, so
// every test in every file shares the resource folder it sets up.
class AudioEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // The final argument 1 overwrites any value already in the environment; both variables are
        // set before LinuxInitializeStaticFilesystemData is called.
        setenv("SALTREACH_DATA_DIR", AudioFixtureDir().c_str(), 1);
        setenv("XDG_DATA_HOME", ::testing::TempDir().c_str(), 1);
        LinuxInitializeStaticFilesystemData();
    }
};

// Registered during static initialisation so the environment is in place before the tests run;
// gtest takes ownership of the new object.
[[maybe_unused]] ::testing::Environment* const gAudioEnvironment =
    ::testing::AddGlobalTestEnvironment(new AudioEnvironment);

}  // namespace

std::string AudioFixtureDir() {
    return std::string(SALTREACH_TEST_DIR) + "audio/data/";
}

std::vector<float> RenderMixerBlock() {
    // Prefilled with -1 so a frame the callback leaves unwritten shows up as a mismatch instead of
    // passing as silence.
    std::vector<float> out(LINUX_SOUND_BLOCK_FRAMES * 2, -1.0f);
    linux_sound_callback(out.data());
    return out;
}

std::vector<float> RenderOutputBlock() {
    std::vector<float> out(LINUX_SOUND_BLOCK_FRAMES * 2, -1.0f);
    RenderAudioBlock(out.data());
    return out;
}

void FreeAllVoices() {
    // Stopping leaves voices stopping; the rendered blocks carry them to stopped, and only the
    // check then frees them and runs their done callbacks.
    linux_sound_stop_all_if_needed();
    RenderMixerBlock();
    RenderMixerBlock();
    linux_sound_check();
}

float MixedSample(int32_t mixValue) {
    // Multiplies by a fixed float given by its bit pattern, so tests can compare the mixer's
    // output for exact equality.
    return static_cast<float>(mixValue) * std::bit_cast<float>(0x34000100u);
}

SoundData* LoadTestSound(const std::vector<int16_t>& samples, int channels, int rate) {
    // A deque never moves its elements on push_back, so each copy keeps its address for the whole
    // process while the mixer points into it; the length is passed in bytes, e.g. 1000 samples
    // give 2000 at 16 bits.
    static std::deque<std::vector<int16_t>> kept;
    kept.push_back(samples);
    return linux_sound_load("test", kept.back().data(),
                            static_cast<int>(samples.size() * sizeof(int16_t)), 16, channels, rate);
}

}  // namespace Vela
