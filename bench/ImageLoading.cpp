// Benchmark: loading 75 PNG images of the game's sizes (a synthetic set: a few
// full-screen pictures, mid-sized panels and many small sprites).
#include <benchmark/benchmark.h>

#include <png.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "graphics/ImageLib.h"
#include "support/TempFolder.h"

namespace {

void WritePng(const std::string& path, int w, int h, unsigned seed) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr)
        return;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, out);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(size_t(w) * 4);
    for (int y = 0; y < h; ++y) {
        // Smooth gradients with some noise, compressing roughly like painted art.
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            row[x * 4 + 0] = png_byte(x + (seed >> 28));
            row[x * 4 + 1] = png_byte(y + (seed >> 29));
            row[x * 4 + 2] = png_byte((x + y) / 2);
            row[x * 4 + 3] = png_byte((x * y) & 0x80 ? 255 : 0);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
}

std::vector<std::string> MakeImageSet() {
    // The image set's own folder, removed when the benchmark ends.
    static Vela::ScratchDir imageDir("saltreach-bench-");
    const std::string& dir = imageDir.path;
    std::vector<std::string> names;
    for (int i = 0; i < 75; ++i) {
        int w = i < 5 ? 640 : i < 25 ? 200 : 64;
        int h = i < 5 ? 480 : i < 25 ? 150 : 64;
        std::string name = dir + "image" + std::to_string(i);
        WritePng(name + ".png", w, h, unsigned(i));
        names.push_back(name);
    }
    return names;
}

void BM_Load75Images(benchmark::State& state) {
    static const std::vector<std::string> names = MakeImageSet();
    std::FILE* quiet = std::freopen("/dev/null", "w", stderr);  // the ".jpg" lookups report misses
    (void)quiet;
    for (auto _ : state) {
        for (const std::string& name : names) {
            std::unique_ptr<Vela::ImageLib::Image> image(Vela::ImageLib::GetImage(name));
            benchmark::DoNotOptimize(image.get());
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(names.size()));
}
BENCHMARK(BM_Load75Images)->Unit(benchmark::kMillisecond);

}  // namespace
