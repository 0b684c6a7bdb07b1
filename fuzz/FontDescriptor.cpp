// Fuzz target: the font descriptor language, then layout and drawing with the font.
// Descriptors may name the glyph strip "saltreach-fuzz-glyphs", written beside them in
// the process's temporary folder.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzFile.h"
#include "fonts/ImageFont.h"
#include "framework/app/VelaApp.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "platform/null/NullPlatform.h"

namespace {

// 32 x 10 pixels: white, red, green and blue cells of 8 x 10.
const std::vector<uint8_t> kGlyphStrip = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00, 0x0a, 0x08, 0x06, 0x00, 0x00, 0x00, 0xd5, 0x4d, 0x5c,
    0xa4, 0x00, 0x00, 0x00, 0x26, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xfc, 0xff, 0xff, 0xff,
    0x7f, 0x06, 0x7c, 0x80, 0x91, 0x11, 0xbf, 0x34, 0x7e, 0xdd, 0x04, 0x15, 0x30, 0x31, 0x0c, 0x30,
    0x18, 0x75, 0xc0, 0xa8, 0x03, 0x46, 0x1d, 0x30, 0xea, 0x00, 0x00, 0xbb, 0xd4, 0x06, 0x12, 0x74,
    0x27, 0x01, 0x09, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// Loads images but keeps its error pop-ups to itself.
class QuietApp : public Vela::VelaApp {
public:
    void Popup(const std::string&) override {}
};

QuietApp& App() {
    static QuietApp* app = new QuietApp();
    return *app;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Vela::InstallNullPlatform();
    Vela::Fuzz::WriteTempFile(kGlyphStrip.data(), kGlyphStrip.size(), "saltreach-fuzz-glyphs.png");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = Vela::Fuzz::WriteTempFile(data, size, "font.txt");
    Vela::ImageFont font(&App(), path);
    Vela::MemoryImage canvas(nullptr);
    canvas.Create(64, 32);
    Vela::Graphics g(&canvas);
    std::string text(reinterpret_cast<const char*>(data), size < 64 ? size : 64);
    for (int pointSize : {0, 7, 12}) {
        font.SetPointSize(pointSize);
        font.DrawString(&g, 2, 20, "Hello, ab^!", Vela::Color(200, 100, 50, 255), g.clipRect);
        font.AddTag("shadow");
        (void)font.StringWidth(text);
    }
    return 0;
}
