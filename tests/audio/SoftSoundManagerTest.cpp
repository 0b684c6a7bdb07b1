// Loading sounds through the sound manager: extension order, case-tolerant Ogg lookup,
// rates and channels, damaged and missing files, and playing instances on the mixer.
#include <gtest/gtest.h>

#include <memory>

#include "AudioTestSupport.h"
#include "audio/LinuxSound.h"
#include "audio/SoftSoundInstance.h"
#include "audio/SoftSoundManager.h"
#include "platform/null/NullPlatform.h"

namespace Vela {
namespace {

class SoftSoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override { FreeAllVoices(); }
    void TearDown() override { FreeAllVoices(); }

    SoftSoundManager manager;
};

TEST_F(SoftSoundManagerTest, LoadsOggFilesWithTheirRatesAndFrames) {
    struct Case {
        const char* path;
        int channels;
        int rate;
        unsigned frames;
        unsigned tolerance;
    };
    const Case cases[] = {
        {"sounds/tone22050.ogg", 1, 22050, 11025, 0},
        {"sounds/tone44100.ogg", 1, 44100, 11025, 0},
        // 12000 frames at 24000 Hz last as long as 22050 frames at 44100 Hz.
        {"sounds/tone24000.ogg", 1, 44100, 22050, 2},
        {"sounds/stereo.ogg", 2, 44100, 11025, 0},
        {"sounds/stereo24000.ogg", 2, 44100, 11025, 2},
    };
    unsigned id = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(manager.LoadSound(id, c.path)) << c.path;
        const SoundData* sound = manager.GetSound(id);
        ASSERT_NE(sound, nullptr) << c.path;
        EXPECT_EQ(sound->channels, c.channels) << c.path;
        EXPECT_EQ(sound->rate, c.rate) << c.path;
        EXPECT_NEAR(sound->frameCount, c.frames, c.tolerance) << c.path;
        EXPECT_EQ(sound->name, AudioFixtureDir() + c.path);
        ++id;
    }
    // Stereo keeps distinct channels: the fixture has 440 Hz left and 660 Hz right.
    const SoundData* stereo = manager.GetSound(3);
    int differing = 0;
    for (unsigned f = 0; f < stereo->frameCount; ++f)
        differing += stereo->samples[2 * f] != stereo->samples[2 * f + 1];
    EXPECT_GT(differing, static_cast<int>(stereo->frameCount / 2));
}

// A second application object of the process loads the same sounds again: the records
// stay as they are instead of piling up, and another file under the id replaces its sound.
TEST_F(SoftSoundManagerTest, LoadingTheSameFileAgainKeepsItsRecord) {
    ASSERT_TRUE(manager.LoadSound(0, "sounds/tone22050.ogg"));
    const SoundData* first = manager.GetSound(0);
    ASSERT_TRUE(manager.LoadSound(0, "sounds/tone22050.ogg"));
    EXPECT_EQ(manager.GetSound(0), first);
    ASSERT_TRUE(manager.LoadSound(0, "sounds/tone44100.ogg"));
    ASSERT_NE(manager.GetSound(0), nullptr);
    EXPECT_EQ(manager.GetSound(0)->rate, 44100);
}

TEST_F(SoftSoundManagerTest, NameWithoutExtensionTriesMp3ThenOggThenAu) {
    // Only CLICK.OGG exists: found through the case-tolerant open.
    ASSERT_TRUE(manager.LoadSound(0, "sounds/click"));
    EXPECT_EQ(manager.GetSound(0)->rate, 22050);
    EXPECT_NE(manager.GetSound(0)->name.find(".ogg"), std::string::npos);
    // both.mp3 and both.ogg exist: the MP3 wins and arrives as mono 44100 Hz.
    ASSERT_TRUE(manager.LoadSound(1, "sounds/both"));
    EXPECT_EQ(manager.GetSound(1)->channels, 1);
    EXPECT_NE(manager.GetSound(1)->name.find(".mp3"), std::string::npos);
    ASSERT_TRUE(manager.LoadSound(2, "sounds/mulaw8000"));
    EXPECT_EQ(manager.GetSound(2)->rate, 44100);
    EXPECT_NEAR(manager.GetSound(2)->frameCount, 22050u, 20u);
}

TEST_F(SoftSoundManagerTest, FailedLoadsReturnFalseAndLeaveTheSlotEmpty) {
    const char* failures[] = {
        "sounds/missing",        // under none of the three names
        "sounds/damaged.ogg",    // a hole in the middle of the stream
        "sounds/notvorbis.ogg",  // not Ogg Vorbis at all
        "sounds/garbage.au",     // not AU
        "sounds/missing.mp3",
    };
    for (const char* path : failures) {
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(manager.LoadSound(5, path)) << path;
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(manager.GetSound(5), nullptr) << path;
    }
    EXPECT_FALSE(manager.LoadSound(SoftSoundManager::MAX_SOUNDS, "sounds/tone22050.ogg"));
}

TEST_F(SoftSoundManagerTest, UnknownExtensionIsReportedAndFails) {
    const int before = NullPlatform::Get().unimplementedCount;
    EXPECT_FALSE(manager.LoadSound(6, "sounds/tone.wav"));
    EXPECT_EQ(NullPlatform::Get().unimplementedCount, before + 1);
}

TEST_F(SoftSoundManagerTest, UnsupportedOggRateIsKeptAt44100WithAMessage) {
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(manager.LoadSound(7, "sounds/tone32000.ogg"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "not CORRECTLY handling rate of 32000\n");
    EXPECT_EQ(manager.GetSound(7)->rate, 44100);
    EXPECT_EQ(manager.GetSound(7)->frameCount, 8000u);
}

TEST_F(SoftSoundManagerTest, InstancesPlayAtFullVolumeWithoutPan) {
    ASSERT_TRUE(manager.LoadSound(0, "sounds/tone44100.ogg"));
    std::unique_ptr<SoundInstance> empty(manager.GetSoundInstance(9));
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->Play(false, true));

    std::unique_ptr<SoftSoundInstance> instance(
        static_cast<SoftSoundInstance*>(manager.GetSoundInstance(0)));
    instance->SetPan(-100);
    ASSERT_TRUE(instance->Play(true, false));
    const int handle = instance->GetHandle();
    ASSERT_NE(handle, 0);
    EXPECT_TRUE(linux_sound_is_playing(handle));
    // Deleting the instance leaves the voice playing to its end.
    instance.reset();
    const std::vector<float> out = RenderMixerBlock();
    const int16_t* samples = manager.GetSound(0)->samples;
    for (int f = 0; f < 16; ++f) {
        EXPECT_EQ(out[2 * f], MixedSample(255 * samples[f]));
        EXPECT_EQ(out[2 * f + 1], MixedSample(255 * samples[f]));
    }
    EXPECT_EQ(linux_sound_get_state(handle), SOUND_STATE_PLAYING);
}

TEST_F(SoftSoundManagerTest, VolumesReachTheMixer) {
    manager.SetMasterVolume(0.25);
    EXPECT_EQ(manager.GetMasterVolume(), 0.25);
    EXPECT_EQ(linux_sound_get_master_volume(), 0.25f);
    manager.SetVolume(0.0);
    EXPECT_EQ(linux_sound_get_master_volume(), 0.0f);
    manager.SetVolume(1.0);

    ASSERT_TRUE(manager.LoadSound(0, "sounds/tone44100.ogg"));
    std::unique_ptr<SoundInstance> instance(manager.GetSoundInstance(0));
    instance->SetVolume(0.5);  // before Play: no voice yet, nothing happens
    instance->Play(false, true);
    instance->SetVolume(1.0);  // the mixer keeps half
    const std::vector<float> out = RenderMixerBlock();
    const int16_t* samples = manager.GetSound(0)->samples;
    EXPECT_EQ(out[2 * 10], MixedSample(127 * samples[10]));
    EXPECT_TRUE(manager.Initialized());
}

}  // namespace
}  // namespace Vela
