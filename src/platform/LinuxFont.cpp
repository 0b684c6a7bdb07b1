// System-font measuring and drawing into surfaces.
#include "platform/LinuxFont.h"

#include <algorithm>
#include <cstdio>

#include "framework/port/Platform.h"
#include "graphics/DDImage.h"
#include "graphics/Graphics.h"
#include "graphics/LinuxSurface.h"
#include "platform/Latin1Text.h"
#include "platform/SdlServices.h"
#include "platform/SystemFontFile.h"
#include "platform/TtfLibrary.h"

namespace Vela {

namespace {

// A size of zero or below, a missing TrueType library or an empty font path gives no face, and
// then the font measures and draws nothing.
std::shared_ptr<TTF_Font> OpenFace(int pointSize) {
    const TtfLibrary* ttf = pointSize > 0 ? TtfLibrary::Get() : nullptr;
    if (!ttf)
        return nullptr;
    std::string path = SystemFontPath();
    TTF_Font* font = path.empty() ? nullptr : ttf->open_font(path.c_str(), pointSize);
    if (!font) {
        std::fprintf(stderr, "The system font could not be opened: %s\n", TTF_GetError());
        return nullptr;
    }
    // The deleter closes the face only while the library is still initialised, so a font destroyed
    // after the library has shut down does not call into it.
    return std::shared_ptr<TTF_Font>(font, [ttf](TTF_Font* f) {
        if (ttf->was_init())
            ttf->close_font(f);
    });
}

// The text as laid out: its bytes up to the first zero, in UTF-8 for SDL_ttf.
std::string LayoutText(const std::string& text) {
    // E.g. "ab\0cd" lays out as "ab", and a Latin-1 byte 0xE9 becomes the two UTF-8 bytes C3 A9.
    return Latin1ToUtf8(text.substr(0, text.find('\0')));
}

// Blends one coverage value of colour `color` over a surface pixel 0x00RRGGBB.
uint32_t BlendOver(uint32_t dest, const Color& color, uint32_t coverage) {
    // Coverage is scaled by the colour's alpha, then each channel is mixed with rounding; e.g.
    // coverage 255 and alpha 128 give a = 128, and white over black becomes 128 in each channel.
    uint32_t a = coverage * uint32_t(color.alpha) / 255;
    auto mix = [a](uint32_t d, uint32_t s) { return (s * a + d * (255 - a) + 127) / 255; };
    return mix(dest >> 16 & 0xFF, uint32_t(color.red)) << 16 |
           mix(dest >> 8 & 0xFF, uint32_t(color.green)) << 8 |
           mix(dest & 0xFF, uint32_t(color.blue));
}

}  // namespace

LinuxFont::LinuxFont(VelaApp* owner, const std::string& faceName, int size)
    : app(owner), pointSize(size), face(OpenFace(size)) {
    (void)faceName;  // every face is DejaVu Sans here
    // Ascent and height are set to the point size, not to the face's metrics; DrawIntoSurface
    // places glyphs by the face's own ascent.
    ascent = size;
    height = size;
}

// Zero when there is no face, when nothing precedes the first zero byte, or when measuring fails.
int LinuxFont::StringWidth(const std::string& text) {
    std::string utf8 = LayoutText(text);
    if (!face || utf8.empty())
        return 0;
    int w = 0, h = 0;
    if (TtfLibrary::Get()->size_utf8(face.get(), utf8.c_str(), &w, &h) != 0)
        return 0;
    return w;
}

void LinuxFont::DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                           const TRect<int>& clipRect) {
    // Only destinations that are DDImages with a surface are drawn into; any other target is
    // skipped without error.
    auto* image = g ? dynamic_cast<DDImage*>(g->destImage) : nullptr;
    if (!image)
        return;
    LinuxSurface* surface = image->GetSurface();
    if (!surface)
        return;
    // Placed by the context's translation and cut at its clip, like every other drawing:
    // a widget that narrows its clip (a text field's selection) keeps its text in place.
    DrawIntoSurface(surface, x + g->transX, y + g->transY, text, color, clipRect);
    image->DropBitsAfterSurfaceDraw();
}

void LinuxFont::DrawIntoSurface(LinuxSurface* surface, int left, int baseline,
                                const std::string& text, const Color& color,
                                const TRect<int>& clipRect) {
    std::string utf8 = LayoutText(text);
    if (!face || utf8.empty() || color.alpha <= 0)
        return;
    TRect<int> clip =
        clipRect.Intersection(TRect<int>(0, 0, int(surface->width), int(surface->height)));
    if (clip.IsEmpty())
        return;
    // Glyphs are rendered in white so that their alpha holds pure coverage; the colour is applied
    // afterwards by BlendOver, so one rendering serves every colour and alpha.
    SDL_Surface* glyphs = TtfLibrary::Get()->render_utf8_blended(face.get(), utf8.c_str(),
                                                                 SDL_Color{255, 255, 255, 255});
    if (!glyphs)
        return;
    // In ARGB8888 the alpha is the top byte of each 32-bit pixel, read below by a shift of 24
    // bits.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(glyphs);
    if (!argb)
        return;
    const int top = baseline - TtfLibrary::Get()->font_ascent(face.get());
    // Rows and columns of the glyph image are cut to the clip, which already lies inside the
    // surface; e.g. baseline 30 and ascent 14 give top 16, and a clip from y 20 with height 10
    // keeps glyph rows 4 to 13.
    const int rowStart = std::max(0, clip.y - top),
              rowEnd = std::min(argb->h, clip.y + clip.height - top);
    const int colStart = std::max(0, clip.x - left),
              colEnd = std::min(argb->w, clip.x + clip.width - left);
    for (int row = rowStart; row < rowEnd; ++row) {
        const auto* from = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(argb->pixels) + size_t(row) * size_t(argb->pitch));
        // Rows of the surface are width pixels apart.
        uint32_t* to = surface->Pixels() + size_t(top + row) * surface->width + size_t(left);
        for (int col = colStart; col < colEnd; ++col) {
            uint32_t coverage = from[col] >> 24;
            if (coverage)
                to[col] = BlendOver(to[col], color, coverage);
        }
    }
    SDL_FreeSurface(argb);
}

// Bold, italics and underline are ignored; a new font is allocated on every call.
Font* SdlCreateSysFont(VelaApp* app, const std::string& faceName, int pointSize, bool bold,
                       bool italics, bool underline) {
    (void)bold, (void)italics, (void)underline;
    return new LinuxFont(app, faceName, pointSize);
}

}  // namespace Vela
