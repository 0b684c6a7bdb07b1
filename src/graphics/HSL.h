// Conversions between RGB colours and hue/saturation/lightness, each 0..255, packed like
// a colour: hue where red is (bits 0-7), saturation bits 8-15, lightness bits 16-23.
#pragma once

#include <cstdint>

namespace Vela {

// Packed 0xAABBGGRR colour with alpha 255.
uint32_t HSLToRGB(int h, int s, int l);
// Packed HSL with alpha 255. A fully saturated colour has s = 256 (and pure red a hue
// of 256), whose ninth bit falls into the next byte.
uint32_t RGBToHSL(int r, int g, int b);
// Convert count packed values, keeping each one's alpha byte.
void HSLToRGB(const uint32_t* src, uint32_t* dst, int count);
void RGBToHSL(const uint32_t* src, uint32_t* dst, int count);

}  // namespace Vela
