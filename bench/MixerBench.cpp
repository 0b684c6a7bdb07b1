// One 512-frame audio block (11.6 ms of sound) with all 128 voices playing and the music
// module rendered on top, as the audio output's thread pulls it. The goal is under 5% of
// the block's duration, about 0.58 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <vector>

#include "audio/AudioOutput.h"
#include "audio/LinuxSound.h"
#include "audio/MusicInterface.h"
#include "base/FileSystem.h"

namespace {

using namespace Vela;

std::vector<int16_t> Tone(int frames, int channels, double step) {
    std::vector<int16_t> samples(static_cast<size_t>(frames * channels));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(20000 * std::sin(static_cast<double>(i) * step));
    return samples;
}

// Starts all 128 voices once per process, looping so that every block mixes all of them.
void StartAllVoices() {
    static std::deque<std::vector<int16_t>> store;
    if (!store.empty())
        return;
    linux_sound_initialize();
    store.push_back(Tone(22050, 1, 0.05));
    SoundData* mono = linux_sound_load("mono", store.back().data(), 22050 * 2, 16, 1, 22050);
    store.push_back(Tone(44100, 2, 0.03));
    SoundData* stereo = linux_sound_load("stereo", store.back().data(), 44100 * 4, 16, 2, 44100);
    for (int i = 0; i < LINUX_SOUND_VOICE_COUNT; ++i)
        linux_sound_play(i % 2 ? mono : stereo, 1.0f, 44100, (i % 5 - 2) * 0.2f, 1, 0, nullptr, 0,
                         nullptr, 0, 0);
}

// The game's module when it has been made, else the tests' small module.
const char* MusicPath() {
    const std::string game = std::string(SALTREACH_SOURCE_RESOURCES) + "music/game.it";
    return std::filesystem::exists(game) ? "music/game.it" : "../tests/audio/data/music/test.mod";
}

void BM_RenderBlockWith128VoicesAndMusic(benchmark::State& state) {
    setenv("SALTREACH_DATA_DIR", SALTREACH_SOURCE_RESOURCES, 1);
    LinuxInitializeStaticFilesystemData();
    StartAllVoices();
    MusicInterface music;
    music.SetVolume(0.34);
    music.LoadMusic(0, MusicPath());
    music.PlayMusic(0, 0);
    if (!music.IsPlaying(0))
        state.SkipWithError("the music module could not be loaded");

    std::vector<float> out(LINUX_SOUND_BLOCK_FRAMES * 2);
    for (auto _ : state) {
        RenderAudioBlock(out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["voices"] = LINUX_SOUND_VOICE_COUNT;
    music.StopAllMusic();
}
BENCHMARK(BM_RenderBlockWith128VoicesAndMusic)->Unit(benchmark::kMicrosecond);

void BM_RenderBlockEffectsOnly(benchmark::State& state) {
    StartAllVoices();
    std::vector<float> out(LINUX_SOUND_BLOCK_FRAMES * 2);
    for (auto _ : state) {
        linux_sound_callback(out.data());
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_RenderBlockEffectsOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
