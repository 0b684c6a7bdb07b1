// The installed audio device and the block renderer that sums effects and music.
#include "audio/AudioOutput.h"

#include <atomic>
#include <future>
#include <mutex>

#include "audio/LinuxSound.h"
#include "audio/MusicInterface.h"

namespace Vela {

namespace {
// Written by InstallAudioOutputDevice and read from the opening thread, hence atomic with release
// and acquire ordering.
std::atomic<const AudioOutputDevice*> gInstalledDevice{nullptr};
std::mutex gOpenMutex;
bool gOpenAttempted = false;
bool gOpened = false;
std::mutex gOpeningMutex;
// The open started by OpenAudioOutputSoon; its destructor waits for it at the latest.
std::future<bool> gOpening;
}  // namespace

void InstallAudioOutputDevice(const AudioOutputDevice* device) {
    gInstalledDevice.store(device, std::memory_order_release);
}

bool OpenAudioOutput() {
    std::lock_guard<std::mutex> lock(gOpenMutex);
    if (gOpenAttempted)
        return gOpened;
    const AudioOutputDevice* device = gInstalledDevice.load(std::memory_order_acquire);
    // Without a device nothing is marked as attempted, so a call made after one is installed still
    // tries to open it.
    if (device == nullptr || device->open == nullptr)
        return false;
    gOpenAttempted = true;
    gOpened = device->open();
    return gOpened;
}

void OpenAudioOutputSoon() {
    std::lock_guard<std::mutex> lock(gOpeningMutex);
    // A valid future, even a finished one, means an open was started and not yet collected; only
    // CloseAudioOutput's get makes it invalid again.
    if (!gOpening.valid())
        gOpening = std::async(std::launch::async, [] {
            const bool opened = OpenAudioOutput();
            const AudioOutputDevice* device = gInstalledDevice.load(std::memory_order_acquire);
            if (device != nullptr && device->threadEnds != nullptr)
                device->threadEnds();
            return opened;
        });
}

void FinishOpeningAudioOutput() {
    std::lock_guard<std::mutex> lock(gOpeningMutex);
    // wait leaves the future valid, so a later OpenAudioOutputSoon still starts no second open.
    if (gOpening.valid())
        gOpening.wait();
}

void CloseAudioOutput() {
    {
        // A later OpenAudioOutputSoon opens anew.
        std::lock_guard<std::mutex> lock(gOpeningMutex);
        if (gOpening.valid())
            gOpening.get();
    }
    std::lock_guard<std::mutex> lock(gOpenMutex);
    const AudioOutputDevice* device = gInstalledDevice.load(std::memory_order_acquire);
    if (gOpened && device != nullptr && device->close != nullptr)
        device->close();
    // Clearing both flags lets the next OpenAudioOutput call the device's open again.
    gOpened = false;
    gOpenAttempted = false;
}

void RenderAudioBlock(float* out) {
    // linux_sound_callback overwrites every float of out, so it must run before the music is mixed
    // into the same block.
    linux_sound_callback(out);
    MusicInterface::MixInto(out, LINUX_SOUND_BLOCK_FRAMES);
}

}  // namespace Vela
