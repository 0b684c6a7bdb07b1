// One playback of a sound on the software mixer: Play starts a mixer voice, which then
// ends by itself; the instance may be deleted at once.
#pragma once

#include "audio/SoundInstance.h"

namespace Vela {

struct SoundData;

class SoftSoundInstance : public SoundInstance {
public:
    explicit SoftSoundInstance(SoundData* sound);

    void Release() override;
    void SetVolume(double volume) override;
    // Does nothing, deliberately: every effect plays centred. Callers still pass the pan
    // of the board column a sound belongs to, but the game's mix is balanced for centred
    // effects, and Play starts every voice at pan 0.
    void SetPan(int pan) override;
    // Starts a voice at volume 1.0 and pan 0, never looping; false without a sound.
    bool Play(bool looping, bool autoRelease) override;
    void Stop() override;
    bool IsPlaying() override;
    bool IsReleased() override;

    int GetHandle() const { return handle; }

private:
    SoundData* sound = nullptr;
    int handle = 0;
};

}  // namespace Vela
