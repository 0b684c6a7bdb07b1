// The software effects mixer: loaded sound records, the pool of 128 voices and the render
// callback that the audio output's thread calls for each 512-frame block. Voices are handed
// between the main thread and the audio thread through a per-voice atomic state word.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace Vela {

constexpr int LINUX_SOUND_VOICE_COUNT = 128;
constexpr int LINUX_SOUND_BLOCK_FRAMES = 512;
constexpr unsigned LINUX_SOUND_VOICE_TAG = 0xD00DD00Du;

// Voice states; the mixer moves a voice only from PLAYING or STOPPING onward, and only the
// main thread frees a voice, from STOPPED.
enum LinuxSoundState : int {
    SOUND_STATE_FREE = 0,
    SOUND_STATE_PLAYING = 1,
    SOUND_STATE_PAUSED = 2,
    SOUND_STATE_STOPPING = 3,
    SOUND_STATE_STOPPED = 4,
};

using SoundCallback = void (*)(int);

// One loaded sound. Records are never released; a freed one is reused by a later load.
struct SoundData {
    SoundData* next = nullptr;
    int freed = 0;
    std::string name;
    const int16_t* samples = nullptr;  // interleaved frames; owned by whoever loaded them
    unsigned frameCount = 0;
    int bits = 0;
    int channels = 0;
    int rate = 0;
    int activeCount = 0;   // main thread only
    int lastPlayTime = 0;  // main thread only
};

// One slot of the voice pool. Fields other than the atomics are written by the main thread
// only while the slot is free (before the state word publishes them) or read by it alone.
struct MixerVoice {
    unsigned tag = 0;
    SoundData* sound = nullptr;
    std::atomic<float> volume{0.0f};
    std::atomic<float> pan{0.0f};
    int rate = 0;
    std::atomic<int> looping{0};
    std::atomic<int> state{SOUND_STATE_FREE};
    std::atomic<unsigned> position{0};
    std::atomic<unsigned> loopsDone{0};
    SoundCallback doneCallback = nullptr;
    int doneData = 0;
    SoundCallback tickCallback = nullptr;
    int tickData = 0;
    int positional = 0;
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

// Starts the module and opens the audio output once; always 1.
int linux_sound_initialize();
// A record for `byteSize` bytes of 16-bit samples; null before initialisation or for
// arguments it cannot describe (bits other than 16, channels below 1, a negative size).
SoundData* linux_sound_load(const char* path, const int16_t* samples, int byteSize, int bits,
                            int channels, int rate);
void linux_sound_unload(SoundData* sound);

// Starts a voice; the handle is the complement of its pool index, 0 when none is free or
// the sound cannot be played (null, or a rate other than 22050 and 44100 Hz).
int linux_sound_play(SoundData* sound, float volume, int rate, float pan, int looping,
                     int startPaused, SoundCallback doneCallback, int doneData,
                     SoundCallback tickCallback, int tickData, int positional);

// Handle operations ignore 0 and handles that name no pool slot.
void linux_sound_stop(int handle);
void linux_sound_stop_if_needed(int handle);
void linux_sound_stop_all_if_needed();
void linux_sound_pause(int handle);
void linux_sound_resume(int handle);
bool linux_sound_is_paused(int handle);
bool linux_sound_is_playing(int handle);
void linux_sound_set_volume(int handle, float volume);
void linux_sound_set_pan(int handle, float pan);
void linux_sound_set_looping(int handle, int looping);
void linux_sound_set_callback(int handle, SoundCallback callback);
void linux_sound_set_master_volume(float volume);
float linux_sound_get_master_volume();
unsigned linux_sound_get_current_offset(int handle);
uint64_t linux_sound_get_total_bytes_played(int handle);
void linux_sound_set_location_in_bytes(int handle, unsigned bytes);
const int16_t* linux_sound_get_buffer(int handle);
unsigned linux_get_numsamps(const SoundData* sound);
// The voice's state word, SOUND_STATE_FREE for 0 and invalid handles.
int linux_sound_get_state(int handle);

// Main-thread housekeeping, once per main-loop pass: tick callbacks, recycling.
void linux_sound_check();

void linux_set_ear_position(float x, float y, float z, float ax, float ay, float az, float bx,
                            float by, float bz);
void linux_set_sound_position(int handle, float x, float y, float z);
void linux_update_all_sound_volumes();

// The render callback (audio thread): mixes every playing voice and writes exactly
// LINUX_SOUND_BLOCK_FRAMES interleaved stereo float frames to `out`. Returns 0.
int linux_sound_callback(float* out);

// Milliseconds of the wall clock, truncated to int.
int ReadTickMilliseconds();

}  // namespace Vela
