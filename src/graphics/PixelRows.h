// Row kernels of the software blitters: fill, blend, coloured blend and saturating add
// over one run of packed 0xAABBGGRR pixels. Results equal the one-pixel formulas of
// BlendTables.h exactly; SSE2 handles four pixels at a time where the case allows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/BlendTables.h"

namespace Vela {

// Sets count pixels to pixel.
void FillRow(uint32_t* dest, int count, uint32_t pixel);
// Blends the colour of pixel at weight alpha (1..254) over count pixels.
void BlendFillRow(uint32_t* dest, int count, uint32_t pixel, uint32_t alpha);
// Blends each source pixel at its own alpha; alpha 0 leaves the destination alone.
void BlendRow(uint32_t* dest, const uint32_t* src, int count);
// As BlendRow, each source pixel multiplied by a colour first.
void BlendRowColored(uint32_t* dest, const uint32_t* src, int count, const ColorModulation& m);
// Adds the source colour to the destination with saturation; destination alpha kept.
void AddRow(uint32_t* dest, const uint32_t* src, int count);
// As AddRow with each source channel scaled by (sc * mc) >> 8 first.
void AddRowColored(uint32_t* dest, const uint32_t* src, int count, const ColorModulation& m);

// The rows of one blit: width x height pixels, each pointer advancing by its stride
// (in pixels) from row to row.
struct BlitRows {
    uint32_t* dest = nullptr;
    int destStride = 0;
    const uint32_t* src = nullptr;
    int srcStride = 0;
    int width = 0;
    int height = 0;
};

// Asks for the memory of `rows` rows of `rowBytes` bytes, `stride` bytes apart, ahead of
// their use. What an idle pass draws from and into has left the caches during the sleep
// before it; rows fetched one after the other would each wait for memory in turn.
void PrefetchRows(const void* first, size_t stride, int rows, size_t rowBytes,
                  bool forWriting = false);

// Whole-rectangle forms of the row kernels. runs, when given, is the source's run-length
// table (MemoryImage::GetRLAlphaData) at the same offset as src: transparent runs are
// then skipped and opaque runs blended without testing each pixel.
void BlendRows(const BlitRows& rows, const uint8_t* runs);
// BlendRows for a source known to be wholly opaque.
void OpaqueOverRows(const BlitRows& rows);
void BlendRowsColored(const BlitRows& rows, const ColorModulation& m);
void AddRows(const BlitRows& rows);
void AddRowsColored(const BlitRows& rows, const ColorModulation& m);
void FillRows(uint32_t* dest, int stride, int width, int height, uint32_t pixel);
void BlendFillRows(uint32_t* dest, int stride, int width, int height, uint32_t pixel,
                   uint32_t alpha);

}  // namespace Vela
