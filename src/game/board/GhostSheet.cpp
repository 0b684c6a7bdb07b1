// The ghost's colours: lightness mapped from a dim blue-grey (outlines, shadows) to a
// near white (sails), slightly lifted so that the dark hull still reads as pale.
#include "game/board/GhostSheet.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "graphics/MemoryImage.h"

namespace Vela {

namespace {

constexpr double kDim[3] = {96, 130, 165};    // what black becomes
constexpr double kPale[3] = {236, 248, 255};  // what white becomes
constexpr double kLift = 0.15;                // lightness added before the mapping
constexpr double kSpread = 1.25;              // and the contrast it is given
constexpr uint32_t kOpacity = 200;            // of 255: the ghost lets the sea through

// The colour for each lightness 0..255, packed as 0x00BBGGRR.
std::array<uint32_t, 256> MakeGhostColours() {
    std::array<uint32_t, 256> colours{};
    for (int light = 0; light < 256; ++light) {
        const double t = std::pow(std::clamp(kLift + light / 255.0 * kSpread, 0.0, 1.0), 0.8);
        uint32_t packed = 0;
        for (int c = 0; c < 3; ++c) {
            const auto v = static_cast<uint32_t>(std::lround(kDim[c] + (kPale[c] - kDim[c]) * t));
            packed |= v << (8 * c);
        }
        colours[light] = packed;
    }
    return colours;
}

}  // namespace

uint32_t GhostlyPixel(uint32_t pixel) {
    static const std::array<uint32_t, 256> colours = MakeGhostColours();
    const uint32_t r = pixel & 0xFF;
    const uint32_t g = (pixel >> 8) & 0xFF;
    const uint32_t b = (pixel >> 16) & 0xFF;
    const uint32_t alpha = pixel >> 24;
    const uint32_t light = (77 * r + 150 * g + 29 * b) >> 8;
    return colours[light] | ((alpha * kOpacity + 127) / 255) << 24;
}

GhostSheet::GhostSheet() = default;
GhostSheet::~GhostSheet() = default;

Image* GhostSheet::Get(Image* sheet) {
    if (sheet == source)
        return pale.get();
    pale.reset();
    source = sheet;
    auto* memory = dynamic_cast<MemoryImage*>(sheet);
    const uint32_t* in = memory != nullptr ? memory->GetBits() : nullptr;
    if (in == nullptr)
        return nullptr;
    pale = std::make_unique<MemoryImage>(nullptr);
    pale->Create(memory->GetWidth(), memory->GetHeight());
    uint32_t* out = pale->GetBits();
    const size_t count = static_cast<size_t>(memory->GetWidth()) * memory->GetHeight();
    std::transform(in, in + count, out, GhostlyPixel);
    pale->BitsChanged();
    return pale.get();
}

}  // namespace Vela
