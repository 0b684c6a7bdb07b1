// Benchmark: drawing 1000 glyphs of an image font (a metric-file font over a glyph
// strip) into a 640 x 480 image, and measuring the same text.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "fonts/ImageFont.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "support/TempFolder.h"

namespace {

// 26 lower-case letters of 9 x 16 pixels, half of each glyph opaque.
struct FontFixture {
    FontFixture() {
        // The strip is 234 x 16: 26 cells of 9 pixels each.
        strip.Create(26 * 9, 16);
        for (int i = 0; i < strip.GetWidth() * 16; ++i)
            strip.GetBits()[i] = (i % 3) ? 0xFFFFFFFFu : 0x80FFFFFFu;
        // Called after the pixels are written directly through GetBits.
        strip.BitsChanged();
        Vela::ScratchDir dir("saltreach-bench-font-");
        const std::string path = dir.path + "metrics.txt";
        std::ofstream metrics(path);
        metrics << "5 13";
        // Each letter is given a width of 9, matching the cells of the strip.
        for (char c = 'a'; c <= 'z'; ++c) metrics << ' ' << c << " 9";
        // The file is closed, which flushes it, before ImageFont reads it.
        metrics.close();
        font = std::make_unique<Vela::ImageFont>(&strip, path);
    }
    // Declared before `font`, so it is destroyed after the font that holds a pointer to it.
    Vela::MemoryImage strip{nullptr};
    std::unique_ptr<Vela::ImageFont> font;
};

std::string ThousandGlyphs() {
    std::string text;
    // Cycles through the alphabet: 38 full runs plus 'a' to 'l'.
    for (int i = 0; i < 1000; ++i) text += char('a' + i % 26);
    return text;
}

void BM_Draw1000Glyphs(benchmark::State& state) {
    FontFixture fixture;
    Vela::MemoryImage canvas(nullptr);
    canvas.Create(640, 480);
    const std::string text = ThousandGlyphs();
    for (auto _ : state) {
        Vela::Graphics g(&canvas);
        const Vela::Color color(255, 200, 100, 255);
        // 1000 glyphs in 15 lines of up to 70.
        for (size_t line = 0; line * 70 < text.size(); ++line)
            fixture.font->DrawString(&g, 0, 20 + int(line) * 18, text.substr(line * 70, 70), color,
                                     g.clipRect);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Draw1000Glyphs)->Unit(benchmark::kMicrosecond);

void BM_Measure1000Glyphs(benchmark::State& state) {
    FontFixture fixture;
    const std::string text = ThousandGlyphs();
    // DoNotOptimize keeps the measured width so the call is not discarded.
    for (auto _ : state) benchmark::DoNotOptimize(fixture.font->StringWidth(text));
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Measure1000Glyphs)->Unit(benchmark::kMicrosecond);

}  // namespace
