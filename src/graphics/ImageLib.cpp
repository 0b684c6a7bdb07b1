// Image lookup by name: extension order, alpha companions, and the single-format
// loaders that open files case-insensitively.
#include "graphics/ImageLib.h"

#include <strings.h>
#include <cstring>
#include <memory>

#include "graphics/ImageFileOpen.h"

namespace Vela::ImageLib {

// Each side is held to kMaxPixels before the product is formed, so width * height stays well
// inside long long: 8000 × 8000 passes, 8001 × 8000 does not.
bool IsAcceptableSize(long long width, long long height) {
    return width > 0 && height > 0 && width <= kMaxPixels && height <= kMaxPixels &&
           width * height <= kMaxPixels;
}

Image::Image(int width, int height)
    : width(width), height(height), bits(new uint32_t[size_t(width) * height + 1]()) {}

SplitPath SplitImagePath(const std::string& path) {
    size_t slash = path.rfind('/');
    size_t backslash = path.rfind('\\');
    size_t separator = std::min(slash, backslash);  // npos is the largest value: "none"
    size_t dot = path.rfind('.');
    // A dot before the separator belongs to a directory, so "a.b/ship" has no extension and stays
    // whole as the base.
    bool hasExtension =
        dot != std::string::npos && (separator == std::string::npos || separator < dot);
    if (!hasExtension)
        return {path, ""};
    return {path.substr(0, dot), path.substr(dot)};
}

namespace {

// Position just after the directory part (the separator rule of SplitImagePath).
size_t FileNameStart(const std::string& path) {
    size_t slash = path.rfind('/');
    size_t backslash = path.rfind('\\');
    size_t separator = std::min(slash, backslash);
    return separator == std::string::npos ? 0 : separator + 1;
}

using Loader = Image* (*)(const std::string&);

struct Format {
    const char* extension;
    Loader load;
};

constexpr Format kFormats[] = {
    {".jpg", GetJPEGImage}, {".png", GetPNGImage}, {".gif", GetGIFImage}};

Image* LoadColour(const SplitPath& split) {
    // Formats are tried in table order: JPEG, then PNG, then GIF. With an extension, only the
    // entry matching it ignoring case is tried, so "ship.PNG" loads "ship.png" and ".bmp" finds
    // nothing. Without one, "ship.jpg" wins over "ship.png".
    for (const Format& format : kFormats) {
        if (!split.extension.empty() && strcasecmp(split.extension.c_str(), format.extension) != 0)
            continue;
        if (Image* image = format.load(split.base + format.extension))
            return image;
    }
    return nullptr;
}

// Alpha from the companion's red channel: over the colour image, or on white alone.
Image* MergeAlpha(Image* colour, Image* alpha) {
    if (alpha == nullptr)
        return colour;
    // Owns the companion so that it is freed on every path except the one that returns it as the
    // image.
    std::unique_ptr<Image> companion(alpha);
    uint32_t* mask = companion->GetMutableBits();
    size_t count = size_t(companion->GetWidth()) * companion->GetHeight();
    if (colour == nullptr) {
        // With no colour image the companion becomes the result: white, with alpha from its low
        // byte, so 0xFF202080 becomes 0x80FFFFFF.
        for (size_t i = 0; i < count; ++i) mask[i] = 0x00FFFFFFu | (mask[i] & 0xFF) << 24;
        return companion.release();
    }
    // A companion of another size is dropped, and the colour image is returned unchanged.
    if (colour->GetWidth() != companion->GetWidth() ||
        colour->GetHeight() != companion->GetHeight())
        return colour;
    uint32_t* bits = colour->GetMutableBits();
    // Keeps the colour's low three bytes and takes the companion's low byte as alpha: 0xFF112233
    // with mask byte 0x40 gives 0x40112233.
    for (size_t i = 0; i < count; ++i) bits[i] = (bits[i] & 0x00FFFFFFu) | (mask[i] & 0xFF) << 24;
    return colour;
}

Image* LoadWithReader(const std::string& path, Image* (*reader)(FILE*)) {
    FILE* file = OpenImageFile(path);
    if (file == nullptr)
        return nullptr;
    // The reader leaves the file open, so it is closed here whether or not decoding succeeded.
    Image* image = reader(file);
    std::fclose(file);
    return image;
}

}  // namespace

std::string AlphaCompanionPath(const std::string& path) {
    size_t name = FileNameStart(path);
    // The underscore goes in front of the file name, after any directory: "a/b/ship" becomes
    // "a/b/_ship".
    return path.substr(0, name) + "_" + path.substr(name);
}

Image* GetImage(const std::string& path) {
    SplitPath split = SplitImagePath(path);
    Image* colour = LoadColour(split);
    size_t name = FileNameStart(split.base);
    // A name that already begins with an underscore is itself a companion, so it gets no companion
    // of its own.
    if (name < split.base.size() && split.base[name] == '_')
        return colour;
    // The companion keeps the requested extension, and it can supply an image even when no colour
    // image was found.
    Image* alpha = LoadColour(SplitImagePath(AlphaCompanionPath(path)));
    return MergeAlpha(colour, alpha);
}

Image* GetPNGImage(const std::string& path) {
    return LoadWithReader(path, ReadPNG);
}
Image* GetJPEGImage(const std::string& path) {
    return LoadWithReader(path, ReadJPEG);
}
Image* GetGIFImage(const std::string& path) {
    return LoadWithReader(path, ReadGIF);
}

}  // namespace Vela::ImageLib
