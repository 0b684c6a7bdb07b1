// The sound facade of the application: samples through the sound manager, the music and
// effect volumes, and mute.
#include <memory>

#include "audio/MusicInterface.h"
#include "audio/SoundInstance.h"
#include "audio/SoundManager.h"
#include "framework/app/VelaApp.h"

namespace Vela {

void VelaApp::PlaySample(int id) {
    if (!soundManager)
        return;
    // The voice plays on by itself; the instance is not needed after Play.
    std::unique_ptr<SoundInstance> instance(
        soundManager->GetSoundInstance(static_cast<unsigned>(id)));
    if (instance)
        instance->Play(false, true);
}

void VelaApp::PlaySample(int id, int pan) {
    if (!soundManager)
        return;
    std::unique_ptr<SoundInstance> instance(
        soundManager->GetSoundInstance(static_cast<unsigned>(id)));
    if (instance) {
        instance->SetPan(pan);
        instance->Play(false, true);
    }
}

double VelaApp::GetMasterVolume() {
    return soundManager ? soundManager->GetMasterVolume() : 1.0;
}

double VelaApp::GetMusicVolume() {
    return musicVolume;
}

double VelaApp::GetSfxVolume() {
    return sfxVolume;
}

bool VelaApp::IsMuted() {
    return muted;
}

void VelaApp::SetMasterVolume(double volume) {
    sfxVolume = volume;
    if (soundManager)
        soundManager->SetMasterVolume(volume);
}

void VelaApp::SetMusicVolume(double volume) {
    musicVolume = volume;
    if (musicInterface)
        musicInterface->SetVolume(muted ? 0.0 : volume);
}

void VelaApp::SetSfxVolume(double volume) {
    sfxVolume = volume;
    if (soundManager)
        soundManager->SetVolume(muted ? 0.0 : volume);
}

void VelaApp::SetMute(bool mute) {
    muted = mute;
    SetMusicVolume(musicVolume);
    SetSfxVolume(sfxVolume);
}

}  // namespace Vela
