// JPEG decoding on libjpeg: colour and greyscale files become opaque RGB, CMYK and
// YCCK files are converted from (Adobe-inverted) CMYK; other colour spaces are refused.
#include <csetjmp>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

#include "graphics/ImageLib.h"

namespace Vela {

namespace {

// The error manager with the jump target; the library's error exit prints the
// message and jumps back into DecodeInto, whose locals are all trivial.
struct JpegErrorJump {
    jpeg_error_mgr manager{};
    std::jmp_buf target{};
};

[[noreturn]] void OnJpegError(j_common_ptr info) {
    (*info->err->output_message)(info);
    std::longjmp(reinterpret_cast<JpegErrorJump*>(info->err)->target, 1);
}

// A file that ends early is a truncated file, not a picture with a grey bottom.
void OnJpegMessage(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        OnJpegError(info);
    if (level < 0 && info->err->num_warnings++ == 0)
        (*info->err->output_message)(info);
}

uint32_t Opaque(unsigned r, unsigned g, unsigned b) {
    return 0xFF000000u | b << 16 | g << 8 | r;
}

// invertedInk: the file stores 255 − ink, as Adobe's CMYK files do.
void ConvertRow(const JSAMPLE* row, int components, bool invertedInk, int width, uint32_t* out) {
    for (int x = 0; x < width; ++x, row += components) {
        if (components == 3) {
            out[x] = Opaque(row[0], row[1], row[2]);
            continue;
        }
        unsigned c = row[0], m = row[1], y = row[2], k = row[3];
        if (!invertedInk) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        out[x] = Opaque(c * k / 255, m * k / 255, y * k / 255);
    }
}

// Chooses the output colour space; false for a space this reader cannot show.
bool ChooseOutput(jpeg_decompress_struct* info) {
    switch (info->jpeg_color_space) {
        case JCS_GRAYSCALE:
        case JCS_RGB:
        case JCS_YCbCr:
            info->out_color_space = JCS_RGB;
            return true;
        case JCS_CMYK:
        case JCS_YCCK:
            info->out_color_space = JCS_CMYK;
            return true;
        default:
            std::fprintf(stderr, "JPEG colour space %d is not supported\n",
                         int(info->jpeg_color_space));
            return false;
    }
}

bool DecodeInto(jpeg_decompress_struct* info, JpegErrorJump* error, FILE* file,
                ImageLib::Image** image) {
    if (setjmp(error->target))
        return false;
    jpeg_create_decompress(info);
    jpeg_stdio_src(info, file);
    jpeg_read_header(info, TRUE);
    if (!ImageLib::IsAcceptableSize(info->image_width, info->image_height)) {
        std::fprintf(stderr, "JPEG image of %u x %u pixels is too large\n",
                     unsigned(info->image_width), unsigned(info->image_height));
        return false;
    }
    if (!ChooseOutput(info))
        return false;
    jpeg_start_decompress(info);
    int width = int(info->output_width);
    int height = int(info->output_height);
    int components = info->output_components;
    if (components != 3 && components != 4) {
        std::fprintf(stderr, "JPEG image with %d components is not supported\n", components);
        return false;
    }
    *image = new ImageLib::Image(width, height);
    JSAMPARRAY row = (*info->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(info), JPOOL_IMAGE,
                                                JDIMENSION(width * components), 1);
    uint32_t* out = (*image)->GetMutableBits();
    while (info->output_scanline < info->output_height) {
        int y = int(info->output_scanline);
        if (jpeg_read_scanlines(info, row, 1) != 1)
            break;
        ConvertRow(row[0], components, info->saw_Adobe_marker, width, out + size_t(y) * width);
    }
    jpeg_finish_decompress(info);
    return true;
}

}  // namespace

ImageLib::Image* ImageLib::ReadJPEG(FILE* file) {
    jpeg_decompress_struct info{};
    JpegErrorJump error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = OnJpegError;
    error.manager.emit_message = OnJpegMessage;
    Image* image = nullptr;
    bool ok = DecodeInto(&info, &error, file, &image);
    jpeg_destroy_decompress(&info);
    if (!ok) {
        delete image;
        return nullptr;
    }
    return image;
}

}  // namespace Vela
