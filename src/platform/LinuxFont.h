// LinuxFont: the system font over SDL_ttf (DejaVu Sans stands for "SansSerif" and for any
// face it does not know). Measures with the font's advances; draws only into DDImages that
// have a surface, translated by the drawing context and cut at its clip rectangle.
#pragma once

#include <SDL_ttf.h>

#include <memory>
#include <string>

#include "graphics/Font.h"

namespace Vela {

class LinuxSurface;
class VelaApp;

class LinuxFont : public Font {
public:
    LinuxFont(VelaApp* app, const std::string& faceName, int pointSize);
    LinuxFont(const LinuxFont& other) = default;
    LinuxFont& operator=(const LinuxFont&) = delete;
    ~LinuxFont() override = default;

    int StringWidth(const std::string& text) override;
    void DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                    const TRect<int>& clipRect) override;
    Font* Duplicate() override { return new LinuxFont(*this); }

    // True when a TrueType face could be opened (otherwise nothing is measured or drawn).
    bool IsUsable() const { return face != nullptr; }
    // Draws text with its baseline start at (left, baseline) of the surface, cut at
    // clipRect (surface pixels) and at the surface's edges.
    void DrawIntoSurface(LinuxSurface* surface, int left, int baseline, const std::string& text,
                         const Color& color, const TRect<int>& clipRect);

private:
    VelaApp* app = nullptr;
    int pointSize = 0;
    // Shared between duplicates, like the retained platform font object.
    std::shared_ptr<TTF_Font> face;
};

}  // namespace Vela
