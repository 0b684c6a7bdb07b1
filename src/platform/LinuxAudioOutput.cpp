// The SDL audio device: float32 stereo at 44100 Hz, pulling 512-frame blocks from the
// sound code; a device that asks for other block sizes is served from a one-block FIFO.
// Without a device the game runs silent after one line on standard error.
#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "audio/AudioOutput.h"
#include "audio/LinuxSound.h"
#include "platform/LinuxAudioOutput.h"

namespace Vela {

namespace {

constexpr int BLOCK_SAMPLES = LINUX_SOUND_BLOCK_FRAMES * AUDIO_OUTPUT_CHANNELS;

SDL_AudioDeviceID gDevice = 0;

// Audio thread only: the last rendered block and how much of it was handed out.
float gBlock[BLOCK_SAMPLES];
int gBlockUsed = BLOCK_SAMPLES;

void SDLCALL AudioCallback(void*, Uint8* stream, int length) {
    const int samples = length / static_cast<int>(sizeof(float));
    LinuxAudioOutputFill(reinterpret_cast<float*>(stream), samples);
}

bool OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "No sound: the audio system could not start (%s).\n", SDL_GetError());
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = AUDIO_OUTPUT_RATE;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = AUDIO_OUTPUT_CHANNELS;
    wanted.samples = LINUX_SOUND_BLOCK_FRAMES;
    wanted.callback = AudioCallback;
    SDL_AudioSpec obtained{};
    gBlockUsed = BLOCK_SAMPLES;  // the device thread is not running yet
    // No changes allowed: SDL converts to whatever the device needs; only the block size
    // may still differ, which the FIFO absorbs.
    gDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (gDevice == 0) {
        std::fprintf(stderr, "No sound: no audio device could be opened (%s).\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(gDevice, 0);
    return true;
}

void CloseDevice() {
    if (gDevice == 0)
        return;
    SDL_CloseAudioDevice(gDevice);
    gDevice = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// SDL keeps an error buffer and the like for every thread that calls it, freed by itself
// only for the threads it made.
void ThreadEnds() {
    SDL_TLSCleanup();
}

const AudioOutputDevice gSdlDevice{&OpenDevice, &CloseDevice, &ThreadEnds};

}  // namespace

const AudioOutputDevice* LinuxAudioOutputDevice() {
    return &gSdlDevice;
}

void LinuxAudioOutputFill(float* out, int samples) {
    while (samples > 0) {
        if (gBlockUsed == BLOCK_SAMPLES) {
            RenderAudioBlock(gBlock);
            gBlockUsed = 0;
        }
        const int count = std::min(samples, BLOCK_SAMPLES - gBlockUsed);
        std::copy(gBlock + gBlockUsed, gBlock + gBlockUsed + count, out);
        gBlockUsed += count;
        out += count;
        samples -= count;
    }
}

}  // namespace Vela
