// PNG decoding on libpng: every variant (palette, grey, 16-bit, interlaced, with or
// without alpha) is converted to 8-bit RGBA and packed as 0xAABBGGRR.
#include <png.h>

#include <bit>
#include <cstdio>
#include <vector>

#include "graphics/ImageLib.h"

namespace Vela {

namespace {

// libpng reports errors by jumping back into ReadRows' caller frame. The frame that
// calls setjmp (DecodeInto) holds only trivially destructible locals, so the jump
// skips no destructor; everything with a destructor lives in ReadPNG.
void OnPngError(png_structp png, png_const_charp message) {
    std::fprintf(stderr, "PNG error: %s\n", message);
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// Reads the header and sets the conversions to 8-bit RGBA.
bool PrepareRgba(png_structp png, png_infop info, png_uint_32* width, png_uint_32* height) {
    png_read_info(png, info);
    *width = png_get_image_width(png, info);
    *height = png_get_image_height(png, info);
    if (!ImageLib::IsAcceptableSize(*width, *height)) {
        std::fprintf(stderr, "PNG image of %u x %u pixels is too large\n", unsigned(*width),
                     unsigned(*height));
        return false;
    }
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return png_get_rowbytes(png, info) == size_t(*width) * 4;
}

// Decodes into the caller's image; false on any error. rows must hold one pointer
// per row of *image once it exists.
bool DecodeInto(png_structp png, png_infop info, FILE* file, ImageLib::Image** image,
                std::vector<png_bytep>* rows) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_init_io(png, file);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    if (!PrepareRgba(png, info, &width, &height))
        return false;
    *image = new ImageLib::Image(int(width), int(height));
    rows->resize(height);
    auto* bytes = reinterpret_cast<png_bytep>((*image)->GetMutableBits());
    for (png_uint_32 y = 0; y < height; ++y) (*rows)[y] = bytes + size_t(y) * width * 4;
    png_read_image(png, rows->data());
    png_read_end(png, nullptr);
    return true;
}

// RGBA bytes in memory order are already 0xAABBGGRR on a little-endian host.
void PackRgba(ImageLib::Image& image) {
    if constexpr (std::endian::native == std::endian::little)
        return;
    uint32_t* bits = image.GetMutableBits();
    size_t count = size_t(image.GetWidth()) * image.GetHeight();
    for (size_t i = 0; i < count; ++i) {
        auto* p = reinterpret_cast<const uint8_t*>(bits + i);
        bits[i] = uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
}

}  // namespace

ImageLib::Image* ImageLib::ReadPNG(FILE* file) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    if (png == nullptr)
        return nullptr;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return nullptr;
    }
    Image* image = nullptr;
    std::vector<png_bytep> rows;
    bool ok = DecodeInto(png, info, file, &image, &rows);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        delete image;
        return nullptr;
    }
    PackRgba(*image);
    return image;
}

}  // namespace Vela
