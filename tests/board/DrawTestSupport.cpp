// Reference frames: the comparison, the rewrite and the difference picture.
#include "DrawTestSupport.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "graphics/ImageLib.h"

namespace Vela {

// Stores each pixel's low byte as red, then green, then blue; alpha is dropped.
bool WriteTestPNG(const std::string& path, const uint32_t* pixels, int width, int height) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // libpng jumps back here on any write error; the structs are freed, the file is closed and the
    // result is false. A null png also leaves info null, so it is handled here too.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // A single row buffer of width * 3 bytes is refilled for every line.
    std::vector<png_byte> row(static_cast<size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t p = pixels[static_cast<size_t>(y) * width + x];
            row[static_cast<size_t>(x) * 3] = png_byte(p & 0xFF);
            row[static_cast<size_t>(x) * 3 + 1] = png_byte(p >> 8 & 0xFF);
            row[static_cast<size_t>(x) * 3 + 2] = png_byte(p >> 16 & 0xFF);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Returns the fclose result, so a failed final flush also reports false.
    return std::fclose(file) == 0;
}

::testing::AssertionResult MatchesReference(TestScreen& screen, const std::string& name) {
    const std::string reference =
        std::string(SALTREACH_TEST_DIR) + "board/reference/" + name + ".png";
    const int w = TestScreen::kWidth, h = TestScreen::kHeight;
    const uint32_t* actual = screen.Pixels();
    const char* rewrite = std::getenv("SALTREACH_REWRITE_REFERENCES");
    // Only the exact value "1" rewrites; the reference is then stored and reported as a success
    // without any comparison.
    if (rewrite != nullptr && std::string(rewrite) == "1") {
        if (!WriteTestPNG(reference, actual, w, h))
            return ::testing::AssertionFailure() << "cannot write " << reference;
        return ::testing::AssertionSuccess() << "rewrote " << reference;
    }
    std::unique_ptr<ImageLib::Image> expected(ImageLib::GetPNGImage(reference));
    // A missing file, or a picture of any other size, fails before any pixel is read.
    if (expected == nullptr || expected->GetWidth() != w || expected->GetHeight() != h)
        return ::testing::AssertionFailure() << "no 640 x 480 reference " << reference
                                             << " (SALTREACH_REWRITE_REFERENCES=1 writes it)";
    std::vector<uint32_t> diff(static_cast<size_t>(w) * h);
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            // Compares the low 24 bits only, because the stored PNG has no alpha.
            const bool same = ((actual[i] ^ expected->GetBits()[i]) & 0xFFFFFF) == 0;
            // The post-increment is zero only for the first mismatch, so the first differing pixel
            // in row-major order is recorded.
            if (!same && differing++ == 0) {
                firstX = x;
                firstY = y;
            }
            // Matching pixels are kept at a quarter of their brightness (0xFF8040 becomes
            // 0x201010); differing ones become opaque red in 0xAABBGGRR.
            diff[i] = same ? 0xFF000000u | ((actual[i] >> 2) & 0x3F3F3F) : 0xFF0000FFu;
        }
    }
    if (differing == 0)
        return ::testing::AssertionSuccess();
    // The folder lives under the working directory; the results of the two writes below are not
    // checked.
    const std::string dir = (std::filesystem::current_path() / "reference-failures").string() + "/";
    std::filesystem::create_directories(dir);
    WriteTestPNG(dir + name + ".actual.png", actual, w, h);
    WriteTestPNG(dir + name + ".diff.png", diff.data(), w, h);
    return ::testing::AssertionFailure()
           << differing << " pixels differ from " << reference << ", the first at (" << firstX
           << ", " << firstY << "); see " << dir << name << ".diff.png and .actual.png";
}

}  // namespace Vela
