// The project's own GIF decoder: the first image of a GIF87a/GIF89a stream, with
// transparency, interlacing and LZW codes that may grow past 12 bits.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/ImageLib.h"

namespace Vela {

class GifDecoder {
public:
    // Decodes the first image of the stream; null when there is none, when the
    // signature is wrong or the image is empty or too large. Pixels the data never
    // reaches, and pixels whose index lies outside the colour table, are transparent.
    static ImageLib::Image* Decode(const uint8_t* data, size_t size);
};

}  // namespace Vela
