// The SDL audio device of the platform layer, seen without SDL: the device description
// that start-up installs, and the block FIFO that serves the device's requests.
#pragma once

namespace Vela {

struct AudioOutputDevice;

// The SDL device (InstallLinuxPlatform installs it).
const AudioOutputDevice* LinuxAudioOutputDevice();

// Fills `samples` interleaved stereo floats from 512-frame blocks of RenderAudioBlock,
// keeping the rest of a block for the next call. Audio thread only.
void LinuxAudioOutputFill(float* out, int samples);

}  // namespace Vela
