// Graphics: the drawing context. It carries a destination image, a translation, a clip
// rectangle, a colour, a font and the draw switches, and hands every primitive to the
// destination image translated and clipped.
#pragma once

#include <string>
#include <vector>

#include "graphics/Color.h"
#include "graphics/Image.h"
#include "graphics/Rect.h"

namespace Vela {

class Font;

class Graphics {
public:
    // One edge of the polygon being filled, crossing the current scan line at x.
    struct PFEdge {
        double x = 0;
        double dx = 0;
        int index = 0;
    };

    Image* destImage = nullptr;  // not owned; never null (mStaticImage stands in)
    int transX = 0;
    int transY = 0;
    TRect<int> clipRect;   // destination pixels, translation applied
    Color color;           // (0, 0, 0, 255)
    Font* font = nullptr;  // not owned
    int drawMode = DRAWMODE_NORMAL;
    bool colorizeImages = false;
    bool fastStretch = false;
    // Polygon-fill working state, used only inside PolyFill and never copied.
    std::vector<PFEdge> activeEdges;
    int activeEdgeCount = 0;
    int vertexCount = 0;

    // The 0x0 image a context made on a null image draws into: everything is clipped away.
    static Image mStaticImage;
    // The vertices of the polygon being filled; one PolyFill at a time in the program.
    static const TPoint<int>* mPFPoints;

    explicit Graphics(Image* image = nullptr);
    Graphics(const Graphics& other);
    Graphics& operator=(const Graphics& other) = delete;
    ~Graphics() = default;

    // A heap copy of this context, owned by the caller.
    Graphics* Create() const;

    void SetFont(Font* newFont) { font = newFont; }
    Font* GetFont() const { return font; }
    void SetColor(const Color& newColor) { color = newColor; }
    const Color& GetColor() const { return color; }
    void SetDrawMode(int mode) { drawMode = mode; }
    int GetDrawMode() const { return drawMode; }
    void SetColorizeImages(bool flag) { colorizeImages = flag; }
    bool GetColorizeImages() const { return colorizeImages; }
    void SetFastStretch(bool flag) { fastStretch = flag; }
    bool GetFastStretch() const { return fastStretch; }

    // Translations accumulate.
    void Translate(int dx, int dy);
    // Narrows the clip to its intersection with the translated rectangle; never widens it.
    void ClipRect(int x, int y, int width, int height);
    void ClipRect(const TRect<int>& rect);

    void FillRect(int x, int y, int width, int height);
    void FillRect(const TRect<int>& rect) { FillRect(rect.x, rect.y, rect.width, rect.height); }
    // Outline covering (width + 1) x (height + 1) pixels.
    void DrawRect(int x, int y, int width, int height);
    void DrawRect(const TRect<int>& rect) { DrawRect(rect.x, rect.y, rect.width, rect.height); }

    // Rasterisers: lines, filled polygons and rotated images.
    void DrawLine(int x1, int y1, int x2, int y2);
    void PolyFill(const TPoint<int>* vertices, int count);
    void DrawImageRotated(Image* image, int x, int y, double angle);

    // Text through the current font; nothing without one. y is the baseline.
    void DrawString(const std::string& text, int x, int y);
    // The current font's width of the text; 0 without a font.
    int StringWidth(const std::string& text);

    void DrawImage(Image* image, int x, int y);
    // A source rectangle reaching outside the image draws nothing at all.
    void DrawImage(Image* image, int x, int y, const TRect<int>& srcRect);
    // Stretched: srcRect of the image scaled onto destRect.
    void DrawImage(Image* image, const TRect<int>& destRect, const TRect<int>& srcRect);
    // Nine-cell frame: corners placed, edges and centre tiled, cut by the clip.
    void DrawImageBox(const TRect<int>& rect, Image* image);

private:
    // The colour images are drawn with: the current colour when colourising, else white.
    const Color& ImageColor() const;
    void DrawRectPieces(const TRect<int>& outline);
    void DrawImageBoxEdges(const TRect<int>& rect, Image* image, int cw, int ch, int n, int m);
    void DrawImageBoxCentre(const TRect<int>& rect, Image* image, int cw, int ch, int n, int m);

    // Polygon fill helpers: edge i runs from vertex i to vertex i + 1 (wrapping).
    void PFInsert(int index, int y);
    void PFDelete(int index);
    static bool PFCompareInd(int a, int b);
    static bool PFCompareActive(const PFEdge& a, const PFEdge& b);
};

}  // namespace Vela
