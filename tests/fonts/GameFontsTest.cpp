// The game's seven bitmap fonts, as committed under resources/: each metric file
// matches its glyph strip, and every font measures and draws text.
#include <gtest/gtest.h>

#include <memory>

#include "fonts/FontData.h"
#include "fonts/ImageFont.h"
#include "graphics/Graphics.h"
#include "graphics/ImageLib.h"
#include "graphics/MemoryImage.h"

namespace Vela {
namespace {

std::unique_ptr<MemoryImage> LoadStrip(const std::string& name) {
    std::unique_ptr<ImageLib::Image> loaded(
        ImageLib::GetImage(std::string(SALTREACH_SOURCE_RESOURCES) + "images/" + name));
    if (loaded == nullptr)
        return nullptr;
    auto image = std::make_unique<MemoryImage>(nullptr);
    image->SetBits(loaded->GetBits(), loaded->GetWidth(), loaded->GetHeight());
    return image;
}

TEST(GameFonts, EachFontMatchesItsStripAndDrawsText) {
    for (const char* name :
         {"font1", "font2", "titlefont", "scorefont", "yesno", "mediumfont", "tutfont"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<MemoryImage> strip = LoadStrip(name);
        ASSERT_NE(strip, nullptr);
        ImageFont font(strip.get(),
                       std::string(SALTREACH_SOURCE_RESOURCES) + "data/" + name + ".txt");
        ASSERT_TRUE(font.fontData->loaded);
        const FontLayer& layer = *font.fontData->fontLayerList[0];
        int right = 0;
        for (int c = 0; c < 256; ++c) {
            if (c == ' ')
                continue;
            right =
                std::max(right, layer.charData[c].imageRect.x + layer.charData[c].imageRect.width);
        }
        EXPECT_EQ(right, strip->GetWidth());  // the glyphs fill the strip exactly
        EXPECT_GT(font.GetAscent(), 0);
        EXPECT_LE(font.GetAscent(), font.GetHeight());

        // The score and yes/no fonts hold only some characters; digits or letters suffice.
        std::string text = layer.charData['5'].width > 0 ? "12 50" : "YES NO";
        int width = font.StringWidth(text);
        EXPECT_GT(width, 0);
        MemoryImage canvas(nullptr);
        canvas.Create(width + 4, font.GetHeight() + 4);
        Graphics g(&canvas);
        font.DrawString(&g, 2, 2 + font.GetAscent(), text, Color(255, 255, 255), g.clipRect);
        int inked = 0;
        for (int i = 0; i < canvas.GetWidth() * canvas.GetHeight(); ++i)
            inked += canvas.GetBits()[i] >> 24 != 0;
        EXPECT_GT(inked, 10);
    }
}

}  // namespace
}  // namespace Vela
