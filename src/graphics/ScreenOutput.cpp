// The installed present function of the screen surface.
#include "graphics/ScreenOutput.h"

#include <atomic>

namespace Vela {

namespace {
std::atomic<ScreenPresentFunction> gPresent{nullptr};
}  // namespace

void InstallScreenOutput(ScreenPresentFunction present) {
    gPresent = present;
}

void PresentScreenBits(void* window, const unsigned* pixels, unsigned width, unsigned height,
                       bool isNative, ChangedParts changed) {
    if (ScreenPresentFunction present = gPresent.load())
        present(window, pixels, width, height, isNative, changed);
}

}  // namespace Vela
