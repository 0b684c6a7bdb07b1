// The blend and saturation tables, computed at compile time.
#include "graphics/BlendTables.h"

namespace Vela {

namespace {

// Indexes run up to 510, the sum of two bytes; entries 256..511 all hold 255.
constexpr std::array<uint8_t, 512> MakeAddClampTable() {
    std::array<uint8_t, 512> table{};
    for (int i = 0; i < 512; ++i) table[i] = static_cast<uint8_t>(i < 256 ? i : 255);
    return table;
}

constexpr std::array<uint16_t, 65536> MakeBlendTable() {
    std::array<uint16_t, 65536> table{};
    for (int da = 0; da < 256; ++da) {
        // The a = 0 entry is set apart, which also avoids dividing by na when da is 0.
        table[da << 8] = static_cast<uint16_t>(da << 8);
        for (int a = 1; a < 256; ++a) {
            // For da 0 and a 128: na = 255 * 128 / 255 = 128 and w = 128 * 255 / 128 = 255, so a
            // transparent destination takes the source colour fully.
            const int na = da + ((255 - da) * a) / 255;
            // Here na >= a >= 1, so the division is defined and w stays within 0..255.
            const int w = (a * 255) / na;
            table[da << 8 | a] = static_cast<uint16_t>(na << 8 | w);
        }
    }
    return table;
}

}  // namespace

constinit const std::array<uint8_t, 512> gAddClampTable = MakeAddClampTable();
constinit const std::array<uint16_t, 65536> gBlendTable = MakeBlendTable();

namespace {
// Components outside 0..255 would index past the tables; they are held to that range.
int ClampComponent(int c) {
    return c < 0 ? 0 : (c > 255 ? 255 : c);
}
}  // namespace

ColorModulation::ColorModulation(int r, int g, int b, int a) {
    const int ca = ClampComponent(a);
    // For r 255 at a 128: DivideBy255(32640) = (32640 + 1 + 127) >> 8 = 128.
    red = DivideBy255(static_cast<uint32_t>(ClampComponent(r) * ca));
    green = DivideBy255(static_cast<uint32_t>(ClampComponent(g) * ca));
    blue = DivideBy255(static_cast<uint32_t>(ClampComponent(b) * ca));
    // With colour alpha 255 each coverage entry equals sa.
    for (uint32_t sa = 0; sa < 256; ++sa)
        coverage[sa] = static_cast<uint8_t>(DivideBy255(sa * static_cast<uint32_t>(ca)));
}

}  // namespace Vela
