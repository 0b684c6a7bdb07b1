// GIF decoding: block walk, colour tables, LZW expansion and interlaced row order.
// Every read is bounds-checked; running out of data simply ends the stream.
#include "graphics/GifDecoder.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace Vela {

namespace {

constexpr int kTableSize = 65536;  // codes 0..65535
constexpr int kMaxMinCodeSize = 12;
// GIF caps LZW codes at 12 bits; only a (non-standard) larger minimum code size widens it.
constexpr int kGifCodeBits = 12;
// The game's largest pictures are 640 x 480 and its widest 1240 pixels across (a font's
// glyph strip). A GIF beyond a generous margin of those is refused before any pixel is
// made: a few bytes could otherwise ask for hundreds of megabytes, cleared and decoded.
constexpr int kMaxGifSide = 4096;
constexpr long long kMaxGifPixels = 2048 * 1024;

// Sequential reader over the file's bytes; reading past the end yields -1.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data(data), size(size) {}

    int Byte() { return pos < size ? data[pos++] : -1; }
    bool AtEnd() const { return pos >= size; }
    bool Read(uint8_t* out, size_t count) {
        if (size - pos < count) {
            pos = size;
            return false;
        }
        std::memcpy(out, data + pos, count);
        pos += count;
        return true;
    }
    int Word() {
        int lo = Byte();
        int hi = Byte();
        return (lo < 0 || hi < 0) ? -1 : lo | hi << 8;
    }
    // Skips sub-blocks up to and including the zero-length terminator.
    void SkipSubBlocks() {
        for (;;) {
            int length = Byte();
            if (length <= 0)
                return;
            pos += std::min<size_t>(length, size - pos);
        }
    }

private:
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
};

// Colour table: packed colours, its size the number of entries the file gave.
using Palette = std::vector<uint32_t>;

bool ReadPalette(ByteReader& in, int packed, Palette& out) {
    int entries = 1 << ((packed & 7) + 1);
    out.clear();
    for (int i = 0; i < entries; ++i) {
        uint8_t rgb[3];
        if (!in.Read(rgb, 3))
            return false;
        out.push_back(0xFF000000u | uint32_t(rgb[2]) << 16 | uint32_t(rgb[1]) << 8 | rgb[0]);
    }
    return true;
}

// LZW codes, least significant bit first, fetched from the image's data sub-blocks.
class CodeReader {
public:
    explicit CodeReader(ByteReader& in) : in(in) {}

    // Next code of the given width, or -1 at the end of the data.
    int Next(int bits) {
        while (bitCount < bits) {
            int byte = NextDataByte();
            if (byte < 0)
                return -1;
            buffer |= uint64_t(byte) << bitCount;
            bitCount += 8;
        }
        int code = int(buffer & ((uint64_t(1) << bits) - 1));
        buffer >>= bits;
        bitCount -= bits;
        return code;
    }

private:
    int NextDataByte() {
        if (finished)
            return -1;
        if (blockLeft == 0) {
            int length = in.Byte();
            if (length <= 0) {
                finished = true;
                return -1;
            }
            blockLeft = length;
        }
        int byte = in.Byte();
        if (byte < 0) {
            finished = true;
            return -1;
        }
        --blockLeft;
        return byte;
    }

    ByteReader& in;
    uint64_t buffer = 0;
    int bitCount = 0;
    int blockLeft = 0;
    bool finished = false;
};

// Places decoded indices into the image in row order (interlaced or not).
class PixelSink {
public:
    PixelSink(ImageLib::Image& image, const Palette& palette, int transparent, bool interlaced)
        : image(image), palette(palette), transparent(transparent), interlaced(interlaced) {}

    bool Full() const { return rowsDone >= image.GetHeight(); }

    void Put(uint8_t index) {
        if (Full())
            return;
        uint32_t value = 0;
        if (index != transparent && index < palette.size())
            value = palette[index];
        image.GetMutableBits()[size_t(row) * image.GetWidth() + column] = value;
        if (++column == image.GetWidth())
            NextRow();
    }

private:
    void NextRow() {
        column = 0;
        ++rowsDone;
        if (!interlaced) {
            ++row;
            return;
        }
        static constexpr int kStart[4] = {0, 4, 2, 1};
        static constexpr int kStep[4] = {8, 8, 4, 2};
        row += kStep[pass];
        while (row >= image.GetHeight() && pass < 3) {
            ++pass;
            row = kStart[pass];
        }
    }

    ImageLib::Image& image;
    const Palette& palette;
    int transparent;
    bool interlaced;
    int row = 0;
    int column = 0;
    int rowsDone = 0;
    int pass = 0;
};

// LZW expansion state: the string table and the stack a string is unwound into.
class LzwDecoder {
public:
    explicit LzwDecoder(int minCodeSize)
        : minCodeSize(minCodeSize),
          clear(1 << minCodeSize),
          end(clear + 1),
          maxCodeBits(std::max(kGifCodeBits, minCodeSize + 1)),
          maxCodes(1 << maxCodeBits) {
        for (int i = 0; i < clear; ++i) suffix[i] = uint8_t(i);
        Reset();
    }

    void Run(CodeReader& codes, PixelSink& sink) {
        while (!sink.Full()) {
            int code = codes.Next(codeSize);
            if (code < 0 || code == end || code > nextFree)
                return;
            if (code == clear) {
                Reset();
                continue;
            }
            if (previous < 0) {
                if (code >= clear)
                    return;  // no string to refer to yet
                sink.Put(uint8_t(code));
                previous = code;
                firstChar = uint8_t(code);
                continue;
            }
            if (!Expand(code, sink))
                return;
        }
    }

private:
    void Reset() {
        codeSize = minCodeSize + 1;
        nextFree = clear + 2;
        previous = -1;
    }

    // Emits the string of code and adds previous + its first character to the table.
    bool Expand(int code, PixelSink& sink) {
        size_t top = 0;
        int walk = code;
        if (code == nextFree) {
            stack[top++] = firstChar;
            walk = previous;
        }
        while (walk >= clear) {
            stack[top++] = suffix[walk];
            walk = prefix[walk];
        }
        stack[top++] = uint8_t(walk);
        firstChar = uint8_t(walk);
        while (top > 0) sink.Put(stack[--top]);

        // A full table stays as it is until the next clear code: encoders may go on
        // sending 12-bit codes into it without clearing ("deferred clear").
        if (nextFree < maxCodes) {
            prefix[nextFree] = uint16_t(previous);
            suffix[nextFree] = firstChar;
            ++nextFree;
            if ((nextFree & ((1 << codeSize) - 1)) == 0 && codeSize < maxCodeBits)
                ++codeSize;
        }
        previous = code;
        return true;
    }

    int minCodeSize;
    int clear;
    int end;
    int maxCodeBits;  // codes never grow wider than this
    int maxCodes;
    int codeSize = 0;
    int nextFree = 0;
    int previous = -1;
    uint8_t firstChar = 0;
    std::array<uint16_t, kTableSize> prefix{};
    std::array<uint8_t, kTableSize> suffix{};
    std::array<uint8_t, kTableSize + 1> stack{};
};

struct ImageDescriptor {
    int width = 0;
    int height = 0;
    int packed = 0;
};

bool ReadImageDescriptor(ByteReader& in, ImageDescriptor& out) {
    int left = in.Word();
    int top = in.Word();
    out.width = in.Word();
    out.height = in.Word();
    out.packed = in.Byte();
    return left >= 0 && top >= 0 && out.width >= 0 && out.height >= 0 && out.packed >= 0;
}

ImageLib::Image* DecodeImage(ByteReader& in, const Palette& global, int transparent) {
    ImageDescriptor desc;
    if (!ReadImageDescriptor(in, desc) || desc.width == 0 || desc.height == 0)
        return nullptr;
    Palette local;
    if ((desc.packed & 0x80) && !ReadPalette(in, desc.packed, local))
        return nullptr;
    if (desc.width > kMaxGifSide || desc.height > kMaxGifSide ||
        static_cast<long long>(desc.width) * desc.height > kMaxGifPixels) {
        std::fprintf(stderr,
                     "GIF image of %d x %d pixels is too large (at most %d on a side and %lld "
                     "pixels)\n",
                     desc.width, desc.height, kMaxGifSide, kMaxGifPixels);
        return nullptr;
    }
    int minCodeSize = in.Byte();
    if (minCodeSize < 0 || minCodeSize > kMaxMinCodeSize) {
        std::fprintf(stderr, "GIF image has an invalid LZW code size\n");
        return nullptr;
    }
    auto image = std::make_unique<ImageLib::Image>(desc.width, desc.height);
    PixelSink sink(*image, (desc.packed & 0x80) ? local : global, transparent,
                   (desc.packed & 0x40) != 0);
    CodeReader codes(in);
    auto lzw = std::make_unique<LzwDecoder>(minCodeSize);
    lzw->Run(codes, sink);
    return image.release();
}

// Graphic control extension: bit 0 of the first data byte flags the fourth byte as
// the transparent index.
void ReadGraphicControl(ByteReader& in, int& transparent) {
    for (;;) {
        int length = in.Byte();
        if (length <= 0)
            return;
        std::array<uint8_t, 255> block{};
        if (!in.Read(block.data(), size_t(length)))
            return;
        if (length >= 4 && (block[0] & 1))
            transparent = block[3];
    }
}

}  // namespace

ImageLib::Image* GifDecoder::Decode(const uint8_t* data, size_t size) {
    ByteReader in(data, size);
    uint8_t header[13];
    if (!in.Read(header, 6))
        return nullptr;
    if (std::memcmp(header, "GIF87", 5) != 0 && std::memcmp(header, "GIF89", 5) != 0)
        return nullptr;
    if (!in.Read(header, 7))
        return nullptr;
    Palette global;
    if ((header[4] & 0x80) && !ReadPalette(in, header[4], global))
        return nullptr;

    int transparent = -1;
    while (!in.AtEnd()) {
        int introducer = in.Byte();
        if (introducer == ';')
            return nullptr;
        if (introducer == ',')
            return DecodeImage(in, global, transparent);
        if (introducer != '!')
            continue;
        int label = in.Byte();
        if (label == 0xF9)
            ReadGraphicControl(in, transparent);
        else
            in.SkipSubBlocks();
    }
    return nullptr;
}

ImageLib::Image* ImageLib::ReadGIF(FILE* file) {
    std::vector<uint8_t> data;
    uint8_t chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        data.insert(data.end(), chunk, chunk + got);
    return GifDecoder::Decode(data.data(), data.size());
}

}  // namespace Vela
