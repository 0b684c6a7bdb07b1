// Loads sound effects by numeric id and hands out playable instances.
#pragma once

#include <string>

namespace Vela {

class SoundInstance;

class SoundManager {
public:
    virtual ~SoundManager() = default;
    virtual bool Initialized() = 0;
    // Loads the sound at `path` (below the resource folder) into slot `id`; false when
    // nothing could be loaded.
    virtual bool LoadSound(unsigned int id, const std::string& path) = 0;
    virtual void SetVolume(double volume) = 0;
    // A new instance for the sound in slot `id`, owned by the caller; never null.
    virtual SoundInstance* GetSoundInstance(unsigned int id) = 0;
    virtual void ReleaseSounds() = 0;
    virtual void ReleaseChannels() = 0;
    virtual double GetMasterVolume() = 0;
    virtual void SetMasterVolume(double volume) = 0;
    virtual void Flush() = 0;
};

}  // namespace Vela
