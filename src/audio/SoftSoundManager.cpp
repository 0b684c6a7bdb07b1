// Loading sounds for the software mixer: extension order, case-tolerant Ogg lookup, Ogg
// decoding, the 24000 Hz conversion, and MP3 and AU through the decoders.
#include "audio/SoftSoundManager.h"

#include <cstdio>

#include "audio/LinuxSound.h"
#include "audio/OggSound.h"
#include "audio/SoftSoundInstance.h"
#include "audio/SoundDecoding.h"
#include "base/Diagnostics.h"
#include "base/FileSystem.h"

namespace Vela {

namespace {

// Converts each channel of interleaved 24000 Hz samples to 44100 Hz; null on failure.
std::unique_ptr<int16_t[]> Convert24000Channels(const OggSound& sound, int* byteSize) {
    // Each channel is copied out to its own plane, converted alone, then interleaved again. For
    // example, 96000 stereo bytes give 96000 / (2 × 2) = 24000 frames per plane.
    const int channels = sound.channels;
    const int frames = sound.byteSize / (2 * channels);
    std::vector<std::unique_ptr<int16_t[]>> converted;
    int outFrames = 0;
    for (int c = 0; c < channels; ++c) {
        std::vector<int16_t> plane(static_cast<size_t>(frames));
        for (int f = 0; f < frames; ++f)
            plane[static_cast<size_t>(f)] = sound.samples[static_cast<size_t>(f * channels + c)];
        int outBytes = 0;
        // The converter takes and reports byte counts, so frames × 2 goes in and outBytes / 2
        // frames come out.
        std::unique_ptr<int16_t[]> out(Convert24000To44100(plane.data(), frames * 2, &outBytes));
        if (!out)
            return nullptr;
        // The converted planes may differ in length. The shortest is kept, so every interleaved
        // frame has a sample for each channel.
        outFrames = c == 0 ? outBytes / 2 : std::min(outFrames, outBytes / 2);
        converted.push_back(std::move(out));
    }
    // Mono needs no interleaving, so the converted buffer is handed on as it is.
    if (channels == 1) {
        *byteSize = outFrames * 2;
        return std::move(converted[0]);
    }
    auto interleaved = std::make_unique<int16_t[]>(static_cast<size_t>(outFrames * channels));
    for (int c = 0; c < channels; ++c) {
        const int16_t* plane = converted[static_cast<size_t>(c)].get();
        for (int f = 0; f < outFrames; ++f)
            interleaved[static_cast<size_t>(f * channels + c)] = plane[f];
    }
    *byteSize = outFrames * channels * 2;
    return interleaved;
}

}  // namespace

SoftSoundManager::SoftSoundManager() {
    linux_sound_initialize();
}

SoftSoundManager::~SoftSoundManager() {
    // Only the pointers are forgotten. The records and their samples stay with the mixer.
    for (SoundData*& sound : sounds) sound = nullptr;
}

bool SoftSoundManager::Initialized() {
    return true;
}

bool SoftSoundManager::LoadSound(unsigned int id, const std::string& path) {
    if (id >= MAX_SOUNDS)
        return false;
    if (path.find('.') == std::string::npos) {
        bool loaded = false;
        for (const char* extension : {".mp3", ".ogg", ".au"}) {
            loaded = LoadSound(id, path + extension);
            if (loaded)
                break;
        }
        return loaded;
    }
    const std::string fullPath = LinuxPrependBundleResourcePathToPath(path.c_str());
    // Every application object of the process loads its sounds, and the mixer keeps each
    // record to the end: a sound already loaded from the same file is kept, not loaded
    // again beside it.
    if (sounds[id] != nullptr && !sounds[id]->freed && sounds[id]->name == fullPath)
        return true;
    // The extension is matched as a substring, tested in the order ogg, au, mp3.
    if (path.find(".ogg") != std::string::npos)
        return LoadOgg(id, fullPath);
    if (path.find(".au") != std::string::npos) {
        int byteCount = 0;
        int16_t* samples = DecodeAu(fullPath.c_str(), &byteCount);
        return LoadDecoded(id, fullPath, samples, byteCount);
    }
    if (path.find(".mp3") != std::string::npos) {
        int byteCount = 0;
        int16_t* samples = DecodeMp3(fullPath.c_str(), &byteCount);
        return LoadDecoded(id, fullPath, samples, byteCount);
    }
    // Any other extension is reported and refused.
    _LINUX_UNIMPLEMENTED(
        "virtual bool Vela::SoftSoundManager::LoadSound(unsigned int, const std::string&)",
        "SoftSoundManager", 191);
    return false;
}

// ReadOggSound takes the file and closes it on both outcomes. Rates of 22050 and 44100 Hz are
// registered as decoded, and 24000 Hz is converted to 44100 with the channel count kept.
bool SoftSoundManager::LoadOgg(unsigned int id, const std::string& fullPath) {
    FILE* file = fiopen(fullPath.c_str(), "rb");
    if (file == nullptr)
        return false;
    OggSound ogg;
    if (!ReadOggSound(file, ogg)) {
        std::fprintf(stderr, "Could not decode Ogg Vorbis sound %s\n", fullPath.c_str());
        return false;
    }
    if (ogg.rate == 22050 || ogg.rate == 44100)
        return Register(id, fullPath, std::move(ogg.samples), ogg.byteSize, ogg.channels, ogg.rate);
    if (ogg.rate == 24000) {
        int byteSize = 0;
        std::unique_ptr<int16_t[]> converted = Convert24000Channels(ogg, &byteSize);
        if (!converted)
            return false;
        return Register(id, fullPath, std::move(converted), byteSize, ogg.channels, 44100);
    }
    std::fprintf(stderr, "not CORRECTLY handling rate of %d\n", ogg.rate);
    return Register(id, fullPath, std::move(ogg.samples), ogg.byteSize, ogg.channels, 44100);
}

// The decoders hand over mono 44100 Hz samples, so the format is fixed here. A null buffer means
// decoding failed. The buffer is owned from here on.
bool SoftSoundManager::LoadDecoded(unsigned int id, const std::string& fullPath, int16_t* samples,
                                   int byteCount) {
    if (samples == nullptr)
        return false;
    return Register(id, fullPath, std::unique_ptr<int16_t[]>(samples), byteCount, 1, 44100);
}

// The samples are released only after linux_sound_load accepts them. On failure the unique_ptr
// frees them, and sounds[id] keeps its old record. A record it replaces is not unloaded here.
bool SoftSoundManager::Register(unsigned int id, const std::string& fullPath,
                                std::unique_ptr<int16_t[]> samples, int byteSize, int channels,
                                int rate) {
    SoundData* sound =
        linux_sound_load(fullPath.c_str(), samples.get(), byteSize, 16, channels, rate);
    if (sound == nullptr)
        return false;
    // The mixer's record keeps the samples for the rest of the process.
    samples.release();
    sounds[id] = sound;
    return true;
}

void SoftSoundManager::SetVolume(double volume) {
    SetMasterVolume(volume);
}

SoundInstance* SoftSoundManager::GetSoundInstance(unsigned int id) {
    // The caller owns the new instance. An unloaded or out-of-range id gives it a null sound, and
    // its Play then returns false.
    return new SoftSoundInstance(GetSound(id));
}

void SoftSoundManager::ReleaseSounds() {}

void SoftSoundManager::ReleaseChannels() {}

double SoftSoundManager::GetMasterVolume() {
    return masterVolume;
}

void SoftSoundManager::SetMasterVolume(double volume) {
    masterVolume = volume;
    // The value is kept for GetMasterVolume and also passed to the mixer.
    linux_sound_set_master_volume(static_cast<float>(volume));
}

void SoftSoundManager::Flush() {}

SoundData* SoftSoundManager::GetSound(unsigned int id) const {
    return id < MAX_SOUNDS ? sounds[id] : nullptr;
}

}  // namespace Vela
