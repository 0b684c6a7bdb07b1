// Row kernels of the software blitters: fill, blend, coloured blend and saturating add
// over one run of packed 0xAABBGGRR pixels. Results equal the one-pixel formulas of
// BlendTables.h exactly; SSE2 handles four pixels at a time where the case allows.
#pragma once

#include <cstdint>

#include "graphics/BlendTables.h"

namespace Vela {

// Sets count pixels to pixel.
void FillRow(uint32_t* dest, int count, uint32_t pixel);
// Blends the colour of pixel at weight alpha (1..254) over count pixels.
void BlendFillRow(uint32_t* dest, int count, uint32_t pixel, uint32_t alpha);
// Blends each source pixel at its own alpha; alpha 0 leaves the destination alone.
void BlendRow(uint32_t* dest, const uint32_t* src, int count);
// BlendRow for a source run known to be opaque.
void OpaqueOverRow(uint32_t* dest, const uint32_t* src, int count);
// BlendRow guided by the source row's run-length table (MemoryImage::GetRLAlphaData):
// transparent runs are skipped and opaque runs blended without testing each pixel.
void BlendRowByRuns(uint32_t* dest, const uint32_t* src, const uint8_t* runs, int count);
// As BlendRow, each source pixel multiplied by a colour first.
void BlendRowColored(uint32_t* dest, const uint32_t* src, int count, const ColorModulation& m);
// Adds the source colour to the destination with saturation; destination alpha kept.
void AddRow(uint32_t* dest, const uint32_t* src, int count);
// As AddRow with each source channel scaled by (sc * mc) >> 8 first.
void AddRowColored(uint32_t* dest, const uint32_t* src, int count, const ColorModulation& m);

} // namespace Vela
