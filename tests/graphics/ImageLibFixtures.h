// Small image files made by the tests: PNG and JPEG through libpng/libjpeg's writers,
// GIF through a literal-code LZW writer that mirrors the decoder's code-size rules.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Vela::Fixtures {

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

// PNG of w x h from RGBA8 pixels (row-major), stored with libpng's colour type
// (PNG_COLOR_TYPE_*), bit depth 8 or 16, optionally Adam7-interlaced. For grey types
// the red channel is stored; for 16-bit each byte v becomes the sample v * 257.
std::vector<uint8_t> MakePng(int w, int h, const std::vector<uint32_t>& rgba, int colorType,
                             int bitDepth, bool interlaced);
// A palette PNG with two entries (red, green) and a tRNS chunk making entry 1 half
// transparent; indices gives each pixel's entry.
std::vector<uint8_t> MakePalettePng(int w, int h, const std::vector<uint8_t>& indices);

// JPEG of w x h; components 1 (grey), 3 (RGB) or 4 (CMYK, written with Adobe's
// inverted convention). samples holds w * h * components bytes.
std::vector<uint8_t> MakeJpeg(int w, int h, int components, const std::vector<uint8_t>& samples);

// Writes LZW codes LSB first, tracking the code size exactly as the decoder does
// (12 bits at most; a full table is kept until the next clear code).
class GifCodeWriter {
public:
    explicit GifCodeWriter(int minCodeSize);
    void Clear();
    void Code(int code);
    void End();
    int NextFree() const { return nextFree; }
    int CodeSize() const { return codeSize; }
    // The minimum-code-size byte and the data sub-blocks with their terminator.
    std::vector<uint8_t> Finish();

private:
    void Put(int code, int bits);

    int minCodeSize;
    int codeSize;
    int nextFree;
    bool first = true;
    uint64_t buffer = 0;
    int bitCount = 0;
    std::vector<uint8_t> bytes;
};

struct GifOptions {
    int width = 1;
    int height = 1;
    std::vector<uint32_t> palette;  // 0x00BBGGRR entries (any count; rounded up to 2^n)
    bool localPalette = false;
    bool interlaced = false;
    int transparentIndex = -1;
};

// A GIF89a with one image whose data is `data` (from GifCodeWriter::Finish).
std::vector<uint8_t> MakeGif(const GifOptions& options, const std::vector<uint8_t>& data);
// A GIF whose image codes are the given pixel indices as literal codes, with a clear
// code first and the end code last.
std::vector<uint8_t> MakeLiteralGif(const GifOptions& options, const std::vector<int>& indices,
                                    int minCodeSize = 8);

}  // namespace Vela::Fixtures
