// RGB <-> HSL conversions: the worked values, greys, overflow of full saturation and
// the array forms that keep alpha.
#include <gtest/gtest.h>

#include "graphics/HSL.h"

namespace Vela {
namespace {

TEST(HSLTest, HSLToRGBWorkedValues) {
    struct Case {
        int h, s, l;
        uint32_t rgb;
    };
    const Case cases[] = {
        {0, 255, 128, 0xFF0101FF},   // (255, 1, 1)
        {85, 255, 127, 0xFF00FE00},  // (0, 254, 0)
        {0, 0, 100, 0xFF646464},     // grey
        {200, 0, 128, 0xFF808080},   // grey above the middle
        {0, 0, 0, 0xFF000000},       {0, 0, 255, 0xFFFFFFFF},
        {170, 255, 127, 0xFFFE0200},  // nearly pure blue
    };
    for (const Case& c : cases)
        EXPECT_EQ(HSLToRGB(c.h, c.s, c.l), c.rgb) << c.h << "," << c.s << "," << c.l;
}

TEST(HSLTest, RGBToHSLWorkedValues) {
    EXPECT_EQ(RGBToHSL(200, 100, 50), 0xFF7D990Eu);  // h 14, s 153, l 125
    EXPECT_EQ(RGBToHSL(255, 0, 0), 0xFF7F0100u);     // s 256 and h 256 overflow when ORed
    EXPECT_EQ(RGBToHSL(90, 90, 90), 0xFF5A0000u);    // grey: no hue, no saturation
    EXPECT_EQ(RGBToHSL(0, 255, 0) & 0xFF, 85u);
}

TEST(HSLTest, ArrayFormsKeepEachAlpha) {
    const uint32_t source[] = {0x12000000 | (HSLToRGB(0, 255, 128) & 0xFFFFFF),
                               0x34000000 | 0x646464};
    uint32_t out[2];
    RGBToHSL(source, out, 2);
    EXPECT_EQ(out[0] >> 24, 0x12u);
    EXPECT_EQ(out[1], 0x34640000u);
    const uint32_t packed[] = {0x56000000 | (RGBToHSL(200, 100, 50) & 0xFFFFFF)};
    HSLToRGB(packed, out, 1);
    EXPECT_EQ(out[0] >> 24, 0x56u);
    EXPECT_EQ(out[0] & 0xFFFFFF, HSLToRGB(14, 153, 125) & 0xFFFFFF);
}

}  // namespace
}  // namespace Vela
