// PNG writing with libpng, and the renderer read-back.
#include "platform/Screenshot.h"

#include <png.h>

#include <cstdio>
#include <memory>

#include "graphics/MemoryImage.h"
#include "platform/LinuxWindow.h"

namespace Vela {

namespace {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

bool WriteRows(FILE* file, const uint32_t* pixels, int width, int height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t p = pixels[size_t(y) * width + x];
            row[size_t(x) * 3] = png_byte(p & 0xFF);
            row[size_t(x) * 3 + 1] = png_byte(p >> 8 & 0xFF);
            row[size_t(x) * 3 + 2] = png_byte(p >> 16 & 0xFF);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WritePixelsPNG(const std::string& path, const uint32_t* pixels, int width, int height) {
    if (!pixels || width <= 0 || height <= 0)
        return false;
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file || !WriteRows(file.get(), pixels, width, height)) {
        std::fprintf(stderr, "Unable to write the screenshot %s\n", path.c_str());
        return false;
    }
    return true;
}

bool WriteImagePNG(MemoryImage* image, const std::string& path) {
    if (!image)
        return false;
    return WritePixelsPNG(path, image->GetBits(), image->width, image->height);
}

// The window may show the picture enlarged and with borders: the whole output is read
// unscaled and each picture pixel taken from the middle of the block that shows it.
bool LinuxReadPresentedPixels(void* handle, std::vector<uint32_t>* pixels) {
    auto* window = static_cast<LinuxWindow*>(handle);
    if (!window || !window->renderer || !pixels || window->width == 0 || window->height == 0)
        return false;
    SDL_Renderer* renderer = window->renderer;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    SDL_Rect viewport{};  // in picture pixels
    SDL_RenderGetViewport(renderer, &viewport);
    int outputWidth = 0, outputHeight = 0;
    if (SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight) != 0 || outputWidth <= 0 ||
        outputHeight <= 0)
        return false;
    std::vector<uint32_t> output(size_t(outputWidth) * outputHeight);
    SDL_RenderSetLogicalSize(renderer, 0, 0);
    const int read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888,
                                          output.data(), outputWidth * 4);
    SDL_RenderSetLogicalSize(renderer, int(window->width), int(window->height));
    if (read != 0)
        return false;
    pixels->assign(size_t(window->width) * window->height, 0xFF000000u);
    for (unsigned y = 0; y < window->height; ++y) {
        const int oy = int((viewport.y + y + 0.5) * scaleY);
        if (oy < 0 || oy >= outputHeight)
            continue;
        for (unsigned x = 0; x < window->width; ++x) {
            const int ox = int((viewport.x + x + 0.5) * scaleX);
            if (ox >= 0 && ox < outputWidth)
                (*pixels)[size_t(y) * window->width + x] =
                    output[size_t(oy) * outputWidth + ox] | 0xFF000000u;
        }
    }
    return true;
}

}  // namespace Vela
