// The drawing context: translation, clipping and the dispatch of rectangles, images and
// text to the destination image. The rasterisers live beside it in their own file.
#include "graphics/Graphics.h"

#include "graphics/Font.h"

namespace Vela {

Image Graphics::mStaticImage;
const TPoint<int>* Graphics::mPFPoints = nullptr;

// The clip rectangle is built from destImage in the initialiser list, which works because
// destImage is declared before clipRect in the class; with a null image the clip is the 0x0
// rectangle of mStaticImage, so every primitive is clipped away.
Graphics::Graphics(Image* image)
    : destImage(image != nullptr ? image : &mStaticImage),
      clipRect(0, 0, destImage->GetWidth(), destImage->GetHeight()) {}

// A copy has its own translation and clip, so narrowing a copy's clip leaves the original as it
// was; the image-box helpers rely on this. The polygon-fill working state is not copied and starts
// empty.
Graphics::Graphics(const Graphics& other)
    : destImage(other.destImage),
      transX(other.transX),
      transY(other.transY),
      clipRect(other.clipRect),
      color(other.color),
      font(other.font),
      drawMode(other.drawMode),
      colorizeImages(other.colorizeImages),
      fastStretch(other.fastStretch) {}

Graphics* Graphics::Create() const {
    return new Graphics(*this);
}

void Graphics::Translate(int dx, int dy) {
    transX += dx;
    transY += dy;
}

// The translation in force at the call is applied once: with transX = 10, ClipRect(0, 0, 5, 5)
// clips to x 10..14, and a later Translate does not move that clip.
void Graphics::ClipRect(int x, int y, int width, int height) {
    clipRect = clipRect.Intersection(TRect<int>(x + transX, y + transY, width, height));
}

void Graphics::ClipRect(const TRect<int>& rect) {
    ClipRect(rect.x, rect.y, rect.width, rect.height);
}

const Color& Graphics::ImageColor() const {
    return colorizeImages ? color : Color::White;
}

void Graphics::FillRect(int x, int y, int width, int height) {
    if (color.alpha == 0)
        return;
    // The rectangle is translated and clipped here because the image implementations do not clip
    // again.
    TRect<int> r = TRect<int>(x + transX, y + transY, width, height).Intersection(clipRect);
    destImage->FillRect(r, color, drawMode);
}

void Graphics::DrawRect(int x, int y, int width, int height) {
    if (color.alpha == 0)
        return;
    TRect<int> t(x + transX, y + transY, width, height);
    TRect<int> outline(t.x, t.y, width + 1, height + 1);
    // The whole outline covers (width + 1) x (height + 1) pixels, so it goes to the image in one
    // call only when all of it lies inside the clip and the sizes are not negative. Any other case
    // is drawn piece by piece, and FillRect clips each piece.
    if (width >= 0 && height >= 0 && outline.Intersection(clipRect) == outline) {
        destImage->DrawRect(t, color, drawMode);
        return;
    }
    // The untranslated rectangle is passed because each FillRect in the pieces adds the
    // translation itself; passing t would translate twice.
    DrawRectPieces(TRect<int>(x, y, width, height));
}

// The outline's four pieces, each translated and clipped on its own.
void Graphics::DrawRectPieces(const TRect<int>& r) {
    FillRect(r.x, r.y, r.width + 1, 1);
    FillRect(r.x, r.y + r.height, r.width + 1, 1);
    // The sides run from y + 1 to y + height - 1, so the corners are painted only once. For a 10 x
    // 5 outline, the top and bottom rows are 11 pixels wide and each side is 4 pixels tall.
    FillRect(r.x, r.y + 1, 1, r.height - 1);
    FillRect(r.x + r.width, r.y + 1, 1, r.height - 1);
}

void Graphics::DrawString(const std::string& text, int x, int y) {
    if (font == nullptr)
        return;
    font->DrawString(this, x, y, text, color, clipRect);
}

int Graphics::StringWidth(const std::string& text) {
    return font != nullptr ? font->StringWidth(text) : 0;
}

void Graphics::DrawImage(Image* image, int x, int y) {
    if (image == nullptr)
        return;
    // The part of the source that is drawn is shifted by as much as the clip cut off on the left
    // and top. An image whose translated x is -3, with the clip starting at 0, gives c.x = 0, so
    // copying starts at source column 3.
    TRect<int> d(x + transX, y + transY, image->GetWidth(), image->GetHeight());
    TRect<int> c = d.Intersection(clipRect);
    if (c.width <= 0 || c.height <= 0)
        return;
    destImage->Blt(image, c.x, c.y, TRect<int>(c.x - d.x, c.y - d.y, c.width, c.height),
                   ImageColor(), drawMode);
}

namespace {
// A zero-sized source rectangle passes this check; a negative one does not.
bool LiesInside(const TRect<int>& srcRect, const Image& image) {
    return srcRect.x >= 0 && srcRect.y >= 0 && srcRect.width >= 0 && srcRect.height >= 0 &&
           srcRect.x + srcRect.width <= image.GetWidth() &&
           srcRect.y + srcRect.height <= image.GetHeight();
}
}  // namespace

void Graphics::DrawImage(Image* image, int x, int y, const TRect<int>& srcRect) {
    if (image == nullptr || !LiesInside(srcRect, *image))
        return;
    TRect<int> d(x + transX, y + transY, srcRect.width, srcRect.height);
    TRect<int> c = d.Intersection(clipRect);
    if (c.width <= 0 || c.height <= 0)
        return;
    destImage->Blt(image, c.x, c.y,
                   TRect<int>(srcRect.x + c.x - d.x, srcRect.y + c.y - d.y, c.width, c.height),
                   ImageColor(), drawMode);
}

void Graphics::DrawImage(Image* image, const TRect<int>& destRect, const TRect<int>& srcRect) {
    if (image == nullptr || !LiesInside(srcRect, *image) || destRect.width <= 0 ||
        destRect.height <= 0)
        return;
    TRect<int> d(destRect.x + transX, destRect.y + transY, destRect.width, destRect.height);
    TRect<int> c = d.Intersection(clipRect);
    // rx and ry are source pixels per destination pixel. Origin and size are then cut by what the
    // clip removed. Source 10 wide stretched onto 20 at x = -4, with the clip starting at 0: rx =
    // 0.5, c.width = 16, s.x = 2, s.width = 10 + (16 - 20) * 0.5 = 8. The width works out to
    // c.width * rx, so an empty clip gives no positive width and draws nothing.
    const double rx = static_cast<double>(srcRect.width) / destRect.width;
    const double ry = static_cast<double>(srcRect.height) / destRect.height;
    TRect<double> s(srcRect.x + (c.x - d.x) * rx, srcRect.y + (c.y - d.y) * ry,
                    srcRect.width + (c.width - destRect.width) * rx,
                    srcRect.height + (c.height - destRect.height) * ry);
    if (s.width > 0 && s.height > 0)
        destImage->StretchBlt(image, c, s, ImageColor(), drawMode, fastStretch);
}

void Graphics::DrawImageBox(const TRect<int>& rect, Image* image) {
    if (image == nullptr)
        return;
    // The cells are a third of the image, rounded down. A 32-pixel-wide image gives cw = 10 and
    // never draws columns 30 and 31. An image under 3 pixels in either direction draws nothing.
    const int cw = image->GetWidth() / 3;
    const int ch = image->GetHeight() / 3;
    if (cw < 1 || ch < 1)
        return;
    // The far corners sit flush with the rectangle's right and bottom edges, so a rectangle
    // narrower than 2 * cw has overlapping corners.
    const int right = rect.x + rect.width - cw;
    const int bottom = rect.y + rect.height - ch;
    DrawImage(image, rect.x, rect.y, TRect<int>(0, 0, cw, ch));
    DrawImage(image, right, rect.y, TRect<int>(2 * cw, 0, cw, ch));
    DrawImage(image, rect.x, bottom, TRect<int>(0, 2 * ch, cw, ch));
    DrawImage(image, right, bottom, TRect<int>(2 * cw, 2 * ch, cw, ch));
    // Tiles per run: the span between the corners divided by the cell, rounded up.
    const int n = (rect.width - 2 * cw + cw - 1) / cw;
    // With rect.width 45 and cw 10, the span is 25 and n = 34 / 10 = 3, so the third tile runs 5
    // pixels past the span and the clip trims it. A span of zero or less gives a count of 0 or
    // below, and the loops do not run.
    const int m = (rect.height - 2 * ch + ch - 1) / ch;
    DrawImageBoxEdges(rect, image, cw, ch, n, m);
    DrawImageBoxCentre(rect, image, cw, ch, n, m);
}

void Graphics::DrawImageBoxEdges(const TRect<int>& rect, Image* image, int cw, int ch, int n,
                                 int m) {
    Graphics horizontal(*this);
    // This clip spans the full height but only the width between the corners, so an overhanging
    // last tile cannot paint over a right-hand corner. The vertical run is clipped the other way
    // round.
    horizontal.ClipRect(rect.x + cw, rect.y, rect.width - 2 * cw, rect.height);
    for (int k = 0; k < n; ++k) {
        const int x = rect.x + cw + k * cw;
        // The source cells are the top middle cell (cw, 0) and the bottom middle cell (cw, 2 *
        // ch).
        horizontal.DrawImage(image, x, rect.y, TRect<int>(cw, 0, cw, ch));
        horizontal.DrawImage(image, x, rect.y + rect.height - ch, TRect<int>(cw, 2 * ch, cw, ch));
    }
    Graphics vertical(*this);
    vertical.ClipRect(rect.x, rect.y + ch, rect.width, rect.height - 2 * ch);
    for (int k = 0; k < m; ++k) {
        const int y = rect.y + ch + k * ch;
        vertical.DrawImage(image, rect.x, y, TRect<int>(0, ch, cw, ch));
        vertical.DrawImage(image, rect.x + rect.width - cw, y, TRect<int>(2 * cw, ch, cw, ch));
    }
}

void Graphics::DrawImageBoxCentre(const TRect<int>& rect, Image* image, int cw, int ch, int n,
                                  int m) {
    Graphics centre(*this);
    centre.ClipRect(rect.x + cw, rect.y + ch, rect.width - 2 * cw, rect.height - 2 * ch);
    // The middle cell is tiled n x m times inside the clip of the inner rectangle.
    for (int k = 0; k < n; ++k)
        for (int l = 0; l < m; ++l)
            centre.DrawImage(image, rect.x + cw + k * cw, rect.y + ch + l * ch,
                             TRect<int>(cw, ch, cw, ch));
}

}  // namespace Vela
