// The music player: numbered slots naming tracker modules, played one at a time by
// libmikmod's software mixer, which the audio output pulls through MixInto. Volumes, fades
// and the slots are main-thread state; the player is shared with the audio thread under
// libmikmod's lock. A module is parsed on its first play and kept: switching songs, or
// slots of one module, only sets the player back.
#pragma once

#include <map>
#include <string>

struct MODULE;

namespace Vela {

struct MusicInfo {
    std::string fileName;
    MODULE* module = nullptr;  // set only while the slot plays
    double volume = 0.0;
    double volumeAdd = 0.0;
    bool stopOnFade = false;
};

class MusicInterface {
public:
    // md_volume is masterVolume x slot volume x this, rounded.
    static constexpr double MUSIC_VOLUME_SCALE = 90.0;

    // Starts libmikmod once per process; on failure writes a line and the music is silent.
    MusicInterface();
    virtual ~MusicInterface();

    // Adds `slot` for the module at `path` below the resource folder; a known slot stays.
    bool LoadMusic(int slot, const std::string& path);
    // Stops everything, then loads the slot's module and starts it at `position` (from the
    // beginning when negative), wrapping at its end. An unknown slot only stops.
    void PlayMusic(int slot, int position = 0);
    void StopMusic(int slot);
    void StopAllMusic();
    // Pauses and resumes the one player (the slot is not used); effects go on.
    void PauseMusic(int slot);
    void ResumeMusic(int slot);
    void FadeIn(int slot, int position, double speed);
    void FadeOut(int slot, bool stopOnFade, double speed);
    void SetVolume(double volume);
    void SetSongVolume(int slot, double volume);
    bool IsPlaying(int slot);
    // One update step: advances the fades.
    void Update();
    // True while a tune's volume is moving (Update changes it at every step).
    bool Fading() const;

    double GetMasterVolume() const { return masterVolume; }
    const MusicInfo* GetMusicInfo(int slot) const;

    // Audio thread: adds `frames` stereo frames of music to `out` (interleaved floats).
    static void MixInto(float* out, int frames);

private:
    static void WriteMdVolume(double value);
    // The module of the file, parsed on first use; null when it cannot be read.
    MODULE* ParsedModule(const std::string& fileName);
    void FreeParsedModules();

    std::map<int, MusicInfo> musicMap;
    // Keyed by file name; slots naming the same file share one.
    std::map<std::string, MODULE*> parsedModules;
    double masterVolume = 1.0;
};

}  // namespace Vela
