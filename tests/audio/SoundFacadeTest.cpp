// The application's sound facade reaching the mixer and the music player: PlaySample with
// and without pan, effect and music volumes, and mute.
#include <gtest/gtest.h>
#include <mikmod.h>

#include "AudioTestSupport.h"
#include "audio/LinuxSound.h"
#include "audio/MusicInterface.h"
#include "audio/SoftSoundManager.h"
#include "framework/app/VelaApp.h"

namespace Vela {
namespace {

// Each test starts and ends with every voice free and the master volume at 1.0, because the
// mixer's state is global and outlives each fixture.
class SoundFacadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        FreeAllVoices();
        app.soundManager = &manager;
        app.musicInterface = new MusicInterface;  // deleted by the application
        // Every test plays slot 0, so the tone must load before any of them runs.
        ASSERT_TRUE(manager.LoadSound(0, "sounds/tone44100.ogg"));
    }
    void TearDown() override {
        FreeAllVoices();
        app.soundManager = nullptr;
        manager.SetMasterVolume(1.0);
    }

    SoftSoundManager manager;
    VelaApp app;
};

TEST_F(SoundFacadeTest, PlaySampleWithPanSoundsExactlyLikePlaySample) {
    app.PlaySample(0);
    const std::vector<float> plain = RenderMixerBlock();
    FreeAllVoices();
    // A pan of -80 must leave the mix bit for bit unchanged.
    app.PlaySample(0, -80);
    const std::vector<float> panned = RenderMixerBlock();
    EXPECT_EQ(plain, panned);
    const int16_t* samples = manager.GetSound(0)->samples;
    // The block is interleaved stereo, so index 2 * 7 is the left channel of frame 7; at full
    // volume the gain is 255.
    EXPECT_EQ(plain[2 * 7], MixedSample(255 * samples[7]));

    FreeAllVoices();
    app.PlaySample(12);  // nothing loaded there
    // -1 is ~0, the handle form the threaded test passes for voice index 0; an empty slot must
    // start nothing.
    EXPECT_EQ(linux_sound_get_state(-1), SOUND_STATE_FREE);
}

TEST_F(SoundFacadeTest, MuteSilencesEffectsAndMusicAndUnmuteRestoresThem) {
    app.SetSfxVolume(0.6);
    app.SetMusicVolume(0.5);
    EXPECT_EQ(linux_sound_get_master_volume(), 0.6f);
    // A music volume of 0.5 must show up as 45 in the player's own volume.
    EXPECT_EQ(md_volume, 45);

    app.SetMute(true);
    EXPECT_TRUE(app.IsMuted());
    EXPECT_EQ(linux_sound_get_master_volume(), 0.0f);
    EXPECT_EQ(md_volume, 0);
    // Muting zeroes both outputs but keeps the stored volumes, so unmuting can put them back.
    EXPECT_EQ(app.GetSfxVolume(), 0.6);
    EXPECT_EQ(app.GetMusicVolume(), 0.5);

    app.SetMute(false);
    EXPECT_EQ(linux_sound_get_master_volume(), 0.6f);
    EXPECT_EQ(md_volume, 45);

    // An effect's gain is 255 x the effect volume.
    app.PlaySample(0);
    const std::vector<float> out = RenderMixerBlock();
    // 0.6 * 255 truncates to 153.
    const int gain = static_cast<int>(0.6f * 255.0f);
    EXPECT_EQ(out[2 * 7], MixedSample(gain * manager.GetSound(0)->samples[7]));
}

TEST_F(SoundFacadeTest, MasterVolumeIsTheEffectVolume) {
    app.SetMasterVolume(0.3);
    EXPECT_EQ(app.GetSfxVolume(), 0.3);
    EXPECT_EQ(app.GetMasterVolume(), 0.3);
    EXPECT_EQ(linux_sound_get_master_volume(), 0.3f);
}

}  // namespace
}  // namespace Vela
