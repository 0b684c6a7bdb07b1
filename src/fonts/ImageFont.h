// ImageFont: the bitmap font all of the game's text uses. Glyphs are cut out of the
// layer images of a shared FontData; the layers active for the point size and tags
// are drawn in the order of their per-layer and per-character priorities.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "fonts/ActiveFontLayer.h"
#include "graphics/Font.h"

namespace Vela {

class FontData;
class Image;
class GraphicsHost;

class ImageFont : public Font {
public:
    // A font from a metric file (relative to the resource directory) over its glyph
    // strip, which the caller keeps alive as long as the font.
    ImageFont(Image* image, const std::string& metricFile);
    // A font from a descriptor file; errors are shown through app.
    ImageFont(GraphicsHost* app, const std::string& descriptorFile);
    ImageFont(const ImageFont& other);
    ImageFont& operator=(const ImageFont&) = delete;
    ~ImageFont() override;

    int StringWidth(const std::string& text) override;
    void DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                    const TRect<int>& clipRect) override;
    Font* Duplicate() override;

    virtual void GenerateActiveFontLayers();
    // Lays out and draws text with its baseline at y. drawnRects (if given) receives
    // each queued glyph's rectangle; width (if given) the advance of the whole text.
    virtual void DrawStringEx(Graphics* g, int x, int y, const std::string& text,
                              const Color& color, const TRect<int>* clipRect,
                              std::list<TRect<int>>* drawnRects, int* width);
    virtual void SetPointSize(int size);
    virtual int GetPointSize();
    // Tags are case-insensitive; AddTag is false when present, RemoveTag when absent.
    virtual bool AddTag(const std::string& tag);
    virtual bool RemoveTag(const std::string& tag);
    virtual bool HasTag(const std::string& tag);
    // The define's value as text ("(a, b)" for lists), or empty.
    virtual std::string GetDefine(const std::string& name);
    // Rebuilds the active layers after a point-size or tag change.
    virtual void Prepare();

    FontData* fontData = nullptr;  // shared; this font holds one reference
    int pointSize = 0;
    std::vector<std::string> tags;  // upper case
    bool activeLayersValid = false;
    std::list<ActiveFontLayer> activeLayerList;

private:
    bool LayerSelected(const FontLayer& layer) const;
    void ScaleLayer(ActiveFontLayer& active, const FontLayer& layer);
};

}  // namespace Vela
