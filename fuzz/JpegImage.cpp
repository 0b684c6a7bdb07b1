// Fuzz target: the JPEG reader that ImageLib::GetImage uses, on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzFile.h"
#include "graphics/ImageLib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* file = Vela::Fuzz::OpenBytes(data, size);
    // Empty input gives no stream, so the run ends at once.
    if (file == nullptr)
        return 0;
    std::unique_ptr<Vela::ImageLib::Image> image(Vela::ImageLib::ReadJPEG(file));
    // The stream is closed as soon as ReadJPEG returns, so only the returned image is checked
    // afterwards.
    std::fclose(file);
    if (image != nullptr)
        Vela::Fuzz::TouchPixels(image->GetBits(),
                                size_t(image->GetWidth()) * size_t(image->GetHeight()));
    return 0;
}
