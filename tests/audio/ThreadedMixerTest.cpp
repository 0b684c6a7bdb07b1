// Stress tests for the hand-over between the main thread and the audio thread, meant to run
// under ThreadSanitizer: one thread renders blocks while this one starts, stops, pauses and
// recycles voices, or drives the music player.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "AudioTestSupport.h"
#include "audio/AudioOutput.h"
#include "audio/LinuxSound.h"
#include "audio/MusicInterface.h"

namespace Vela {
namespace {

// Number of blocks the effects renderer must finish; the music test needs a quarter of that.
constexpr int STRESS_BLOCKS = 4000;

// Renders blocks through `render` on its own thread, as the audio output does, until it is
// destroyed; the owner keeps working while Busy() says fewer than `blocks` are done.
class RenderThread {
public:
    // `thread` is declared last, so the lambda starts only after the counters and `wanted` are
    // initialised. The destructor must set `stop` and join before these members go away.
    RenderThread(int blocks, void (*render)(float*))
        : wanted(blocks), thread([this, render] {
              float out[LINUX_SOUND_BLOCK_FRAMES * 2];
              while (!stop.load(std::memory_order_acquire)) {
                  render(out);
                  // The release here pairs with the acquire in Busy, so the count seen there never
                  // runs ahead of the finished blocks.
                  rendered.fetch_add(1, std::memory_order_release);
              }
          }) {}
    ~RenderThread() {
        stop.store(true, std::memory_order_release);
        thread.join();
    }
    // The owner stops only once both its own loop has done `minimumIterations` and the renderer
    // has reached `wanted`.
    bool Busy(int iterations, int minimumIterations) const {
        return iterations < minimumIterations || rendered.load(std::memory_order_acquire) < wanted;
    }

private:
    std::atomic<int> rendered{0};
    std::atomic<bool> stop{false};
    const int wanted;
    std::thread thread;
};

void RenderEffects(float* out) {
    linux_sound_callback(out);
}

TEST(ThreadedMixer, StartStopAndRecycleWhileRendering) {
    linux_sound_initialize();
    FreeAllVoices();
    SoundData* shortSound = LoadTestSound(std::vector<int16_t>(300, 500), 1, 22050);
    SoundData* longSound = LoadTestSound(std::vector<int16_t>(20000, -500), 2, 44100);
    // A fixed seed repeats the same sequence of commands, though how they interleave with
    // rendering still varies.
    srandom(7);
    int started = 0;
    {
        RenderThread renderer(STRESS_BLOCKS, &RenderEffects);
        std::vector<int> handles;
        for (int iteration = 0; renderer.Busy(iteration, 20000); ++iteration) {
            // Actions 0-2 start a voice with different flag pairs; actions 3-7 act on an earlier
            // handle.
            const long action = random() % 8;
            SoundData* sound = random() % 2 ? shortSound : longSound;
            if (action < 3) {
                const int h = linux_sound_play(sound, 0.5f, 44100, 0.1f, action == 2, action == 1,
                                               nullptr, 0, nullptr, 0, 0);
                // A zero handle is not recorded, so only voices that started are counted.
                if (h != 0) {
                    handles.push_back(h);
                    ++started;
                }
            } else if (!handles.empty()) {
                // The chosen handle may already be stopped or recycled, which the mixer calls must
                // tolerate.
                const int h = handles[static_cast<size_t>(random()) % handles.size()];
                switch (action) {
                    case 3:
                        linux_sound_stop_if_needed(h);
                        break;
                    case 4:
                        linux_sound_pause(h);
                        break;
                    case 5:
                        linux_sound_resume(h);
                        break;
                    case 6:
                        linux_sound_set_volume(h, 0.8f);
                        linux_sound_set_pan(h, -0.2f);
                        break;
                    default:
                        linux_sound_set_looping(h, 0);
                        break;
                }
            }
            linux_sound_set_master_volume(static_cast<float>(random() % 100) / 100.0f);
            // The result is ignored; the call is only there to race with the renderer.
            linux_sound_get_current_offset(handles.empty() ? 0 : handles.back());
            linux_sound_check();
            // Every 500 iterations everything is stopped and the handle list cleared, which keeps
            // the list short and frees voices for new starts.
            if (iteration % 500 == 499) {
                linux_sound_stop_all_if_needed();
                handles.clear();
            }
        }
    }
    FreeAllVoices();
    // Starting at least as many voices as there are slots shows that voices were reused while
    // rendering.
    EXPECT_GE(started, LINUX_SOUND_VOICE_COUNT);
    // No voice may still count as playing either sound once all are freed.
    EXPECT_EQ(shortSound->activeCount, 0);
    EXPECT_EQ(longSound->activeCount, 0);
    for (int i = 0; i < LINUX_SOUND_VOICE_COUNT; ++i)
        EXPECT_EQ(linux_sound_get_state(~i), SOUND_STATE_FREE);
}

TEST(ThreadedMixer, MusicCommandsWhileRendering) {
    linux_sound_initialize();
    MusicInterface music;
    music.LoadMusic(0, "music/test.mod");
    // The same module in both slots lets PlayMusic switch between them.
    music.LoadMusic(1, "music/test.mod");
    srandom(11);
    int commands = 0;
    {
        // This render path takes the whole output rather than effects alone, so the player is
        // mixed too.
        RenderThread renderer(STRESS_BLOCKS / 4, &RenderAudioBlock);
        while (renderer.Busy(commands, 300)) {
            switch (random() % 10) {
                case 0:
                case 1:
                    music.PlayMusic(static_cast<int>(random() % 2), static_cast<int>(random() % 2));
                    break;
                case 2:
                    music.PauseMusic(0);
                    break;
                case 3:
                case 4:
                    music.ResumeMusic(0);
                    break;
                case 5:
                    music.SetVolume(static_cast<double>(random() % 100) / 100.0);
                    break;
                case 6:
                    music.FadeOut(0, true, 0.01);
                    break;
                case 7:
                    music.StopAllMusic();
                    break;
                default:
                    music.Update();
                    break;
            }
            // Give the render thread time to mix with the player in each state.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            ++commands;
        }
    }
    // Busy already holds the loop to at least 300 commands; the real check is that no race or
    // crash happened along the way.
    EXPECT_GE(commands, 300);
}

}  // namespace
}  // namespace Vela
