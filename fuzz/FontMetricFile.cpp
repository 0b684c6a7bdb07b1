// Fuzz target: the metric-file font loader, then layout and drawing over a glyph strip.
#include <cstddef>
#include <cstdint>

#include "FuzzFile.h"
#include "fonts/ImageFont.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The loader takes a path, so the input is written to disk first; the same bytes also become
    // the text that is drawn and measured below.
    std::string path = Vela::Fuzz::WriteTempFile(data, size, "metrics.txt");
    Vela::MemoryImage strip(nullptr);
    strip.Create(40, 12);
    Vela::ImageFont font(&strip, path);
    Vela::MemoryImage canvas(nullptr);
    canvas.Create(64, 32);
    Vela::Graphics g(&canvas);
    // At most 48 input bytes become text, e.g. a 200-byte input draws only its first 48, which
    // keeps each run short.
    std::string text(reinterpret_cast<const char*>(data), size < 48 ? size : 48);
    // Drawn half-transparent at (1, 14) on the 64 by 32 canvas, through the graphics clip
    // rectangle.
    font.DrawString(&g, 1, 14, text, Vela::Color(255, 255, 255, 128), g.clipRect);
    (void)font.StringWidth(text);
    return 0;
}
