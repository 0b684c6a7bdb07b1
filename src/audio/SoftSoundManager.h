// The sound manager of this platform: up to 256 sounds loaded as records of the software
// mixer, from Ogg Vorbis (decoded here), MP3 and AU files.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/SoundManager.h"

namespace Vela {

struct SoundData;

class SoftSoundManager : public SoundManager {
public:
    static constexpr unsigned MAX_SOUNDS = 256;

    // Starts the mixer (and with it the audio output).
    SoftSoundManager();
    ~SoftSoundManager() override;

    bool Initialized() override;
    // A path without '.' is tried as .mp3, .ogg and .au in turn. True only when a sound
    // was stored in the slot.
    bool LoadSound(unsigned int id, const std::string& path) override;
    void SetVolume(double volume) override;
    SoundInstance* GetSoundInstance(unsigned int id) override;
    void ReleaseSounds() override;
    void ReleaseChannels() override;
    double GetMasterVolume() override;
    void SetMasterVolume(double volume) override;
    void Flush() override;

    SoundData* GetSound(unsigned int id) const;

private:
    bool LoadOgg(unsigned int id, const std::string& fullPath);
    bool LoadDecoded(unsigned int id, const std::string& fullPath, int16_t* samples, int byteCount);
    // Registers samples that stay alive for the rest of the process.
    bool Register(unsigned int id, const std::string& fullPath, std::unique_ptr<int16_t[]> samples,
                  int byteSize, int channels, int rate);

    double masterVolume = 1.0;
    SoundData* sounds[MAX_SOUNDS] = {};
};

}  // namespace Vela
