// The software effects mixer: sound records, the voice pool, the render callback and the
// main-thread housekeeping. Integer mixing with 8-bit gains into a 32-bit stereo buffer.
#include "audio/LinuxSound.h"

#include <sys/time.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <mutex>

#include "audio/AudioOutput.h"

namespace Vela {

namespace {

// 32769 / 2^38: a full-scale sample at gain 255 becomes about 0.996.
constexpr float SAMPLE_SCALE = std::bit_cast<float>(0x34000100u);
// Positional volume is full (0.75) only at distance zero and falls to nothing at 50000 units; see
// UpdateSoundVolume.
constexpr float POSITIONAL_MIN_DISTANCE = 0.0f;
constexpr float POSITIONAL_MAX_DISTANCE = 50000.0f;
constexpr float POSITIONAL_FULL_VOLUME = 0.75f;

// The voice pool; a handle is the bitwise complement of a voice's index, so index 0 is handle −1,
// index 3 is handle −4, and no voice has handle 0.
MixerVoice gVoices[LINUX_SOUND_VOICE_COUNT];
// Set from the main thread and read by the mixer on the audio thread, hence atomic.
std::atomic<float> gMasterVolume{1.0f};
int32_t gMixBuffer[LINUX_SOUND_BLOCK_FRAMES * 2];  // audio thread only
std::atomic<bool> gInitialized{false};
// Milliseconds at initialisation; lastPlayTime stamps are measured from it.
int gStartTime = 0;

// The record lists are touched by the loading thread and the main thread.
std::mutex gSoundListMutex;
// Both lists are singly linked through next and guarded by gSoundListMutex: records handed out by
// linux_sound_load, unloaded ones marked freed among them, and records ready for reuse.
SoundData* gSoundsInUse = nullptr;
SoundData* gFreeSounds = nullptr;

struct Vector3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};
Vector3 gEarPosition;
Vector3 gEarSide;

MixerVoice* VoiceFor(int handle) {
    // Handle 0 and positive handles give negative indexes and are refused, e.g. handle 5 gives
    // index −6; handles −1 down to −LINUX_SOUND_VOICE_COUNT map to indexes from 0 up.
    const int index = ~handle;
    if (handle == 0 || index < 0 || index >= LINUX_SOUND_VOICE_COUNT)
        return nullptr;
    return &gVoices[index];
}

int HandleFor(const MixerVoice* voice) {
    return ~static_cast<int>(voice - gVoices);
}

SoundData* GetFreeSoundData() {
    // The caller holds gSoundListMutex. Only when the free list is empty is the in-use list swept,
    // unlinking each record marked freed onto the free list.
    if (gFreeSounds == nullptr) {
        SoundData** link = &gSoundsInUse;
        while (*link != nullptr) {
            SoundData* record = *link;
            if (record->freed) {
                *link = record->next;
                record->next = gFreeSounds;
                gFreeSounds = record;
            } else {
                link = &record->next;
            }
        }
    }
    SoundData* record = gFreeSounds;
    if (record != nullptr)
        gFreeSounds = record->next;
    else
        record = new SoundData;
    *record = SoundData{};
    record->next = gSoundsInUse;
    gSoundsInUse = record;
    return record;
}

MixerVoice* GetFreeVoice() {
    // The first free voice is taken; its state stays FREE until linux_sound_play publishes it, so
    // the mixer skips it meanwhile. Null when every voice is busy.
    for (MixerVoice& voice : gVoices) {
        if (voice.state.load(std::memory_order_acquire) == SOUND_STATE_FREE) {
            voice.tag = LINUX_SOUND_VOICE_TAG;
            return &voice;
        }
    }
    return nullptr;
}

// Returns the voice to its zero start; only from STOPPED, which the mixer no longer reads.
void ClearVoice(MixerVoice& voice) {
    voice.tag = 0;
    voice.sound = nullptr;
    voice.volume.store(0.0f, std::memory_order_relaxed);
    voice.pan.store(0.0f, std::memory_order_relaxed);
    voice.rate = 0;
    voice.looping.store(0, std::memory_order_relaxed);
    voice.position.store(0, std::memory_order_relaxed);
    voice.loopsDone.store(0, std::memory_order_relaxed);
    voice.doneCallback = nullptr;
    voice.doneData = 0;
    voice.tickCallback = nullptr;
    voice.tickData = 0;
    voice.positional = 0;
    voice.x = voice.y = voice.z = 0.0f;
    // FREE is stored last with release ordering, so a thread that sees FREE also sees the cleared
    // fields.
    voice.state.store(SOUND_STATE_FREE, std::memory_order_release);
}

// Moves the state word from `from` to `to`; false if it held something else.
bool ChangeState(MixerVoice& voice, int from, int to) {
    // from is a copy, so the value found on failure is discarded; callers learn only whether the
    // move happened.
    return voice.state.compare_exchange_strong(from, to, std::memory_order_acq_rel);
}

int GainOf(float level) {
    // Out-of-range levels are clamped and the product truncated, e.g. 0.5 gives 127 and 1.0 gives
    // 255.
    level = std::clamp(level, 0.0f, 1.0f);
    return static_cast<int>(level * 255.0f);
}

void AddFrames(const SoundData& sound, unsigned position, unsigned count, int step, int32_t* out,
               int left, int right) {
    // position counts frames; a mono sample goes to both sides, and step repeats each source
    // frame, so a step of 2 writes twice as many output frames.
    const int16_t* source = sound.samples + static_cast<size_t>(position) * sound.channels;
    for (unsigned i = 0; i < count; ++i) {
        const int32_t l = sound.channels == 2 ? source[2 * i] : source[i];
        const int32_t r = sound.channels == 2 ? source[2 * i + 1] : source[i];
        for (int repeat = 0; repeat < step; ++repeat) {
            out[0] += left * l;
            out[1] += right * r;
            out += 2;
        }
    }
}

// Mixes one playing voice into the mix buffer and advances it; a voice that reaches the
// end of its sound (and is not looping) is set to STOPPING.
void MixVoice(MixerVoice& voice) {
    const float level = voice.volume.load(std::memory_order_relaxed) *
                        gMasterVolume.load(std::memory_order_relaxed);
    const float pan = voice.pan.load(std::memory_order_relaxed);
    // Pan lowers only the far side: with level 0.75 and pan −0.3, left is GainOf(0.75) = 191 and
    // right GainOf(0.45) = 114; pan +0.3 swaps them.
    const int left = GainOf(pan < 0.0f ? level : level - std::max(pan, 0.0f));
    const int right = GainOf(pan > 0.0f ? level : level + std::min(pan, 0.0f));
    const SoundData& sound = *voice.sound;
    // Sounds at 22050 Hz are stretched to the 44100 Hz output by writing each frame twice;
    // linux_sound_play admits only these two rates.
    const int step = voice.rate == 22050 ? 2 : 1;
    // An inaudible voice still runs through the loop below, so its position and its end keep time
    // with audible ones.
    const bool audible = (left != 0 || right != 0) && sound.samples != nullptr &&
                         (sound.channels == 1 || sound.channels == 2);
    const bool looping = voice.looping.load(std::memory_order_relaxed) != 0;

    // The clamp covers a position set past the end through linux_sound_set_location_in_bytes.
    unsigned position = std::min(voice.position.load(std::memory_order_relaxed), sound.frameCount);
    int outFrame = 0;
    while (outFrame < LINUX_SOUND_BLOCK_FRAMES) {
        if (position >= sound.frameCount) {
            // An empty looping sound would wrap forever without progress, so it ends like a
            // non-looping one.
            if (!looping || sound.frameCount == 0)
                break;
            position = 0;
            voice.loopsDone.fetch_add(1, std::memory_order_relaxed);
        }
        // Room is counted in source frames: with step 2 and 512 output frames left, at most 256
        // are taken.
        const unsigned room = static_cast<unsigned>((LINUX_SOUND_BLOCK_FRAMES - outFrame) / step);
        const unsigned count = std::min(sound.frameCount - position, room);
        if (count == 0)
            break;
        if (audible)
            AddFrames(sound, position, count, step, gMixBuffer + 2 * outFrame, left, right);
        outFrame += static_cast<int>(count) * step;
        position += count;
    }
    voice.position.store(position, std::memory_order_relaxed);
    // The compare-and-swap leaves a voice that the main thread paused or stopped during this block
    // as it is.
    if (position >= sound.frameCount && !looping)
        ChangeState(voice, SOUND_STATE_PLAYING, SOUND_STATE_STOPPING);
}

void Mix() {
    // The buffer is cleared each block because voices are only added into it.
    std::fill(std::begin(gMixBuffer), std::end(gMixBuffer), 0);
    for (MixerVoice& voice : gVoices) {
        const int state = voice.state.load(std::memory_order_acquire);
        // A STOPPING voice gets one more block with no output and becomes STOPPED; from then on
        // the mixer no longer reads it and linux_sound_check may clear it.
        if (state == SOUND_STATE_PLAYING)
            MixVoice(voice);
        else if (state == SOUND_STATE_STOPPING)
            ChangeState(voice, SOUND_STATE_STOPPING, SOUND_STATE_STOPPED);
    }
}

float NormalizeVector(Vector3& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A zero vector stays zero, giving pan 0 when the sound sits at the ear.
    if (length != 0.0f) {
        v.x /= length;
        v.y /= length;
        v.z /= length;
    }
    return length;
}

void UpdateSoundVolume(MixerVoice& voice) {
    Vector3 d{voice.x - gEarPosition.x, voice.y - gEarPosition.y, voice.z - gEarPosition.z};
    const float length = NormalizeVector(d);
    // Pan is the dot product of the unit direction to the sound with the ear's side axis.
    voice.pan.store(d.x * gEarSide.x + d.y * gEarSide.y + d.z * gEarSide.z,
                    std::memory_order_relaxed);
    float volume = 0.0f;
    if (length <= POSITIONAL_MIN_DISTANCE) {
        volume = POSITIONAL_FULL_VOLUME;
    } else if (length < POSITIONAL_MAX_DISTANCE) {
        const float t = 1.0f - (length - POSITIONAL_MIN_DISTANCE) /
                                   (POSITIONAL_MAX_DISTANCE - POSITIONAL_MIN_DISTANCE);
        // Quartic falloff: at distance 25000, t is 0.5 and volume 0.75 × 0.0625 = 0.046875; at
        // 50000 or more it stays 0.
        volume = POSITIONAL_FULL_VOLUME * t * t * t * t;
    }
    voice.volume.store(volume, std::memory_order_relaxed);
}

bool InUse(const MixerVoice& voice) {
    return voice.state.load(std::memory_order_acquire) != SOUND_STATE_FREE;
}

}  // namespace

int ReadTickMilliseconds() {
    timeval now{};
    gettimeofday(&now, nullptr);
    const long long ms = static_cast<long long>(now.tv_sec) * 1000 + now.tv_usec / 1000;
    // Milliseconds since the epoch, truncated to the low 32 bits.
    return static_cast<int>(static_cast<unsigned>(ms));
}

int linux_sound_initialize() {
    bool expected = false;
    // Only the first call starts anything; every call returns 1.
    if (!gInitialized.compare_exchange_strong(expected, true))
        return 1;
    gStartTime = ReadTickMilliseconds();
    // The device is opened on its own thread, so initialisation does not wait for it.
    OpenAudioOutputSoon();
    return 1;
}

SoundData* linux_sound_load(const char* path, const int16_t* samples, int byteSize, int bits,
                            int channels, int rate) {
    // Only 16-bit data with at least one channel is accepted; the rate is checked later, by
    // linux_sound_play.
    if (!gInitialized.load() || bits != 16 || channels < 1 || byteSize < 0)
        return nullptr;
    std::lock_guard<std::mutex> lock(gSoundListMutex);
    SoundData* sound = GetFreeSoundData();
    sound->name = path != nullptr ? path : "";
    // The record keeps the caller's pointer, so the samples must outlive it.
    sound->samples = samples;
    sound->bits = bits;
    sound->channels = channels;
    sound->rate = rate;
    // Frames, not bytes: 1000 bytes of 16-bit stereo give 1000 / (16 × 2 / 8) = 250 frames.
    sound->frameCount = static_cast<unsigned>(byteSize / (bits * channels / 8));
    sound->activeCount = 0;
    return sound;
}

void linux_sound_unload(SoundData* sound) {
    if (sound == nullptr)
        return;
    // Voices still using the sound are stopped first; the record is then only marked freed, and a
    // later load reuses it.
    for (MixerVoice& voice : gVoices) {
        const int state = voice.state.load(std::memory_order_acquire);
        if (voice.sound == sound && (state == SOUND_STATE_PLAYING || state == SOUND_STATE_PAUSED))
            linux_sound_stop(HandleFor(&voice));
    }
    std::lock_guard<std::mutex> lock(gSoundListMutex);
    sound->freed = 1;
}

int linux_sound_play(SoundData* sound, float volume, int /*rate*/, float pan, int looping,
                     int startPaused, SoundCallback doneCallback, int doneData,
                     SoundCallback tickCallback, int tickData, int positional) {
    // The rate argument is ignored; the voice plays at the sound's own rate. A result of 0 means
    // no voice was started, and no real handle equals it.
    if (sound == nullptr || (sound->rate != 22050 && sound->rate != 44100))
        return 0;
    MixerVoice* voice = GetFreeVoice();
    if (voice == nullptr)
        return 0;
    voice->sound = sound;
    voice->volume.store(volume, std::memory_order_relaxed);
    voice->pan.store(pan, std::memory_order_relaxed);
    voice->rate = sound->rate;
    voice->looping.store(looping, std::memory_order_relaxed);
    voice->position.store(0, std::memory_order_relaxed);
    voice->loopsDone.store(0, std::memory_order_relaxed);
    voice->doneCallback = doneCallback;
    voice->doneData = doneData;
    voice->tickCallback = tickCallback;
    voice->tickData = tickData;
    voice->positional = positional;
    // The state is written last: the mixer sees the voice only once it is complete.
    voice->state.store(startPaused ? SOUND_STATE_PAUSED : SOUND_STATE_PLAYING,
                       std::memory_order_release);
    // Balanced by the decrement in linux_sound_check when the voice finishes.
    sound->activeCount += 1;
    sound->lastPlayTime = ReadTickMilliseconds() - gStartTime;
    return HandleFor(voice);
}

void linux_sound_stop(int handle) {
    MixerVoice* voice = VoiceFor(handle);
    if (voice == nullptr)
        return;
    // Any non-free state, paused included, is moved to STOPPING; the loop retries when the mixer
    // changes the state between the load and the swap.
    int state = voice->state.load(std::memory_order_acquire);
    // A free voice has nothing to stop; stopping it would hand the mixer an empty slot.
    while (state != SOUND_STATE_FREE &&
           !voice->state.compare_exchange_weak(state, SOUND_STATE_STOPPING,
                                               std::memory_order_acq_rel)) {
    }
}

void linux_sound_stop_if_needed(int handle) {
    const int state = linux_sound_get_state(handle);
    if (state == SOUND_STATE_PLAYING || state == SOUND_STATE_PAUSED)
        linux_sound_stop(handle);
}

void linux_sound_stop_all_if_needed() {
    // Every pool index is tried; linux_sound_stop_if_needed skips voices that are neither playing
    // nor paused.
    for (const MixerVoice& voice : gVoices) linux_sound_stop_if_needed(HandleFor(&voice));
}

void linux_sound_pause(int handle) {
    if (MixerVoice* voice = VoiceFor(handle))
        ChangeState(*voice, SOUND_STATE_PLAYING, SOUND_STATE_PAUSED);
}

void linux_sound_resume(int handle) {
    // Only a paused voice resumes: a stopping, stopped or free one must not be revived.
    if (MixerVoice* voice = VoiceFor(handle))
        ChangeState(*voice, SOUND_STATE_PAUSED, SOUND_STATE_PLAYING);
}

bool linux_sound_is_paused(int handle) {
    return linux_sound_get_state(handle) == SOUND_STATE_PAUSED;
}

bool linux_sound_is_playing(int handle) {
    return linux_sound_get_state(handle) == SOUND_STATE_PLAYING;
}

int linux_sound_get_state(int handle) {
    const MixerVoice* voice = VoiceFor(handle);
    // An invalid handle reads as FREE.
    return voice ? voice->state.load(std::memory_order_acquire) : SOUND_STATE_FREE;
}

void linux_sound_set_volume(int handle, float volume) {
    MixerVoice* voice = VoiceFor(handle);
    // Stored at half the given level, e.g. 1.0 is kept as 0.5.
    if (voice != nullptr && InUse(*voice))
        voice->volume.store(volume * 0.5f, std::memory_order_relaxed);
}

void linux_sound_set_pan(int handle, float pan) {
    MixerVoice* voice = VoiceFor(handle);
    if (voice != nullptr && InUse(*voice))
        voice->pan.store(pan, std::memory_order_relaxed);
}

void linux_sound_set_looping(int handle, int looping) {
    if (MixerVoice* voice = VoiceFor(handle))
        voice->looping.store(looping, std::memory_order_relaxed);
}

void linux_sound_set_callback(int handle, SoundCallback callback) {
    MixerVoice* voice = VoiceFor(handle);
    if (voice == nullptr)
        return;
    voice->doneCallback = callback;
    if (callback == nullptr)
        voice->doneData = 0;
}

void linux_sound_set_master_volume(float volume) {
    gMasterVolume.store(volume, std::memory_order_relaxed);
}

float linux_sound_get_master_volume() {
    return gMasterVolume.load(std::memory_order_relaxed);
}

unsigned linux_sound_get_current_offset(int handle) {
    const MixerVoice* voice = VoiceFor(handle);
    if (voice == nullptr || voice->sound == nullptr)
        return 0;
    const SoundData& sound = *voice->sound;
    const unsigned frameBytes = static_cast<unsigned>(sound.channels * sound.bits / 8);
    // Bytes from the sound's start: 100 frames of 16-bit stereo give 400.
    return voice->position.load(std::memory_order_relaxed) * frameBytes;
}

uint64_t linux_sound_get_total_bytes_played(int handle) {
    const MixerVoice* voice = VoiceFor(handle);
    if (voice == nullptr || voice->sound == nullptr)
        return 0;
    // Completed loops count whole sounds: 2 loops of 300 frames plus position 50 give 650 frames,
    // 2600 bytes in stereo.
    const uint64_t frames =
        static_cast<uint64_t>(voice->loopsDone.load(std::memory_order_relaxed)) *
            voice->sound->frameCount +
        voice->position.load(std::memory_order_relaxed);
    return frames * static_cast<uint64_t>(voice->sound->channels) * 2;
}

void linux_sound_set_location_in_bytes(int handle, unsigned bytes) {
    MixerVoice* voice = VoiceFor(handle);
    if (voice == nullptr || voice->sound == nullptr)
        return;
    // Bytes are rounded down to whole frames, e.g. 401 bytes of stereo give frame 100.
    voice->position.store(bytes / static_cast<unsigned>(voice->sound->channels * 2),
                          std::memory_order_relaxed);
}

const int16_t* linux_sound_get_buffer(int handle) {
    const MixerVoice* voice = VoiceFor(handle);
    return voice != nullptr && voice->sound != nullptr ? voice->sound->samples : nullptr;
}

// The frame count; null gives 0.
unsigned linux_get_numsamps(const SoundData* sound) {
    return sound ? sound->frameCount : 0;
}

// Main-thread housekeeping: runs the tick callbacks of playing voices and retires voices the mixer
// has marked STOPPED.
void linux_sound_check() {
    for (MixerVoice& voice : gVoices) {
        const int state = voice.state.load(std::memory_order_acquire);
        if (state == SOUND_STATE_PLAYING && voice.tickCallback != nullptr) {
            voice.tickCallback(voice.tickData);
        } else if (state == SOUND_STATE_STOPPED) {
            SoundData* sound = voice.sound;
            sound->lastPlayTime = ReadTickMilliseconds() - gStartTime;
            // The done callback runs before ClearVoice, while the voice still holds its sound and
            // data.
            if (voice.doneCallback != nullptr)
                voice.doneCallback(voice.doneData);
            sound->activeCount -= 1;
            ClearVoice(voice);
        }
    }
}

void linux_set_ear_position(float x, float y, float z, float ax, float ay, float az, float bx,
                            float by, float bz) {
    gEarPosition = {x, y, z};
    // The side axis is the cross product a × b of the two given vectors.
    gEarSide = {ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx};
}

void linux_set_sound_position(int handle, float x, float y, float z) {
    MixerVoice* voice = VoiceFor(handle);
    if (voice == nullptr)
        return;
    voice->x = x;
    voice->y = y;
    voice->z = z;
    // Volume and pan are recomputed at once, whether or not the voice was played as positional.
    UpdateSoundVolume(*voice);
}

void linux_update_all_sound_volumes() {
    for (MixerVoice& voice : gVoices) {
        if (!InUse(voice))
            continue;
        // Positional voices get distance-based volume and pan; every other voice in use gets the
        // fixed 0.75.
        if (voice.positional)
            UpdateSoundVolume(voice);
        else
            voice.volume.store(POSITIONAL_FULL_VOLUME, std::memory_order_relaxed);
    }
}

int linux_sound_callback(float* out) {
    Mix();
    // Every interleaved float of the block is overwritten, so out needs no clearing beforehand.
    for (int i = 0; i < LINUX_SOUND_BLOCK_FRAMES * 2; ++i)
        out[i] = static_cast<float>(gMixBuffer[i]) * SAMPLE_SCALE;
    return 0;
}

}  // namespace Vela
