// RGB <-> HSL conversions in integer arithmetic over six hue sextants.
#include "graphics/HSL.h"

#include <algorithm>

namespace Vela {

uint32_t HSLToRGB(int h, int s, int l) {
    // v becomes the largest component and m the smallest. For h 0, s 255, l 127: v = 127 * 510 /
    // 255 = 254 and m = 0, which gives red 254 with green and blue 0.
    const int v = l <= 127 ? l * (s + 255) / 255 : l + s - l * s / 255;
    const int m = 2 * l - v;
    // h 0..42 falls in sextant 0, 43..85 in sextant 1, and so on up to 213..255 in sextant 5. A
    // hue of 256 gives 6, which the default case treats like sextant 0 with f = 0.
    const int sextant = h * 6 / 256;
    // f is the hue's distance from the sextant's start, scaled by 6. For h 50 the start is 42, so
    // f = 48.
    const int f = (h - sextant * 256 / 6) * 6;
    const double d = static_cast<double>(v - m) * f / 255;
    // up rises from m toward v across the sextant and down falls from v toward m; both are clamped
    // to 0..255.
    const int up = std::min(255, static_cast<int>(m + d));
    const int down = std::max(0, static_cast<int>(v - d));
    int red = v, green = up, blue = m;
    switch (sextant) {
        case 1:
            red = down, green = v, blue = m;
            break;
        case 2:
            red = m, green = v, blue = up;
            break;
        case 3:
            red = m, green = down, blue = v;
            break;
        case 4:
            red = up, green = m, blue = v;
            break;
        case 5:
            red = v, green = m, blue = down;
            break;
        default:
            break;
    }
    return 0xFF000000u | static_cast<uint32_t>(blue & 0xFF) << 16 |
           static_cast<uint32_t>(green & 0xFF) << 8 | static_cast<uint32_t>(red & 0xFF);
}

namespace {
// The hue in units of 1/1536 of the circle, for a colour that is not grey.
int HueUnits(int r, int g, int b, int max, int min, int diff) {
    // The six branches place the hue in one sextant of 256 units each. Pure red (255, 0, 0) takes
    // the first branch: 1280 + 255 * 256 / 255 = 1536, which becomes 256 after the division by 6.
    if (max == r)
        return g == min ? 1280 + (r - b) * 256 / diff : 256 - (r - g) * 256 / diff;
    if (max == g)
        return b == min ? 256 + (g - r) * 256 / diff : 768 - (g - b) * 256 / diff;
    return r == min ? 768 + (b - g) * 256 / diff : 1280 - (b - r) * 256 / diff;
}
}  // namespace

uint32_t RGBToHSL(int r, int g, int b) {
    const int max = std::max({r, g, b});
    const int min = std::min({r, g, b});
    const int diff = max - min;
    const int l = (max + min) / 2;
    int h = 0, s = 0;
    if (diff != 0) {
        // For pure red, l = 127 and range = 255, so s = 255 * 256 / 255 = 256.
        const int range = l <= 128 ? max + min : 512 - max - min;
        s = range > 0 ? diff * 256 / range : 0;  // range is positive for components in 0..255
        h = HueUnits(r, g, b, max, min, diff) / 6;
    }
    return 0xFF000000u | static_cast<uint32_t>(l) << 16 | static_cast<uint32_t>(s) << 8 |
           static_cast<uint32_t>(h);
}

namespace {
template <typename Convert>
void ConvertArray(const uint32_t* src, uint32_t* dst, int count, Convert convert) {
    for (int i = 0; i < count; ++i) {
        // Each value is read before its result is written, so src and dst may be the same array.
        const uint32_t p = src[i];
        const uint32_t result =
            convert(static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                    static_cast<int>((p >> 16) & 0xFF));
        // Only the low 24 bits of the result are kept; the alpha byte always comes from the
        // source.
        dst[i] = (p & 0xFF000000) | (result & 0x00FFFFFF);
    }
}
}  // namespace

void HSLToRGB(const uint32_t* src, uint32_t* dst, int count) {
    ConvertArray(src, dst, count, [](int h, int s, int l) { return HSLToRGB(h, s, l); });
}

void RGBToHSL(const uint32_t* src, uint32_t* dst, int count) {
    ConvertArray(src, dst, count, [](int r, int g, int b) { return RGBToHSL(r, g, b); });
}

}  // namespace Vela
