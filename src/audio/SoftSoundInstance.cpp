// A sound instance over the software mixer.
#include "audio/SoftSoundInstance.h"

#include "audio/LinuxSound.h"

namespace Vela {

SoftSoundInstance::SoftSoundInstance(SoundData* sound) : sound(sound) {}

void SoftSoundInstance::Release() {}

void SoftSoundInstance::SetVolume(double volume) {
    if (handle != 0)
        linux_sound_set_volume(handle, static_cast<float>(volume));
}

void SoftSoundInstance::SetPan(int) {}

bool SoftSoundInstance::Play(bool, bool) {
    if (sound == nullptr)
        return false;
    // The handle is 0 when no voice was free, and SetVolume then does nothing. The result is true
    // whenever a sound exists, whether or not a voice started.
    handle = linux_sound_play(sound, 1.0f, 44100, 0.0f, 0, 0, nullptr, 0, nullptr, 0, 0);
    return true;
}

void SoftSoundInstance::Stop() {}

bool SoftSoundInstance::IsPlaying() {
    return true;
}

bool SoftSoundInstance::IsReleased() {
    return false;
}

}  // namespace Vela
