// The SDL audio output end to end: the application's sound and music written by SDL's disk
// driver, the block FIFO for other request sizes, and a missing device.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audio/AudioOutput.h"
#include "audio/LinuxSound.h"
#include "audio/MusicInterface.h"
#include "audio/SoftSoundManager.h"
#include "base/FileSystem.h"
#include "framework/app/VelaApp.h"
#include "platform/LinuxAudioOutput.h"

namespace Vela {
namespace {

namespace fs = std::filesystem;

float MixedSample(int32_t mixValue) {
    return static_cast<float>(mixValue) * std::bit_cast<float>(0x34000100u);
}

// Sets an environment variable for the scope of one test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name(name) {
        if (const char* old = std::getenv(name))
            previous = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    const char* name;
    std::optional<std::string> previous;
};

void UseAudioFixtures() {
    setenv("SALTREACH_DATA_DIR", SALTREACH_TEST_DIR "audio/data/", 1);
    setenv("XDG_DATA_HOME", ::testing::TempDir().c_str(), 1);
    LinuxInitializeStaticFilesystemData();
}

std::vector<float> ReadFloats(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> floats(bytes.size() / sizeof(float));
    std::memcpy(floats.data(), bytes.data(), floats.size() * sizeof(float));
    return floats;
}

// Waits (at the device's real-time pace) until the file holds at least `bytes` bytes.
bool WaitForFile(const fs::path& path, uintmax_t bytes) {
    for (int i = 0; i < 400; ++i) {
        std::error_code error;
        if (fs::file_size(path, error) >= bytes && !error)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// First frame at which `pattern` (left channel values) starts in `samples`, or -1.
long FindLeftChannel(const std::vector<float>& samples, const std::vector<float>& pattern) {
    const size_t frames = samples.size() / 2;
    for (size_t start = 0; start + pattern.size() <= frames; ++start) {
        size_t i = 0;
        while (i < pattern.size() && samples[2 * (start + i)] == pattern[i]) ++i;
        if (i == pattern.size())
            return static_cast<long>(start);
    }
    return -1;
}

TEST(AudioOutput, DiskDriverRecordsTheApplicationsSoundAndMusic) {
    const fs::path output = fs::path(::testing::TempDir()) / "saltreach-audio.raw";
    fs::remove(output);
    const ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    const ScopedEnv file("SDL_DISKAUDIOFILE", output.string());
    UseAudioFixtures();
    CloseAudioOutput();  // a device another test of this process opened

    SoftSoundManager manager;  // starts the mixer and opens the device
    ASSERT_TRUE(OpenAudioOutput());
    ASSERT_TRUE(manager.LoadSound(0, "sounds/tone44100.ogg"));
    VelaApp app;
    app.soundManager = &manager;
    app.musicInterface = new MusicInterface;
    app.SetSfxVolume(1.0);
    app.PlaySample(0);
    ASSERT_TRUE(WaitForFile(output, 40 * 4096));

    // The effect's own samples appear in the recording, exactly as the mixer made them.
    const std::vector<float> effectPart = ReadFloats(output);
    const SoundData* sound = manager.GetSound(0);
    std::vector<float> expected;
    for (int i = 1000; i < 1200; ++i) expected.push_back(MixedSample(255 * sound->samples[i]));
    EXPECT_GE(FindLeftChannel(effectPart, expected), 1000);

    app.musicInterface->LoadMusic(0, "music/test.mod");
    app.SetMusicVolume(1.0);
    app.musicInterface->PlayMusic(0, 0);
    const uintmax_t before = effectPart.size() * sizeof(float);
    ASSERT_TRUE(WaitForFile(output, before + 40 * 4096));
    app.musicInterface->StopAllMusic();
    CloseAudioOutput();
    app.soundManager = nullptr;

    const std::vector<float> all = ReadFloats(output);
    float musicPeak = 0.0f;
    for (size_t i = before / sizeof(float) + 8192; i < all.size(); ++i)
        musicPeak = std::max(musicPeak, std::fabs(all[i]));
    EXPECT_GT(musicPeak, 0.05f);
    fs::remove(output);
}

TEST(AudioOutput, FifoServesAnyRequestSizeFromWholeBlocks) {
    CloseAudioOutput();
    const AudioOutputDevice noDevice{};
    InstallAudioOutputDevice(&noDevice);  // the test pulls the blocks itself
    UseAudioFixtures();
    linux_sound_initialize();
    linux_sound_set_master_volume(1.0f);
    static std::vector<int16_t> ramp(2048);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<int16_t>(i);
    SoundData* sound = linux_sound_load("ramp", ramp.data(), 4096, 16, 1, 44100);
    ASSERT_NE(linux_sound_play(sound, 1.0f, 44100, 0.0f, 0, 0, nullptr, 0, nullptr, 0, 0), 0);

    std::vector<float> pulled;
    for (int frames : {300, 700, 37, 1011}) {
        std::vector<float> piece(static_cast<size_t>(frames) * 2);
        LinuxAudioOutputFill(piece.data(), static_cast<int>(piece.size()));
        pulled.insert(pulled.end(), piece.begin(), piece.end());
    }
    ASSERT_EQ(pulled.size(), 2048u * 2);
    for (size_t f = 0; f < 2048; ++f) {
        ASSERT_EQ(pulled[2 * f], MixedSample(255 * static_cast<int>(f))) << f;
        ASSERT_EQ(pulled[2 * f + 1], MixedSample(255 * static_cast<int>(f))) << f;
    }
    InstallAudioOutputDevice(LinuxAudioOutputDevice());
}

// Start-up goes on while the device opens: OpenAudioOutputSoon returns with the open still
// under way, and the open's result is the one every later call gets.
TEST(AudioOutput, TheDeviceOpensOnAThreadOfItsOwn) {
    CloseAudioOutput();
    static std::promise<void> released;
    static std::atomic<int> opens{0};
    released = std::promise<void>();
    opens = 0;
    static std::shared_future<void> gate;
    gate = released.get_future().share();
    static const AudioOutputDevice slowDevice{[] {
                                                  gate.wait();
                                                  ++opens;
                                                  return true;
                                              },
                                              [] {}};
    InstallAudioOutputDevice(&slowDevice);
    OpenAudioOutputSoon();
    OpenAudioOutputSoon();  // one open only
    EXPECT_EQ(opens, 0) << "returned before the device opened";
    released.set_value();
    FinishOpeningAudioOutput();
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(OpenAudioOutput());
    EXPECT_EQ(opens, 1);
    CloseAudioOutput();
    InstallAudioOutputDevice(LinuxAudioOutputDevice());
}

TEST(AudioOutput, MissingDeviceWritesOneLineAndStaysSilent) {
    CloseAudioOutput();
    InstallAudioOutputDevice(LinuxAudioOutputDevice());
    const ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(OpenAudioOutput());
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(message.rfind("No sound: ", 0), 0u) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);
    // Later opens give the same answer without another message.
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(OpenAudioOutput());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    CloseAudioOutput();
}

}  // namespace
}  // namespace Vela
