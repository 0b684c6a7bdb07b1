// Fuzz target: the GIF decoder on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzFile.h"
#include "graphics/GifDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<Vela::ImageLib::Image> image(Vela::GifDecoder::Decode(data, size));
    // Every pixel is read so that a wrong size shows up as an out-of-bounds read.
    if (image != nullptr)
        Vela::Fuzz::TouchPixels(image->GetBits(),
                                size_t(image->GetWidth()) * size_t(image->GetHeight()));
    return 0;
}
