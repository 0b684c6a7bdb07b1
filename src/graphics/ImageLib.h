// Image loading: the decoded-image record and the loaders that find JPEG, PNG and
// GIF files by name (case-insensitively) and merge an optional alpha companion.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace Vela::ImageLib {

// Decoded images larger than this are refused so that a hostile header cannot
// exhaust memory.
inline constexpr long long kMaxPixels = 64'000'000;

// True when a width × height image may be allocated (both positive, area bounded).
bool IsAcceptableSize(long long width, long long height);

// A decoded image: width × height packed colours 0xAABBGGRR, row-major, top row first.
class Image {
public:
    Image(int width, int height);  // all pixels 0 (transparent black)

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    const uint32_t* GetBits() const { return bits.get(); }
    uint32_t* GetMutableBits() { return bits.get(); }
    // Hands the pixels over (MemoryImage::AdoptBits), leaving none: the array has one word
    // more than the pixels, where the image that takes it writes its guard word.
    std::unique_ptr<uint32_t[]> TakeBits() { return std::move(bits); }

private:
    int width = 0;
    int height = 0;
    std::unique_ptr<uint32_t[]> bits;
};

// Base and extension of a requested path ("images/ship.png" -> "images/ship", ".png").
struct SplitPath {
    std::string base;
    std::string extension;
};
SplitPath SplitImagePath(const std::string& path);

// The companion that carries the alpha channel: "images/ship.png" -> "images/_ship.png".
std::string AlphaCompanionPath(const std::string& path);

// Loads the image named by path (extension optional); null when nothing is found.
// The caller owns the result.
Image* GetImage(const std::string& path);

// Single-format loaders; each opens its file case-insensitively. Null on failure.
Image* GetPNGImage(const std::string& path);
Image* GetJPEGImage(const std::string& path);
Image* GetGIFImage(const std::string& path);

// Decoders on an already open file (the file stays open; the caller closes it).
Image* ReadPNG(FILE* file);
Image* ReadJPEG(FILE* file);
Image* ReadGIF(FILE* file);

}  // namespace Vela::ImageLib
