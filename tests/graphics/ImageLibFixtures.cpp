// Test fixture writers for PNG, JPEG and GIF images.
#include "graphics/ImageLibFixtures.h"

#include <png.h>

#include <cstdio>
#include <fstream>

#include <jpeglib.h>

namespace Vela::Fixtures {

// Writes the bytes verbatim in binary mode, replacing any existing file.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

namespace {

// The libpng write callback: the io pointer is the vector WritePng registered, and each chunk
// libpng emits is appended in order.
void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Samples of one pixel in the order the colour type stores them.
std::vector<int> Samples(uint32_t p, int colorType) {
    // Pixels are packed with red in the low byte and alpha in the top byte; grey types take the
    // red byte as their level.
    int r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF, a = p >> 24;
    switch (colorType) {
        case PNG_COLOR_TYPE_GRAY:
            return {r};
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return {r, a};
        case PNG_COLOR_TYPE_RGB:
            return {r, g, b};
        default:
            return {r, g, b, a};
    }
}

// Builds a whole PNG in memory from rows that already hold the samples packed for bitDepth;
// palette and tRNS are written only when given.
std::vector<uint8_t> WritePng(int w, int h, int colorType, int bitDepth, bool interlaced,
                              const std::vector<std::vector<uint8_t>>& rows, png_colorp palette,
                              int paletteSize, png_bytep trans, int transCount) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, AppendToVector, nullptr);
    png_set_IHDR(png, info, w, h, bitDepth, colorType,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (palette != nullptr)
        png_set_PLTE(png, info, palette, paletteSize);
    if (trans != nullptr)
        png_set_tRNS(png, info, trans, transCount, nullptr);
    // png_set_rows keeps only this pointer array, so it and rows must live until png_write_png has
    // run.
    std::vector<png_bytep> pointers;
    for (const auto& row : rows) pointers.push_back(const_cast<png_bytep>(row.data()));
    png_set_rows(png, info, pointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace

// rgba is row-major with w * h entries; at depth 16 each 8-bit sample is scaled by 257 and stored
// high byte first (0x80 becomes 0x80, 0x80), and any other depth stores one unchanged byte per
// sample.
std::vector<uint8_t> MakePng(int w, int h, const std::vector<uint32_t>& rgba, int colorType,
                             int bitDepth, bool interlaced) {
    std::vector<std::vector<uint8_t>> rows;
    for (int y = 0; y < h; ++y) {
        std::vector<uint8_t> row;
        for (int x = 0; x < w; ++x) {
            for (int sample : Samples(rgba[size_t(y) * w + x], colorType)) {
                if (bitDepth == 16) {
                    int wide = sample * 257;
                    row.push_back(uint8_t(wide >> 8));
                    row.push_back(uint8_t(wide & 0xFF));
                } else {
                    row.push_back(uint8_t(sample));
                }
            }
        }
        rows.push_back(row);
    }
    return WritePng(w, h, colorType, bitDepth, interlaced, rows, nullptr, 0, nullptr, 0);
}

// Two palette entries, red and green, with tRNS making red opaque and green alpha 128; indices
// holds one byte per pixel, row-major.
std::vector<uint8_t> MakePalettePng(int w, int h, const std::vector<uint8_t>& indices) {
    png_color palette[2] = {{255, 0, 0}, {0, 255, 0}};
    png_byte trans[2] = {255, 128};
    std::vector<std::vector<uint8_t>> rows;
    for (int y = 0; y < h; ++y)
        rows.emplace_back(indices.begin() + y * w, indices.begin() + (y + 1) * w);
    return WritePng(w, h, PNG_COLOR_TYPE_PALETTE, 8, false, rows, palette, 2, trans, 2);
}

// Compresses samples (w * components bytes per row) at quality 100 into a buffer libjpeg mallocs,
// copies it out and frees it; 1 component gives greyscale, 3 RGB, anything else CMYK with an Adobe
// marker.
std::vector<uint8_t> MakeJpeg(int w, int h, int components, const std::vector<uint8_t>& samples) {
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(w);
    info.image_height = JDIMENSION(h);
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
    // in_color_space must be set before jpeg_set_defaults, and the colour space and quality only
    // after it, since set_defaults resets them.
    jpeg_set_defaults(&info);
    if (components == 4) {
        jpeg_set_colorspace(&info, JCS_CMYK);
        info.write_Adobe_marker = TRUE;
    }
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row =
            const_cast<JSAMPROW>(samples.data() + size_t(info.next_scanline) * w * components);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// Codes start one bit wider than minCodeSize; the first free entry follows the clear (2^m) and end
// (2^m + 1) codes, so m = 8 gives 9-bit codes with 258 free.
GifCodeWriter::GifCodeWriter(int minCodeSize)
    : minCodeSize(minCodeSize), codeSize(minCodeSize + 1), nextFree((1 << minCodeSize) + 2) {}

// Packs codes least significant bit first, as GIF requires, and flushes whole bytes. With 3 bits
// pending and a 9-bit code, 12 bits are held, one byte goes out and 4 remain; fewer than 8 bits
// are ever left pending, so the 64-bit buffer cannot overflow with 12-bit codes.
void GifCodeWriter::Put(int code, int bits) {
    buffer |= uint64_t(code) << bitCount;
    bitCount += bits;
    while (bitCount >= 8) {
        bytes.push_back(uint8_t(buffer & 0xFF));
        buffer >>= 8;
        bitCount -= 8;
    }
}

// The clear code goes out at the current width before the width resets, the width a decoder reads
// it at; the first code after it adds no table entry.
void GifCodeWriter::Clear() {
    Put(1 << minCodeSize, codeSize);
    codeSize = minCodeSize + 1;
    nextFree = (1 << minCodeSize) + 2;
    first = true;
}

// Only literal codes are written, so just the table's size matters. With m = 2 and width 3, the
// first code adds nothing, the second makes nextFree 7, and the third makes it 8, a multiple of
// 2^3, so width grows to 4.
void GifCodeWriter::Code(int code) {
    Put(code, codeSize);
    if (first) {
        first = false;
        return;
    }
    // A full table (4096 entries) takes no more entries and codes stay 12 bits wide.
    if (nextFree == 4096)
        return;
    ++nextFree;
    if ((nextFree & ((1 << codeSize) - 1)) == 0 && codeSize < 12)
        ++codeSize;
}

void GifCodeWriter::End() {
    Put((1 << minCodeSize) + 1, codeSize);
}

// Pads the last byte with zero bits, then writes the minimum code size, sub-blocks of at most 255
// bytes each behind a length byte (600 bytes become 255, 255 and 90), and a zero terminator.
std::vector<uint8_t> GifCodeWriter::Finish() {
    if (bitCount > 0)
        Put(0, 8 - bitCount);
    std::vector<uint8_t> out{uint8_t(minCodeSize)};
    for (size_t pos = 0; pos < bytes.size(); pos += 255) {
        size_t length = std::min<size_t>(255, bytes.size() - pos);
        out.push_back(uint8_t(length));
        out.insert(out.end(), bytes.begin() + pos, bytes.begin() + pos + length);
    }
    out.push_back(0);
    return out;
}

namespace {

// A 16-bit little-endian field, as GIF header words are stored.
void AppendWord(std::vector<uint8_t>& out, int value) {
    out.push_back(uint8_t(value & 0xFF));
    out.push_back(uint8_t(value >> 8));
}

// The table size field n (2^(n+1) entries) and the padded entries.
int AppendPalette(std::vector<uint8_t>& out, const std::vector<uint32_t>& palette) {
    // Picks the smallest n with 2^(n+1) >= size: 5 colours give n = 2 and 8 entries, the last 3
    // padded with black. Colours are taken from the red, green and blue bytes in that order.
    int n = 0;
    while ((2u << n) < palette.size()) ++n;
    for (int i = 0; i < (2 << n); ++i) {
        uint32_t c = i < int(palette.size()) ? palette[i] : 0;
        out.push_back(uint8_t(c & 0xFF));
        out.push_back(uint8_t((c >> 8) & 0xFF));
        out.push_back(uint8_t((c >> 16) & 0xFF));
    }
    return n;
}

}  // namespace

// Writes a GIF89a stream: screen descriptor, optional global table, a comment block, an optional
// graphic control block, one full-size image at (0, 0) with an optional local table, then data,
// which must already be in sub-block form, and the trailer.
std::vector<uint8_t> MakeGif(const GifOptions& options, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
    AppendWord(out, options.width);
    AppendWord(out, options.height);
    std::vector<uint8_t> table;
    int sizeField = options.palette.empty() ? 0 : AppendPalette(table, options.palette);
    bool global = !options.palette.empty() && !options.localPalette;
    // 0x80 marks a global table whose size is given by the low three bits; with no palette, or
    // with localPalette, no table follows here.
    out.push_back(uint8_t(global ? 0x80 | sizeField : 0));
    out.push_back(0);  // background
    out.push_back(0);  // aspect
    if (global)
        out.insert(out.end(), table.begin(), table.end());
    out.insert(out.end(), {'!', 0xFE, 3, 'h', 'i', '!', 0});  // a comment to skip
    if (options.transparentIndex >= 0)
        out.insert(out.end(), {'!', 0xF9, 4, 1, 0, 0, uint8_t(options.transparentIndex), 0});
    out.push_back(',');
    AppendWord(out, 0);
    AppendWord(out, 0);
    AppendWord(out, options.width);
    AppendWord(out, options.height);
    uint8_t packed = options.interlaced ? 0x40 : 0;
    // The local table reuses the same size field and goes directly after the descriptor.
    if (options.localPalette)
        packed |= uint8_t(0x80 | sizeField);
    out.push_back(packed);
    if (options.localPalette)
        out.insert(out.end(), table.begin(), table.end());
    out.insert(out.end(), data.begin(), data.end());
    out.push_back(';');
    return out;
}

// Emits each index as its own code after an opening clear and closes with the end code; indices
// must stay below 2^minCodeSize to be literals, and long inputs fill the table and stay at 12 bits
// with no further clear.
std::vector<uint8_t> MakeLiteralGif(const GifOptions& options, const std::vector<int>& indices,
                                    int minCodeSize) {
    GifCodeWriter writer(minCodeSize);
    writer.Clear();
    for (int index : indices) writer.Code(index);
    writer.End();
    return MakeGif(options, writer.Finish());
}

}  // namespace Vela::Fixtures
