// Music over libmikmod with its no-sound driver: the module is mixed by libmikmod's
// software mixer inside the audio callback (VC_WriteBytes under MikMod_Lock), so nothing
// here calls MikMod_Update. Player_SetPosition takes libmikmod's own lock and is called
// without MikMod_Lock held.
#include "audio/MusicInterface.h"

#include <mikmod.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "base/FileSystem.h"

namespace Vela {

namespace {

constexpr UWORD MUSIC_MODE =
    DMODE_16BITS | DMODE_STEREO | DMODE_SOFT_MUSIC | DMODE_HQMIXER | DMODE_INTERP;  // 0x021B
constexpr int MUSIC_MAX_CHANNELS = 255;
constexpr int MIX_CHUNK_FRAMES = 512;
constexpr float MUSIC_SAMPLE_SCALE = 1.0f / 32768.0f;

bool gMusicStarted = false;  // main thread: one initialisation per process
bool gDriversRegistered = false;
// Read by the audio thread: the library is up, a module is started, the player is paused.
std::atomic<bool> gLibraryReady{false};
std::atomic<bool> gModuleStarted{false};
std::atomic<bool> gPlayerPaused{false};

// Changes a flag the audio thread reads, under libmikmod's lock: once it returns, the audio
// thread is not inside the player and will see the new value.
void SetMixerFlag(std::atomic<bool>& flag, bool value) {
    MikMod_Lock();
    flag.store(value, std::memory_order_release);
    MikMod_Unlock();
}

bool StartLibrary() {
    MikMod_InitThreads();
    if (!gDriversRegistered) {
        MikMod_RegisterDriver(&drv_nos);
        MikMod_RegisterAllLoaders();
        gDriversRegistered = true;
    }
    md_mixfreq = 44100;
    md_mode |= MUSIC_MODE;
    md_reverb = 0;
    if (MikMod_Init("") != 0) {
        std::fprintf(stderr, "Could not initialize sound, reason: %s\n",
                     MikMod_strerror(MikMod_errno));
        return false;
    }
    return true;
}

// The module read whole into memory first: the library's file reader takes the file a
// locked byte at a time, several times slower than its memory reader.
MODULE* LoadModule(const std::string& fileName) {
    FILE* file = fiopen(fileName.c_str(), "rb");
    if (file == nullptr)
        return nullptr;
    std::vector<char> bytes;
    std::fseek(file, 0, SEEK_END);
    if (const long size = std::ftell(file); size > 0)
        bytes.reserve(size_t(size));
    std::rewind(file);
    char chunk[65536];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + got);
    std::fclose(file);
    if (bytes.empty() || bytes.size() > size_t(std::numeric_limits<int>::max()))
        return nullptr;
    return Player_LoadMem(bytes.data(), int(bytes.size()), MUSIC_MAX_CHANNELS, 0);
}

}  // namespace

MusicInterface::MusicInterface() {
    if (gMusicStarted)
        return;
    gMusicStarted = true;
    gLibraryReady.store(StartLibrary(), std::memory_order_release);
}

MusicInterface::~MusicInterface() {
    StopAllMusic();
    FreeParsedModules();
    if (gLibraryReady.load(std::memory_order_acquire)) {
        SetMixerFlag(gLibraryReady, false);
        MikMod_Exit();
    }
    gMusicStarted = false;
    musicMap.clear();
}

bool MusicInterface::LoadMusic(int slot, const std::string& path) {
    const std::string fullPath = LinuxPrependBundleResourcePathToPath(path.c_str());
    musicMap.try_emplace(slot, MusicInfo{fullPath});
    return true;
}

MODULE* MusicInterface::ParsedModule(const std::string& fileName) {
    auto [kept, isNew] = parsedModules.try_emplace(fileName, nullptr);
    if (isNew) {
        kept->second = LoadModule(fileName);
        if (kept->second != nullptr)
            kept->second->wrap = 1;
    }
    return kept->second;
}

void MusicInterface::FreeParsedModules() {
    if (gLibraryReady.load(std::memory_order_acquire))
        for (auto& [fileName, module] : parsedModules)
            if (module != nullptr)
                Player_Free(module);
    parsedModules.clear();
}

void MusicInterface::PlayMusic(int slot, int position) {
    StopAllMusic();
    const bool ready = gLibraryReady.load(std::memory_order_acquire);
    auto found = musicMap.find(slot);
    if (found == musicMap.end())
        return;
    MusicInfo& info = found->second;
    info.volume = 1.0;
    info.volumeAdd = 0.0;
    if (!ready)
        return;
    info.module = ParsedModule(info.fileName);
    if (info.module == nullptr)
        return;
    // A new song is heard at the slot's full volume, whatever an earlier fade left.
    WriteMdVolume(masterVolume * info.volume * MUSIC_VOLUME_SCALE);
    // The mixer's voices anew (same number): a voice left at the level of the song before
    // would otherwise glide from there instead of rising from silence.
    MikMod_SetNumVoices(-1, -1);
    Player_Start(info.module);
    // Position 0 sets the whole playing state back to the module's start, as parsed: a
    // module played before sounds as a fresh one.
    Player_SetPosition(0);
    if (position > 0)
        Player_SetPosition(static_cast<UWORD>(position));
    SetMixerFlag(gPlayerPaused, false);
    SetMixerFlag(gModuleStarted, true);
}

void MusicInterface::StopMusic(int slot) {
    auto found = musicMap.find(slot);
    if (found == musicMap.end())
        return;
    MusicInfo& info = found->second;
    info.volume = 0.0;
    if (!gLibraryReady.load(std::memory_order_acquire))
        return;
    // The audio thread leaves the player alone before it is stopped and freed.
    SetMixerFlag(gModuleStarted, false);
    Player_Stop();
    info.module = nullptr;
}

void MusicInterface::StopAllMusic() {
    for (auto& entry : musicMap) StopMusic(entry.first);
}

void MusicInterface::PauseMusic(int) {
    if (!gLibraryReady.load(std::memory_order_acquire) || Player_Paused())
        return;
    SetMixerFlag(gPlayerPaused, true);
    Player_TogglePause();
}

void MusicInterface::ResumeMusic(int) {
    if (!gLibraryReady.load(std::memory_order_acquire) || !Player_Paused())
        return;
    Player_TogglePause();
    SetMixerFlag(gPlayerPaused, false);
}

void MusicInterface::FadeIn(int slot, int position, double speed) {
    auto found = musicMap.find(slot);
    if (found == musicMap.end())
        return;
    found->second.volumeAdd = speed;
    if (found->second.module == nullptr)
        PlayMusic(slot, position);
}

void MusicInterface::FadeOut(int slot, bool stopOnFade, double speed) {
    auto found = musicMap.find(slot);
    if (found == musicMap.end())
        return;
    found->second.stopOnFade = stopOnFade;
    found->second.volumeAdd = -speed;
}

void MusicInterface::SetVolume(double volume) {
    masterVolume = volume;
    WriteMdVolume(volume * MUSIC_VOLUME_SCALE);
}

void MusicInterface::SetSongVolume(int slot, double volume) {
    auto found = musicMap.find(slot);
    if (found == musicMap.end())
        return;
    found->second.volume = volume;
    WriteMdVolume(masterVolume * volume * MUSIC_VOLUME_SCALE);
    std::fprintf(stderr, "SetSongVolume: md_volume = %d\n", md_volume);
}

bool MusicInterface::IsPlaying(int slot) {
    auto found = musicMap.find(slot);
    return found != musicMap.end() && found->second.module != nullptr;
}

void MusicInterface::Update() {
    for (auto& [slot, info] : musicMap) {
        if (info.module == nullptr || info.volumeAdd == 0.0)
            continue;
        info.volume += info.volumeAdd;
        if (info.volume > 1.0) {
            info.volume = 1.0;
            info.volumeAdd = 0.0;
            WriteMdVolume(masterVolume * MUSIC_VOLUME_SCALE);
        } else if (info.volume > 0.0) {
            WriteMdVolume(masterVolume * info.volume * MUSIC_VOLUME_SCALE);
        } else if (info.volume < 0.0) {
            info.volume = 0.0;
            info.volumeAdd = 0.0;
        }
    }
}

bool MusicInterface::Fading() const {
    for (const auto& [slot, info] : musicMap)
        if (info.module != nullptr && info.volumeAdd != 0.0)
            return true;
    return false;
}

const MusicInfo* MusicInterface::GetMusicInfo(int slot) const {
    auto found = musicMap.find(slot);
    return found == musicMap.end() ? nullptr : &found->second;
}

void MusicInterface::WriteMdVolume(double value) {
    const double rounded = std::clamp(std::rint(value), 0.0, 128.0);
    MikMod_Lock();
    md_volume = static_cast<UBYTE>(rounded);
    MikMod_Unlock();
}

void MusicInterface::MixInto(float* out, int frames) {
    if (!gLibraryReady.load(std::memory_order_acquire) ||
        !gModuleStarted.load(std::memory_order_acquire) ||
        gPlayerPaused.load(std::memory_order_acquire))
        return;
    int16_t music[MIX_CHUNK_FRAMES * 2];
    while (frames > 0) {
        const int chunk = std::min(frames, MIX_CHUNK_FRAMES);
        MikMod_Lock();
        const bool mixed = gLibraryReady.load(std::memory_order_acquire) &&
                           gModuleStarted.load(std::memory_order_acquire);
        if (mixed)
            VC_WriteBytes(reinterpret_cast<SBYTE*>(music), static_cast<ULONG>(chunk * 4));
        MikMod_Unlock();
        if (!mixed)
            return;
        for (int i = 0; i < chunk * 2; ++i) out[i] += music[i] * MUSIC_SAMPLE_SCALE;
        out += chunk * 2;
        frames -= chunk;
    }
}

}  // namespace Vela
