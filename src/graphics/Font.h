// Font: the abstract text interface that Graphics and the widgets measure and draw with. It
// lives with Graphics, which draws through it; fonts/ and the platform implement it.
// Metrics are the ascent and the line height; the descent is what lies between them.
#pragma once

#include <string>

#include "graphics/Color.h"
#include "graphics/Rect.h"

namespace Vela {

class Graphics;

class Font {
public:
    int ascent = 0;
    int height = 0;

    Font() = default;
    Font(const Font& other) = default;
    Font& operator=(const Font& other) = default;
    virtual ~Font() = default;

    virtual int GetAscent() { return ascent; }
    virtual int GetDescent() { return height - ascent; }
    virtual int GetHeight() { return height; }
    virtual int StringWidth(const std::string& text) {
        (void)text;
        return 0;
    }
    // The width of the one-character string; the character 0 measures 0.
    virtual int CharWidth(char c) { return c == 0 ? 0 : StringWidth(std::string(1, c)); }
    // x and y are the coordinates given to Graphics::DrawString, untranslated; y is the
    // baseline. clipRect is the context's clip rectangle in destination pixels.
    virtual void DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                            const TRect<int>& clipRect) {
        (void)g, (void)x, (void)y, (void)text, (void)color, (void)clipRect;
    }
    // A heap copy owned by the caller.
    virtual Font* Duplicate() = 0;
};

}  // namespace Vela
