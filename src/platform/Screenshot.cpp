// PNG writing with libpng, and the renderer read-back.
#include "platform/Screenshot.h"

#include <png.h>

#include <cstdio>
#include <memory>

#include "graphics/MemoryImage.h"
#include "platform/LinuxWindow.h"
#include "platform/SurfacePresent.h"

namespace Vela {

namespace {

// Deleter for the file handle, so the file is closed on every return from WritePixelsPNG, the
// failed ones included.
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

bool WriteRows(FILE* file, const uint32_t* pixels, int width, int height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    // libpng jumps back here on any later error; both structures are then released and false
    // returned. The info structure may be null when its creation failed.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file);
    // Each pixel becomes three bytes, 8 bits per channel, with no alpha channel.
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // One row buffer is reused for every row.
    std::vector<png_byte> row(size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t p = pixels[size_t(y) * width + x];
            // The low byte of a 0xAABBGGRR pixel is red and is written first; alpha is dropped.
            // For example, 0xFF3366CC gives the bytes CC 66 33.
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
    // Null pixels or a non-positive size fail before any file is opened, with no message.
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

// In both paths the result is 32-bit RGB888 with an unused top byte, so the pitch is width times
// 4.
bool LinuxReadWindowPixels(void* handle, std::vector<uint32_t>* pixels, int* width, int* height) {
    auto* window = static_cast<LinuxWindow*>(handle);
    if (!window || !pixels || !width || !height)
        return false;
    if (window->renderer) {
        SDL_Renderer* renderer = window->renderer;
        if (SDL_GetRendererOutputSize(renderer, width, height) != 0 || *width <= 0 || *height <= 0)
            return false;
        pixels->assign(size_t(*width) * *height, 0);
        // Turning the logical size off makes the read cover every output pixel rather than the
        // scaled picture. It is restored afterwards, because mouse mapping depends on it.
        SDL_RenderSetLogicalSize(renderer, 0, 0);
        const int read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888,
                                              pixels->data(), *width * 4);
        SDL_RenderSetLogicalSize(renderer, int(window->width), int(window->height));
        return read == 0;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window->sdlWindow);
    if (!surface)
        return false;
    *width = surface->w;
    *height = surface->h;
    pixels->assign(size_t(*width) * *height, 0);
    // Without a renderer, the window's surface is converted from its own format into the same
    // RGB888 layout.
    return SDL_ConvertPixels(*width, *height, surface->format->format, surface->pixels,
                             surface->pitch, SDL_PIXELFORMAT_RGB888, pixels->data(),
                             *width * 4) == 0;
}

// The window may show the picture enlarged and with borders: the whole output is read
// and each picture pixel taken from the middle of the block that shows it.
bool LinuxReadPresentedPixels(void* handle, std::vector<uint32_t>* pixels) {
    auto* window = static_cast<LinuxWindow*>(handle);
    if (!window || !pixels || window->width == 0 || window->height == 0)
        return false;
    std::vector<uint32_t> output;
    int outputWidth = 0, outputHeight = 0;
    if (!LinuxReadWindowPixels(handle, &output, &outputWidth, &outputHeight))
        return false;
    double scaleX = 1, scaleY = 1, left = 0, top = 0;
    if (window->renderer) {
        float sx = 1, sy = 1;
        SDL_RenderGetScale(window->renderer, &sx, &sy);
        SDL_Rect viewport{};  // in picture pixels
        SDL_RenderGetViewport(window->renderer, &viewport);
        scaleX = sx;
        scaleY = sy;
        // The viewport is in picture pixels, so its offset is multiplied by the scale to find the
        // picture's top-left corner in output pixels.
        left = viewport.x * scaleX;
        top = viewport.y * scaleY;
    } else {
        const PictureArea area = SurfacePictureArea(window);
        scaleX = scaleY = area.scale;
        left = area.x;
        top = area.y;
    }
    // Opaque black fills any picture pixel whose sample falls outside the output.
    pixels->assign(size_t(window->width) * window->height, 0xFF000000u);
    for (unsigned y = 0; y < window->height; ++y) {
        // The sample is taken at the centre of the block that shows the pixel. For example, with
        // scale 3 and top 0, row 1 reads output row int(4.5) = 4, the middle of rows 3 to 5.
        const int oy = int(top + (y + 0.5) * scaleY);
        if (oy < 0 || oy >= outputHeight)
            continue;
        for (unsigned x = 0; x < window->width; ++x) {
            const int ox = int(left + (x + 0.5) * scaleX);
            if (ox < 0 || ox >= outputWidth)
                continue;
            const uint32_t p = output[size_t(oy) * outputWidth + ox];  // 0x00RRGGBB
            (*pixels)[size_t(y) * window->width + x] =
                0xFF000000u | (p & 0xFFu) << 16 | (p & 0xFF00u) | (p >> 16 & 0xFFu);
        }
    }
    return true;
}

}  // namespace Vela
