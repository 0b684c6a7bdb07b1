// Lookup tables that stand in for the divisions of the blend formulas, and the exact
// one-pixel blends built on them. Shared by every software blitter.
#pragma once

#include <array>
#include <cstdint>

namespace Vela {

// Saturating add of two 8-bit channels: entry i is min(i, 255).
extern const std::array<uint8_t, 512> gAddClampTable;

// Normal blend of weight a over destination alpha da, at index da << 8 | a:
// na << 8 | w with na = da + (255 - da) * a / 255 and w = a * 255 / na.
// For a = 0 the entry is da << 8 | 0, which leaves the destination unchanged.
extern const std::array<uint16_t, 65536> gBlendTable;

// x / 255 without dividing, exact for 0 <= x < 65535 (every product of two bytes).
constexpr uint32_t DivideBy255(uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// Blends the colour of src (alpha byte ignored) at weight a (0..255) over dest:
// each channel ((dc * (256 - w)) >> 8) + ((sc * w) >> 8), the new alpha na.
inline uint32_t BlendPixel(uint32_t dest, uint32_t src, uint32_t a) {
    const uint32_t entry = gBlendTable[(dest >> 24) << 8 | a];
    const uint32_t w = entry & 0xFF;
    const uint32_t keep = 256 - w;
    // Red and blue share one multiply: each 16-bit lane holds at most 255 * 256.
    const uint32_t rb =
        ((((dest & 0xFF00FF) * keep) >> 8) & 0xFF00FF) + ((((src & 0xFF00FF) * w) >> 8) & 0xFF00FF);
    const uint32_t g =
        ((((dest & 0xFF00) * keep) >> 8) & 0xFF00) + ((((src & 0xFF00) * w) >> 8) & 0xFF00);
    return (entry >> 8) << 24 | rb | g;
}

// The colour of a NormalBlt with a colour other than white: the colour's channels
// premultiplied by its alpha, and the table that turns source alpha into coverage.
struct ColorModulation {
    uint32_t red = 0;
    uint32_t green = 0;
    uint32_t blue = 0;
    std::array<uint8_t, 256> coverage{};  // (sa * colour alpha) / 255

    explicit ColorModulation(int r, int g, int b, int a);
};

// The coloured blend: coverage ea = (sa * ca) / 255, each channel
// ((dc * (256 - w)) >> 8) + ((sc * w * mc) >> 16) with w from ea.
inline uint32_t BlendPixelColored(uint32_t dest, uint32_t src, const ColorModulation& m) {
    const uint32_t ea = m.coverage[src >> 24];
    const uint32_t entry = gBlendTable[(dest >> 24) << 8 | ea];
    const uint32_t w = entry & 0xFF;
    const uint32_t keep = 256 - w;
    auto channel = [&](int shift, uint32_t mc) {
        const uint32_t dc = (dest >> shift) & 0xFF;
        const uint32_t sc = (src >> shift) & 0xFF;
        return (((dc * keep) >> 8) + ((sc * w * mc) >> 16)) & 0xFF;
    };
    return (entry >> 8) << 24 | channel(16, m.blue) << 16 | channel(8, m.green) << 8 |
           channel(0, m.red);
}

}  // namespace Vela
