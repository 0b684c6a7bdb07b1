// The effects mixer driven through its render callback: block timing, gains, exact output,
// the voice pool, voice operations, looping, positional sound and recycling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "AudioTestSupport.h"
#include "audio/LinuxSound.h"

namespace Vela {
namespace {

// Each test starts with the mixer initialised, master volume 1 and a free pool; TearDown restores
// volume and pool so later tests, including other fixtures in the process, are not affected.
class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        linux_sound_initialize();
        linux_sound_set_master_volume(1.0f);
        FreeAllVoices();
    }
    void TearDown() override {
        FreeAllVoices();
        linux_sound_set_master_volume(1.0f);
    }

    // Plays at output rate 44100 with no done or tick callback and 0 as the last argument; the
    // positional tests pass 1 there instead.
    static int Play(SoundData* sound, float volume = 1.0f, float pan = 0.0f, int looping = 0,
                    int paused = 0) {
        return linux_sound_play(sound, volume, 44100, pan, looping, paused, nullptr, 0, nullptr, 0,
                                0);
    }

    // A frame counts when either channel is nonzero, so a block gives a count from 0 to 512.
    static int CountSoundingFrames(const std::vector<float>& block) {
        int frames = 0;
        for (int f = 0; f < LINUX_SOUND_BLOCK_FRAMES; ++f)
            frames += block[2 * f] != 0.0f || block[2 * f + 1] != 0.0f;
        return frames;
    }
};

// Plain globals because the callbacks are bare function pointers taking one int; each test that
// checks them resets the counters first.
int gDoneData = 0;
int gDoneCalls = 0;
void RecordDone(int data) {
    gDoneData = data;
    ++gDoneCalls;
}
int gTickCalls = 0;
void RecordTick(int) {
    ++gTickCalls;
}

// 1000 samples at 22050 Hz played at 44100 Hz become 2000 output frames: three full blocks of 512
// give 1536, leaving 464 for the fourth.
TEST_F(MixerTest, HalfRateSoundFillsFourBlocksAndIsRecycledAfterItEnds) {
    SoundData* sound = LoadTestSound(std::vector<int16_t>(1000, 1000), 1, 22050);
    // Reset here because other tests also call RecordDone.
    gDoneCalls = 0;
    const int handle =
        linux_sound_play(sound, 1.0f, 44100, 0.0f, 0, 0, &RecordDone, 42, nullptr, 0, 0);
    ASSERT_NE(handle, 0);
    EXPECT_EQ(sound->activeCount, 1);

    const int expected[] = {512, 512, 512, 464};
    for (int block = 0; block < 4; ++block) {
        EXPECT_EQ(CountSoundingFrames(RenderMixerBlock()), expected[block]) << "block " << block;
        // Checking between blocks must not free a voice that is still playing.
        linux_sound_check();
    }
    // Ended in the fourth block: stopped by the next block, freed by the check after it.
    EXPECT_EQ(linux_sound_get_state(handle), SOUND_STATE_STOPPING);
    EXPECT_EQ(CountSoundingFrames(RenderMixerBlock()), 0);
    EXPECT_EQ(linux_sound_get_state(handle), SOUND_STATE_STOPPED);
    // Stopping alone does not run the done callback; only the check that frees the voice calls it,
    // once, with the data 42 given to play.
    EXPECT_EQ(gDoneCalls, 0);
    linux_sound_check();
    EXPECT_EQ(linux_sound_get_state(handle), SOUND_STATE_FREE);
    EXPECT_EQ(gDoneCalls, 1);
    EXPECT_EQ(gDoneData, 42);
    EXPECT_EQ(sound->activeCount, 0);
}

// With master volume 0 the gain is 0, but the voice still advances: 2000 output frames end it in
// the fourth block, and the offset reaches 1000 samples × 2 bytes = 2000.
TEST_F(MixerTest, MasterVolumeZeroIsSilentButEndsOnTime) {
    SoundData* sound = LoadTestSound(std::vector<int16_t>(1000, 30000), 1, 22050);
    linux_sound_set_master_volume(0.0f);
    const int handle = Play(sound);
    for (int block = 0; block < 3; ++block) {
        EXPECT_EQ(CountSoundingFrames(RenderMixerBlock()), 0);
        EXPECT_EQ(linux_sound_get_state(handle), SOUND_STATE_PLAYING);
    }
    EXPECT_EQ(CountSoundingFrames(RenderMixerBlock()), 0);
    EXPECT_EQ(linux_sound_get_state(handle), SOUND_STATE_STOPPING);
    EXPECT_EQ(linux_sound_get_current_offset(handle), 2000u);
}

// Two voices sum into one block; both end within the first six frames, so every later frame must
// be exactly zero.
TEST_F(MixerTest, OutputSamplesAreGainTimesSampleTimesTheConversionConstant) {
    const std::vector<int16_t> mono = {-32768, 32767, 1, -1, 12345, 0};
    SoundData* monoSound = LoadTestSound(mono, 1, 44100);
    const std::vector<int16_t> stereo = {100, -200, 300, -400};
    SoundData* stereoSound = LoadTestSound(stereo, 2, 22050);
    Play(monoSound, 1.0f, 0.3f);
    Play(stereoSound, 1.0f, -0.3f);
    const std::vector<float> out = RenderMixerBlock();

    // Mono at 44100 Hz: one output frame per sample, left gain 178, right 255.
    // Stereo at 22050 Hz: each frame twice, left gain 255, right 178.
    const int32_t stereoLeft[] = {100, 100, 300, 300};
    const int32_t stereoRight[] = {-200, -200, -400, -400};
    // The mono voice runs for six frames and the stereo voice for four, each stereo frame repeated
    // once; each output channel is the sum of gain times sample over both voices.
    for (int f = 0; f < 6; ++f) {
        const int32_t left = 178 * mono[f] + (f < 4 ? 255 * stereoLeft[f] : 0);
        const int32_t right = 255 * mono[f] + (f < 4 ? 178 * stereoRight[f] : 0);
        EXPECT_EQ(out[2 * f], MixedSample(left)) << "frame " << f;
        EXPECT_EQ(out[2 * f + 1], MixedSample(right)) << "frame " << f;
    }
    for (int i = 12; i < LINUX_SOUND_BLOCK_FRAMES * 2; ++i) ASSERT_EQ(out[i], 0.0f);
    // A full-scale sample at gain 255 maps just under 1.0.
    EXPECT_NEAR(MixedSample(255 * 32767), 0.996f, 0.001f);
}

TEST_F(MixerTest, GainsFollowVolumePanAndMasterVolume) {
    struct Case {
        float volume, pan, master;
        int left, right;
    };
    const Case cases[] = {
        {1.0f, 0.3f, 1.0f, 178, 255}, {1.0f, -0.3f, 1.0f, 255, 178}, {1.0f, 0.0f, 1.0f, 255, 255},
        {0.5f, 0.0f, 1.0f, 127, 127}, {1.0f, 0.0f, 0.5f, 127, 127},  {1.0f, 1.5f, 1.0f, 0, 255},
        {2.0f, 0.0f, 1.0f, 255, 255}, {1.0f, 0.0f, -1.0f, 0, 0},     {0.8f, 0.5f, 1.0f, 76, 204},
    };
    // 600 samples at 44100 Hz outlast one block, and a sample value of 1 makes the first output
    // frame equal the gain itself.
    SoundData* unit = LoadTestSound(std::vector<int16_t>(600, 1), 1, 44100);
    for (const Case& c : cases) {
        linux_sound_set_master_volume(c.master);
        Play(unit, c.volume, c.pan);
        const std::vector<float> out = RenderMixerBlock();
        EXPECT_EQ(out[0], MixedSample(c.left)) << c.volume << " " << c.pan << " " << c.master;
        EXPECT_EQ(out[1], MixedSample(c.right)) << c.volume << " " << c.pan << " " << c.master;
        // Freed after each case so only one voice sounds in the next block.
        FreeAllVoices();
    }
}

// A handle is the bitwise complement of the voice index: voice 0 is -1, voice 5 is -6, voice 127
// is -128; a full pool makes play return 0.
TEST_F(MixerTest, PoolHoldsOneHundredTwentyEightVoicesNamedByComplements) {
    SoundData* sound = LoadTestSound(std::vector<int16_t>(100, 1), 1, 44100);
    std::vector<int> handles;
    for (int i = 0; i < LINUX_SOUND_VOICE_COUNT; ++i) handles.push_back(Play(sound));
    EXPECT_EQ(handles.front(), -1);
    EXPECT_EQ(handles[5], -6);
    EXPECT_EQ(handles.back(), ~(LINUX_SOUND_VOICE_COUNT - 1));
    EXPECT_EQ(Play(sound), 0);
    EXPECT_EQ(sound->activeCount, LINUX_SOUND_VOICE_COUNT);

    // 128 full-scale voices cannot overflow the integer mix.
    SoundData* loud = LoadTestSound(std::vector<int16_t>(600, 32767), 1, 44100);
    FreeAllVoices();
    for (int i = 0; i < LINUX_SOUND_VOICE_COUNT; ++i) Play(loud);
    // 128 × 255 × 32767 = 1,069,514,880, below the int32 maximum of 2,147,483,647, so the sum does
    // not wrap.
    EXPECT_EQ(RenderMixerBlock()[0], MixedSample(LINUX_SOUND_VOICE_COUNT * 255 * 32767));

    FreeAllVoices();
    // After the pool is freed, voice 0 is handed out first again.
    EXPECT_EQ(Play(sound), -1);
}

// Not a MixerTest: its fixture starts the mixer.
TEST(MixerStartTest, LoadBeforeInitialisationReturnsNull) {
    // The threadsafe style re-executes the test binary and runs only this test in the child, so
    // the mixer there has never been initialised; _Exit ends the child without running exit
    // handlers.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A fresh process, where the mixer has not been started yet.
    EXPECT_EXIT(
        {
            static const int16_t samples[4] = {};
            const bool isNull = linux_sound_load("early", samples, 8, 16, 1, 44100) == nullptr;
            std::_Exit(isNull ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Refused are 8-bit samples, zero channels and a negative byte length; the accepted stereo record
// has 8 bytes / 2 bytes / 2 channels = 2 frames.
TEST_F(MixerTest, LoadRefusesRecordsItCannotDescribe) {
    static const int16_t samples[4] = {};
    EXPECT_EQ(linux_sound_load("x", samples, 8, 8, 1, 44100), nullptr);
    EXPECT_EQ(linux_sound_load("x", samples, 8, 16, 0, 44100), nullptr);
    EXPECT_EQ(linux_sound_load("x", samples, -2, 16, 1, 44100), nullptr);
    SoundData* stereo = linux_sound_load("name", samples, 8, 16, 2, 22050);
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->frameCount, 2u);
    EXPECT_EQ(stereo->name, "name");
    EXPECT_EQ(linux_get_numsamps(stereo), 2u);
}

// Only 22050 and 44100 Hz are started, and a null sound also yields handle 0.
TEST_F(MixerTest, RatesOtherThan22050And44100AreNotStarted) {
    SoundData* odd = LoadTestSound(std::vector<int16_t>(100, 1), 1, 32000);
    EXPECT_EQ(Play(odd), 0);
    EXPECT_EQ(Play(nullptr), 0);
}

// A paused voice neither sounds nor advances; after resuming, one block of 512 frames at 44100 Hz
// moves the offset by 1024 bytes, and seeking to byte 3800 (sample 1900) leaves 100 frames, after
// which the voice is stopping.
TEST_F(MixerTest, PausedVoiceHoldsItsPlaceAndResumes) {
    SoundData* sound = LoadTestSound(std::vector<int16_t>(2000, 7), 1, 44100);
    const int handle = Play(sound, 1.0f, 0.0f, 0, /*paused=*/1);
    EXPECT_TRUE(linux_sound_is_paused(handle));
    EXPECT_EQ(CountSoundingFrames(RenderMixerBlock()), 0);
    EXPECT_EQ(linux_sound_get_current_offset(handle), 0u);

    linux_sound_resume(handle);
    EXPECT_TRUE(linux_sound_is_playing(handle));
    EXPECT_EQ(CountSoundingFrames(RenderMixerBlock()), 512);
    EXPECT_EQ(linux_sound_get_current_offset(handle), 1024u);
    EXPECT_EQ(linux_sound_get_total_bytes_played(handle), 1024u);

    linux_sound_pause(handle);
    EXPECT_EQ(CountSoundingFrames(RenderMixerBlock()), 0);
    linux_sound_resume(handle);
    linux_sound_set_location_in_bytes(handle, 2 * 1900);
    EXPECT_EQ(CountSoundingFrames(RenderMixerBlock()), 100);
    EXPECT_EQ(linux_sound_get_state(handle), SOUND_STATE_STOPPING);
}

// Stop takes effect at once: resume cannot revive it, the next block is silent and the voice is
// already stopped, so one check frees it.
TEST_F(MixerTest, StopSilencesAtOnceAndNothingRevivesAStoppedOrFreeVoice) {
    SoundData* sound = LoadTestSound(std::vector<int16_t>(5000, 7), 1, 44100);
    const int handle = Play(sound);
    linux_sound_stop(handle);
    linux_sound_resume(handle);
    EXPECT_EQ(CountSoundingFrames(RenderMixerBlock()), 0);
    EXPECT_EQ(linux_sound_get_state(handle), SOUND_STATE_STOPPED);
    linux_sound_check();
    EXPECT_EQ(linux_sound_get_state(handle), SOUND_STATE_FREE);

    // Operations on a free voice, on handle 0 and on handles outside the pool do nothing.
    for (int h : {handle, 0, 5, ~LINUX_SOUND_VOICE_COUNT}) {
        linux_sound_stop(h);
        linux_sound_resume(h);
        linux_sound_pause(h);
        linux_sound_set_volume(h, 1.0f);
        linux_sound_set_location_in_bytes(h, 10);
        EXPECT_EQ(linux_sound_get_state(h), SOUND_STATE_FREE);
        EXPECT_EQ(linux_sound_get_buffer(h), nullptr);
    }
    EXPECT_EQ(CountSoundingFrames(RenderMixerBlock()), 0);
    linux_sound_check();
}

// stop_if_needed moves a playing voice to stopping, and a second call on the now stopped voice
// leaves it stopped.
TEST_F(MixerTest, StopIfNeededLeavesStoppingAndStoppedVoicesAlone) {
    SoundData* sound = LoadTestSound(std::vector<int16_t>(5000, 7), 1, 44100);
    const int handle = Play(sound);
    linux_sound_stop_if_needed(handle);
    EXPECT_EQ(linux_sound_get_state(handle), SOUND_STATE_STOPPING);
    RenderMixerBlock();
    linux_sound_stop_if_needed(handle);
    EXPECT_EQ(linux_sound_get_state(handle), SOUND_STATE_STOPPED);
}

// set_volume 1.0 yields gain 127, half of a freshly played voice; pan −1 silences the right
// channel.
TEST_F(MixerTest, SetVolumeStoresHalfAndSetPanMovesTheSound) {
    SoundData* unit = LoadTestSound(std::vector<int16_t>(5000, 1), 1, 44100);
    const int handle = Play(unit);
    linux_sound_set_volume(handle, 1.0f);
    linux_sound_set_pan(handle, -1.0f);
    const std::vector<float> out = RenderMixerBlock();
    EXPECT_EQ(out[0], MixedSample(127));
    EXPECT_EQ(out[1], MixedSample(0));
    EXPECT_EQ(linux_sound_get_buffer(handle), unit->samples);
}

// The three-sample ramp wraps, so frame f plays ramp[f % 3]; bytes played count all 512 frames,
// not the 6 bytes of the record; clearing looping ends the voice within the next block.
TEST_F(MixerTest, LoopingVoiceWrapsUntilStopped) {
    const std::vector<int16_t> ramp = {1, 2, 3};
    SoundData* sound = LoadTestSound(ramp, 1, 44100);
    const int handle = Play(sound, 1.0f, 0.0f, /*looping=*/1);
    std::vector<float> out = RenderMixerBlock();
    for (int f = 0; f < LINUX_SOUND_BLOCK_FRAMES; ++f)
        ASSERT_EQ(out[2 * f], MixedSample(255 * ramp[f % 3])) << f;
    EXPECT_EQ(linux_sound_get_total_bytes_played(handle), 512u * 2);
    linux_sound_set_looping(handle, 0);
    RenderMixerBlock();
    EXPECT_EQ(linux_sound_get_state(handle), SOUND_STATE_STOPPING);
}

// Each check ticks a playing voice once, a paused voice is not ticked, and set_callback installs a
// done callback after play that the check freeing the voice runs.
TEST_F(MixerTest, CheckCallsTickCallbacksOfPlayingVoices) {
    SoundData* sound = LoadTestSound(std::vector<int16_t>(5000, 1), 1, 44100);
    gTickCalls = 0;
    const int handle =
        linux_sound_play(sound, 1.0f, 44100, 0.0f, 0, 0, nullptr, 0, &RecordTick, 0, 0);
    linux_sound_check();
    linux_sound_check();
    EXPECT_EQ(gTickCalls, 2);
    linux_sound_pause(handle);
    linux_sound_check();
    EXPECT_EQ(gTickCalls, 2);
    gDoneCalls = 0;
    linux_sound_set_callback(handle, &RecordDone);
    linux_sound_stop(handle);
    RenderMixerBlock();
    linux_sound_check();
    EXPECT_EQ(gDoneCalls, 1);
}

// The positional voices start paused so their position is set before the first block; the cases
// expect volume 0.75 at the listener, 0.75 × 0.0625 at z 25000 and silence at z 60000.
TEST_F(MixerTest, PositionalVolumeFallsWithDistanceAndPansBySide) {
    SoundData* sound = LoadTestSound(std::vector<int16_t>(5000, 1), 1, 44100);
    // Listener at the origin with a = +z and b = +y: the side vector a x b is (-1, 0, 0).
    linux_set_ear_position(0, 0, 0, 0, 0, 1, 0, 1, 0);
    struct Case {
        float x, z;
        float volume;
    };
    const Case cases[] = {{0, 0, 0.75f}, {0, 25000, 0.75f * 0.0625f}, {0, 60000, 0.0f}};
    for (const Case& c : cases) {
        const int handle =
            linux_sound_play(sound, 1.0f, 44100, 0.0f, 0, 1, nullptr, 0, nullptr, 0, 1);
        linux_set_sound_position(handle, c.x, 0, c.z);
        linux_sound_resume(handle);
        const std::vector<float> out = RenderMixerBlock();
        // Truncates like the mixer: 0.75 × 255 = 191.25 gives 191, and 0.046875 × 255 = 11.95
        // gives 11.
        const int gain = static_cast<int>(c.volume * 255.0f);
        EXPECT_EQ(out[0], MixedSample(gain)) << c.z;
        FreeAllVoices();
    }
    // A sound on the side vector is panned fully to that side.
    const int handle = linux_sound_play(sound, 1.0f, 44100, 0.0f, 0, 0, nullptr, 0, nullptr, 0, 1);
    // The side-vector position leaves the left channel at 0 and the right at 191.
    linux_set_sound_position(handle, -10, 0, 0);
    const std::vector<float> out = RenderMixerBlock();
    EXPECT_EQ(out[0], MixedSample(0));
    EXPECT_EQ(out[1], MixedSample(static_cast<int>(0.75f * 255.0f)));

    // Recomputing every positional volume keeps the same gain for an unmoved sound.
    linux_update_all_sound_volumes();
    EXPECT_EQ(RenderMixerBlock()[1], MixedSample(static_cast<int>(0.75f * 255.0f)));
}

// Unload moves its playing and paused voices to stopping; once they are freed the next load
// returns the same record with freed cleared and the new frame count.
TEST_F(MixerTest, UnloadStopsItsVoicesAndTheRecordIsReused) {
    SoundData* sound = LoadTestSound(std::vector<int16_t>(5000, 1), 1, 44100);
    const int playing = Play(sound);
    const int paused = Play(sound, 1.0f, 0.0f, 0, 1);
    linux_sound_unload(sound);
    EXPECT_EQ(linux_sound_get_state(playing), SOUND_STATE_STOPPING);
    EXPECT_EQ(linux_sound_get_state(paused), SOUND_STATE_STOPPING);
    FreeAllVoices();
    SoundData* next = LoadTestSound(std::vector<int16_t>(10, 1), 1, 22050);
    EXPECT_EQ(next, sound);
    EXPECT_EQ(next->freed, 0);
    EXPECT_EQ(next->frameCount, 10u);
}

}  // namespace
}  // namespace Vela
