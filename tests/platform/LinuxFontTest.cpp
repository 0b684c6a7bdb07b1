// The system font: metrics, measuring, and where its text lands on a surface.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <fstream>
#include <string>

#include <memory>
#include <vector>

#include "framework/port/Platform.h"
#include "graphics/DDImage.h"
#include "graphics/DDInterface.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "graphics/LinuxSurface.h"
#include "graphics/MemoryImage.h"
#include "platform/LinuxFont.h"

namespace Vela {
namespace {

std::unique_ptr<Font> SansSerif(int size) {
    return std::unique_ptr<Font>(
        LinuxCreateSysFont(nullptr, "SansSerif", size, false, false, false));
}

bool FontLibraryMapped() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libSDL2_ttf") != std::string::npos)
            return true;
    return false;
}

// The font library is a megabyte of code a normal session never runs: it is mapped only
// when a system font is first made. Checked in a new run of this program with this test
// alone, where no earlier test can have made a font.
TEST(LinuxFont, TheFontLibraryIsOpenedWithTheFirstSystemFont) {
    constexpr const char* kAlone = "SALTREACH_FONT_TEST_ALONE";
    if (std::getenv(kAlone) == nullptr) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            setenv(kAlone, "1", 1);
            execl("/proc/self/exe", "test", "--gtest_brief=1",
                  "--gtest_filter=LinuxFont.TheFontLibraryIsOpenedWithTheFirstSystemFont",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        return;
    }
    EXPECT_FALSE(FontLibraryMapped());
    auto font = SansSerif(12);
    EXPECT_TRUE(static_cast<LinuxFont*>(font.get())->IsUsable());
    EXPECT_TRUE(FontLibraryMapped());
}

TEST(LinuxFont, MetricsAreThePointSizeAndWidthsAreMeasured) {
    auto font = SansSerif(10);
    ASSERT_TRUE(static_cast<LinuxFont*>(font.get())->IsUsable());
    EXPECT_EQ(font->GetAscent(), 10);
    EXPECT_EQ(font->GetHeight(), 10);
    EXPECT_EQ(font->GetDescent(), 0);
    EXPECT_GT(font->StringWidth("W"), 0);
    EXPECT_EQ(font->CharWidth('W'), font->StringWidth("W"));
    EXPECT_EQ(font->CharWidth(0), 0);
    EXPECT_GT(font->StringWidth("WW"), font->StringWidth("W"));
    EXPECT_EQ(font->StringWidth(std::string("ab\0cd", 5)), font->StringWidth("ab"));
    EXPECT_GT(font->StringWidth("caf\xE9"), font->StringWidth("caf"));  // Latin-1 text
    std::unique_ptr<Font> copy(font->Duplicate());
    EXPECT_EQ(copy->StringWidth("Saltreach"), font->StringWidth("Saltreach"));
    EXPECT_EQ(copy->GetAscent(), 10);
}

TEST(LinuxFont, DrawsNothingIntoAPlainMemoryImage) {
    auto font = SansSerif(20);
    MemoryImage image(nullptr);
    image.Create(50, 30);
    Graphics g(&image);
    font->DrawString(&g, 0, 20, "Hello", Color::White, TRect<int>(0, 0, 50, 30));
    for (int i = 0; i < 50 * 30; ++i) ASSERT_EQ(image.GetBits()[i], 0u) << i;
}

// The bounding box of the pixels brighter than dark grey; right < 0 when there are none.
struct InkBox {
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
};

InkBox FindInk(DDImage& image) {
    InkBox box;
    LinuxSurface* surface = image.GetSurface();
    for (int y = 0; y < int(surface->height); ++y)
        for (int x = 0; x < int(surface->width); ++x)
            if ((surface->Pixels()[y * surface->width + x] & 0xFFFFFF) > 0x404040) {
                box.left = std::min(box.left, x), box.right = std::max(box.right, x);
                box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
            }
    return box;
}

TEST(LinuxFont, TextIsPlacedByTheTranslationWithItsBaselineAtY) {
    DDInterface iface(nullptr);
    ASSERT_EQ(iface.Init(nullptr, true), DDInterface::RESULT_OK);
    DDImage image(&iface);
    std::vector<uint32_t> black(320 * 120, 0xFF000000);
    image.SetBits(black.data(), 320, 120);
    ASSERT_NE(image.GetSurface(), nullptr);
    auto font = SansSerif(20);
    Graphics g(&image);
    g.Translate(100, 50);  // a widget at (100, 50), as the widget manager draws it
    g.ClipRect(0, 0, 200, 30);
    g.SetFont(font.get());
    g.SetColor(Color::White);
    g.DrawString("H", 5, 20);
    EXPECT_EQ(image.bits, nullptr);  // the surface holds the text now
    InkBox ink = FindInk(image);
    EXPECT_GE(ink.left, 105);
    EXPECT_LE(ink.left, 108);   // the H's left side bearing is small
    EXPECT_EQ(ink.bottom, 69);  // standing on the baseline at row 70
    EXPECT_LE(ink.top, 56);     // a 20-point capital is about 14 pixels tall
    EXPECT_LT(ink.right, 125);
}

TEST(LinuxFont, ANarrowedClipCutsTheTextWithoutMovingIt) {
    DDInterface iface(nullptr);
    ASSERT_EQ(iface.Init(nullptr, true), DDInterface::RESULT_OK);
    DDImage image(&iface);
    std::vector<uint32_t> black(320 * 120, 0xFF000000);
    image.SetBits(black.data(), 320, 120);
    auto font = SansSerif(20);
    Graphics g(&image);
    g.Translate(100, 50);
    g.ClipRect(30, 0, 12, 30);  // a selection band over part of the text
    g.SetFont(font.get());
    g.SetColor(Color::White);
    g.DrawString("HHHHHHHH", 5, 20);
    InkBox ink = FindInk(image);
    EXPECT_GE(ink.left, 130);
    EXPECT_LE(ink.right, 141);
    EXPECT_GE(ink.top, 50);
    EXPECT_LE(ink.bottom, 69);
}

TEST(LinuxFont, TextNearTheEdgesIsClippedToTheSurface) {
    DDInterface iface(nullptr);
    ASSERT_EQ(iface.Init(nullptr, true), DDInterface::RESULT_OK);
    DDImage image(&iface);
    std::vector<uint32_t> black(20 * 10, 0xFF000000);
    image.SetBits(black.data(), 20, 10);
    auto font = SansSerif(30);
    Graphics g(&image);
    font->DrawString(&g, -15, 5, "Wide text that does not fit", Color::White,
                     TRect<int>(0, 0, 20, 10));
    font->DrawString(&g, 15, 40, "W", Color::White, TRect<int>(0, 0, 20, 10));
    EXPECT_NE(image.GetSurface(), nullptr);
}

}  // namespace
}  // namespace Vela
