// The seam between the sound code and the device that plays it. The platform layer installs
// its device at start-up; without one (the tests) nothing is opened and blocks are rendered
// by calling RenderAudioBlock directly.
#pragma once

namespace Vela {

constexpr int AUDIO_OUTPUT_RATE = 44100;
constexpr int AUDIO_OUTPUT_CHANNELS = 2;

struct AudioOutputDevice {
    // Starts pulling blocks through RenderAudioBlock; false (after one line on standard
    // error) when there is no device, and the game runs silent.
    bool (*open)() = nullptr;
    void (*close)() = nullptr;
    // Called on OpenAudioOutputSoon's thread as it ends: what the device's library keeps for
    // that thread goes with it. May be null.
    void (*threadEnds)() = nullptr;
};

// Installs the device that OpenAudioOutput opens; the pointer must stay valid.
void InstallAudioOutputDevice(const AudioOutputDevice* device);
// Opens the installed device once; later calls return the first result. False without one.
bool OpenAudioOutput();
// OpenAudioOutput on a thread of its own, once: finding and opening a device can take a
// tenth of a second (the sound servers and drivers are tried in turn), which start-up need
// not wait for. Nothing plays until the device pulls its first block anyway.
void OpenAudioOutputSoon();
// Waits for an open that OpenAudioOutputSoon started; before the audio system goes.
void FinishOpeningAudioOutput();
// Closes the device if it is open (after an open under way); a later OpenAudioOutputSoon
// opens it again.
void CloseAudioOutput();

// One block of the game's sound (audio thread): the effects mix of 512 stereo frames
// (LINUX_SOUND_BLOCK_FRAMES) with the music added, as interleaved floats.
void RenderAudioBlock(float* out);

}  // namespace Vela
