// The music player: md_volume from volumes and fades, slots, pause and resume, and the
// module rendered through the audio output's block callback.
#include <gtest/gtest.h>
#include <mikmod.h>

#include <algorithm>
#include <cmath>

#include "AudioTestSupport.h"
#include "audio/LinuxSound.h"
#include "audio/MusicInterface.h"
#include "framework/app/VelaApp.h"

namespace Vela {
namespace {

// The slot that SetUp loads test.mod into.
constexpr int SLOT = 0;

class MusicInterfaceTest : public ::testing::Test {
protected:
    // Paths are relative to the resource folder; the slot's fileName becomes AudioFixtureDir()
    // plus the path.
    void SetUp() override {
        linux_sound_initialize();
        FreeAllVoices();
        music.LoadMusic(SLOT, "music/test.mod");
    }

    // Blocks of effects plus music, concatenated.
    static std::vector<float> Render(int blocks) {
        // Each block adds 1024 interleaved floats, left then right.
        std::vector<float> all;
        for (int i = 0; i < blocks; ++i) {
            const std::vector<float> block = RenderOutputBlock();
            all.insert(all.end(), block.begin(), block.end());
        }
        return all;
    }

    static float Peak(const std::vector<float>& samples) {
        float peak = 0.0f;
        for (float s : samples) peak = std::max(peak, std::fabs(s));
        return peak;
    }

    // Rising zero crossings of the left channel.
    static int Crossings(const std::vector<float>& samples) {
        int crossings = 0;
        // Starts at 2 so samples[i − 2] is the previous left sample, and steps by 2 to stay on the
        // left channel.
        for (size_t i = 2; i < samples.size(); i += 2)
            crossings += samples[i - 2] < 0.0f && samples[i] >= 0.0f;
        return crossings;
    }

    MusicInterface music;
};

TEST_F(MusicInterfaceTest, VolumeIsWrittenToMdVolumeRounded) {
    struct Case {
        double volume;
        int mdVolume;
    };
    // md_volume scales the volume by 90: 0.34 gives 30.6 → 31, 1.0 gives 90, and 0.25 gives 22.5 →
    // 22; 0.85 × 0.4 lands on the same 31.
    const Case cases[] = {{0.34, 31}, {1.0, 90}, {0.0, 0}, {0.25, 22}, {0.85 * 0.4, 31}};
    for (const Case& c : cases) {
        music.SetVolume(c.volume);
        EXPECT_EQ(md_volume, c.mdVolume) << c.volume;
        // The master volume reads back exactly as set.
        EXPECT_EQ(music.GetMasterVolume(), c.volume);
    }
}

TEST_F(MusicInterfaceTest, FadeOutReachesZeroAfter250UpdatesAndStays) {
    music.SetVolume(1.0);
    music.PlayMusic(SLOT, 0);
    ASSERT_TRUE(music.IsPlaying(SLOT));
    // A step of 0.004 per update brings 1.0 to zero in 250 updates, halfway at 125 (45 of 90); at
    // zero the step is cleared, stopOnFade stays set and the song still counts as playing.
    music.FadeOut(SLOT, true, 0.004);
    int previous = md_volume;
    for (int update = 1; update <= 250; ++update) {
        music.Update();
        EXPECT_LE(md_volume, previous) << update;
        previous = md_volume;
        if (update == 125) {
            EXPECT_EQ(md_volume, 45);
        }
    }
    EXPECT_EQ(md_volume, 0);
    for (int update = 0; update < 50; ++update) music.Update();
    EXPECT_EQ(md_volume, 0);
    EXPECT_EQ(music.GetMusicInfo(SLOT)->volume, 0.0);
    EXPECT_EQ(music.GetMusicInfo(SLOT)->volumeAdd, 0.0);
    EXPECT_TRUE(music.GetMusicInfo(SLOT)->stopOnFade);
    EXPECT_TRUE(music.IsPlaying(SLOT));
}

// Master 0.5 and song 0.5 give 0.25 × 90 = 22.5 → 22; one 0.3 step makes the song 0.8 (36), and
// the next would pass 1.0, so it stops at 1.0 (45) and the step is cleared.
TEST_F(MusicInterfaceTest, FadeInAboveFullVolumeStopsAtTheMasterVolume) {
    music.SetVolume(0.5);
    music.PlayMusic(SLOT, 0);
    music.SetSongVolume(SLOT, 0.5);
    EXPECT_EQ(md_volume, 22);
    music.FadeIn(SLOT, 0, 0.3);
    music.Update();
    EXPECT_EQ(md_volume, 36);  // 0.5 x 0.8 x 90
    music.Update();
    EXPECT_EQ(md_volume, 45);
    EXPECT_EQ(music.GetMusicInfo(SLOT)->volumeAdd, 0.0);
}

// Fading in another slot switches the song, stops slot 0, and resets md_volume to the full master
// level 0.5 × 90 = 45 at once.
TEST_F(MusicInterfaceTest, NewSongIsHeardAtFullVolumeAfterAFinishedFade) {
    music.SetVolume(0.5);
    music.PlayMusic(SLOT, 0);
    music.FadeOut(SLOT, false, 0.004);
    for (int update = 0; update < 260; ++update) music.Update();
    EXPECT_EQ(md_volume, 0);
    music.LoadMusic(1, "music/test.mod");
    music.FadeIn(1, 1, 0.002);
    EXPECT_TRUE(music.IsPlaying(1));
    EXPECT_FALSE(music.IsPlaying(SLOT));
    EXPECT_EQ(md_volume, 45);
}

// An unloaded slot stops whatever was playing, and nothing is heard afterwards.
TEST_F(MusicInterfaceTest, PlayingAnUnknownSlotStopsTheMusic) {
    music.PlayMusic(SLOT, 0);
    ASSERT_TRUE(music.IsPlaying(SLOT));
    music.PlayMusic(7, 0);
    EXPECT_FALSE(music.IsPlaying(SLOT));
    EXPECT_FALSE(music.IsPlaying(7));
    EXPECT_EQ(Peak(Render(4)), 0.0f);
}

TEST_F(MusicInterfaceTest, MissingModuleLeavesTheSlotSilent) {
    music.LoadMusic(3, "music/missing.it");
    music.PlayMusic(3, 0);
    EXPECT_FALSE(music.IsPlaying(3));
    EXPECT_EQ(Peak(Render(4)), 0.0f);
}

// A second load into a used slot keeps its first path; a slot never loaded gives no info.
TEST_F(MusicInterfaceTest, LoadMusicKeepsTheFirstPathOfASlot) {
    music.LoadMusic(SLOT, "music/other.it");
    EXPECT_EQ(music.GetMusicInfo(SLOT)->fileName, AudioFixtureDir() + "music/test.mod");
    EXPECT_EQ(music.GetMusicInfo(99), nullptr);
}

// Position −1 starts from the beginning like position 0, so its crossing count lies within a tenth
// of the low one.
TEST_F(MusicInterfaceTest, RenderedMusicSoundsAndChangesWithThePosition) {
    music.SetVolume(1.0);
    music.PlayMusic(SLOT, 0);
    const std::vector<float> low = Render(40);
    music.PlayMusic(SLOT, 1);
    const std::vector<float> high = Render(40);
    music.PlayMusic(SLOT, -1);
    const std::vector<float> fromStart = Render(40);

    EXPECT_GT(Peak(low), 0.05f);
    EXPECT_GT(Peak(high), 0.05f);
    // Position 1 holds the same note an octave higher.
    const double ratio = static_cast<double>(Crossings(high)) / Crossings(low);
    EXPECT_NEAR(ratio, 2.0, 0.2);
    EXPECT_NEAR(Crossings(fromStart), Crossings(low), Crossings(low) / 10);
}

// The module is parsed once and set back for every play: a song started again, after
// another part played a while, sounds sample for sample as on its first play.
TEST_F(MusicInterfaceTest, ASongStartedAgainSoundsExactlyAsOnItsFirstPlay) {
    // A second slot over the same file lets another song play in between.
    music.LoadMusic(SLOT + 1, "music/test.mod");
    music.SetVolume(1.0);
    music.PlayMusic(SLOT + 1, 1);
    const std::vector<float> firstPlay = Render(30);
    music.PlayMusic(SLOT, 0);
    const std::vector<float> fromZero = Render(30);
    // Pausing and fading slot 0 between plays must not carry over into the replays, which are
    // compared sample for sample.
    music.PauseMusic(SLOT);
    music.FadeOut(SLOT, true, 0.01);
    for (int i = 0; i < 50; ++i) music.Update();
    music.PlayMusic(SLOT + 1, 1);
    EXPECT_EQ(Render(30), firstPlay);
    music.PlayMusic(SLOT, -1);
    EXPECT_EQ(Render(30), fromZero);
    EXPECT_GT(Peak(firstPlay), 0.05f);
}

// A paused module contributes nothing, so the effect alone gives the exact sample 255 × 1000;
// resuming twice works like resuming once.
TEST_F(MusicInterfaceTest, PauseSilencesTheMusicButNotTheEffects) {
    music.SetVolume(1.0);
    music.PlayMusic(SLOT, 0);
    EXPECT_GT(Peak(Render(4)), 0.05f);
    music.PauseMusic(SLOT);
    EXPECT_EQ(Peak(Render(4)), 0.0f);

    SoundData* effect = LoadTestSound(std::vector<int16_t>(4000, 1000), 1, 44100);
    linux_sound_play(effect, 1.0f, 44100, 0.0f, 0, 0, nullptr, 0, nullptr, 0, 0);
    const std::vector<float> effectOnly = RenderOutputBlock();
    EXPECT_EQ(effectOnly[0], MixedSample(255 * 1000));

    music.ResumeMusic(SLOT);
    music.ResumeMusic(SLOT);
    EXPECT_GT(Peak(Render(4)), 0.05f);
    FreeAllVoices();
}

// Switching away from the window and back: the application pauses the music and must
// bring it back, not leave it silent.
TEST_F(MusicInterfaceTest, TheApplicationResumesTheMusicWhenActivatedAgain) {
    VelaApp app;
    app.musicInterface = &music;
    music.SetVolume(1.0);
    music.PlayMusic(SLOT, 0);
    EXPECT_GT(Peak(Render(4)), 0.05f);
    // Two rounds show that a second deactivate and activate also bring the music back.
    for (int round = 0; round < 2; ++round) {
        app.DeactivateEvent();
        EXPECT_EQ(Peak(Render(4)), 0.0f) << round;
        app.ActivateEvent();
        EXPECT_GT(Peak(Render(4)), 0.05f) << round;
    }
    app.musicInterface = nullptr;  // the test owns the player
}

TEST_F(MusicInterfaceTest, VolumeZeroSilencesTheRenderedMusic) {
    music.PlayMusic(SLOT, 0);
    music.SetVolume(0.0);
    Render(2);  // the player takes the new volume on its next tick
    EXPECT_EQ(Peak(Render(8)), 0.0f);
}

// StopAllMusic stops playback but keeps the slot's info, with its volume reset to 0.
TEST_F(MusicInterfaceTest, StopAllMusicUnloadsEverySlot) {
    music.PlayMusic(SLOT, 0);
    music.StopAllMusic();
    EXPECT_FALSE(music.IsPlaying(SLOT));
    EXPECT_EQ(music.GetMusicInfo(SLOT)->volume, 0.0);
    EXPECT_EQ(Peak(Render(4)), 0.0f);
}

}  // namespace
}  // namespace Vela
