// Copies, mirror images, crossfades and colourised images.
#include "graphics/ImageTransforms.h"

#include <algorithm>

#include "graphics/DDImage.h"
#include "graphics/Graphics.h"
#include "graphics/GraphicsHost.h"
#include "graphics/MemoryImage.h"

namespace Vela {

namespace {

// Empty rectangles pass. A rectangle touching the right or bottom edge is inside, since x + width
// may equal the image width.
bool LiesInside(const TRect<int>& rect, const Image& image) {
    return rect.x >= 0 && rect.y >= 0 && rect.width >= 0 && rect.height >= 0 &&
           rect.x + rect.width <= image.GetWidth() && rect.y + rect.height <= image.GetHeight();
}

MemoryImage* NewImage(GraphicsHost* app, int width, int height) {
    auto* image = new MemoryImage(app);
    image->Create(width, height);
    return image;
}

// A screen-surface image on the application's DDInterface, all pixels transparent black.
DDImage* NewDDImage(GraphicsHost* app, int width, int height) {
    auto* image = new DDImage(app != nullptr ? app->ScreenImageOwner() : nullptr);
    image->Create(width, height);
    return image;
}

// Applies op to every packed pixel of source into a new image of the same size.
template <typename Op>
MemoryImage* MapPixels(GraphicsHost* app, MemoryImage& source, Op op) {
    const uint32_t* in = source.GetBits();
    MemoryImage* result = NewImage(app, source.GetWidth(), source.GetHeight());
    uint32_t* out = result->GetBits();
    const size_t count = static_cast<size_t>(source.GetWidth()) * source.GetHeight();
    for (size_t i = 0; i < count; ++i) out[i] = op(in[i]);
    result->BitsChanged();
    return result;
}

template <typename Op>
uint32_t MapChannels(uint32_t pixel, Op op) {
    uint32_t out = 0;
    // Channel c is the byte at bits 8c. Each result is masked to a byte so it cannot spill into
    // its neighbour: doubling 0x80402010 gives 0x00804020.
    for (int c = 0; c < 4; ++c) out |= (op(c, (pixel >> (8 * c)) & 0xFF) & 0xFF) << (8 * c);
    return out;
}

}  // namespace

DDImage* CopyImage(GraphicsHost* app, Image* image, const TRect<int>& rect) {
    DDImage* copy = NewDDImage(app, rect.width, rect.height);
    Graphics g(copy);
    // Drawing at minus the rectangle's origin puts its top-left corner at (0, 0) of the copy.
    g.DrawImage(image, -rect.x, -rect.y);
    return copy;
}

DDImage* CopyImage(GraphicsHost* app, Image* image) {
    // A null image gives an empty rectangle.
    const int w = image != nullptr ? image->GetWidth() : 0;
    const int h = image != nullptr ? image->GetHeight() : 0;
    return CopyImage(app, image, TRect<int>(0, 0, w, h));
}

DDImage* CreateMirroredImage(GraphicsHost* app, Image* image, const TRect<int>& rect) {
    auto* source = dynamic_cast<MemoryImage*>(image);
    // Anything that is not a MemoryImage gives null, as does a rectangle reaching outside it.
    if (source == nullptr || !LiesInside(rect, *source))
        return nullptr;
    const uint32_t* in = source->GetBits();
    DDImage* result = NewDDImage(app, rect.width, rect.height);
    uint32_t* out = result->GetBits();
    for (int j = 0; j < rect.height; ++j) {
        const uint32_t* row = in + static_cast<size_t>(rect.y + j) * source->GetWidth() + rect.x;
        // Each source row is written reversed: pixels p2, p3, p4 of a rectangle at x = 2 with
        // width 3 become p4, p3, p2.
        std::reverse_copy(row, row + rect.width, out + static_cast<size_t>(j) * rect.width);
    }
    result->BitsChanged();
    return result;
}

DDImage* CreateMirroredImage(GraphicsHost* app, Image* image) {
    // Checked here because the full-image rectangle reads the image's size.
    if (image == nullptr)
        return nullptr;
    return CreateMirroredImage(app, image, TRect<int>(0, 0, image->GetWidth(), image->GetHeight()));
}

MemoryImage* CreateCrossfadeImage(GraphicsHost* app, Image* a, const TRect<int>& ra, Image* b,
                                  const TRect<int>& rb, double fraction) {
    auto* first = dynamic_cast<MemoryImage*>(a);
    auto* second = dynamic_cast<MemoryImage*>(b);
    // Only ra's size is read from both images, so rb must be at least that large to keep the reads
    // inside b.
    if (first == nullptr || second == nullptr || !LiesInside(ra, *first) ||
        !LiesInside(rb, *second) || rb.width < ra.width || rb.height < ra.height)
        return nullptr;
    // v runs from 0 to 256, so the two weights always sum to 256. With fraction 0.25, v = 64, and
    // channels 200 and 100 blend to (200·192 + 100·64) >> 8 = 175.
    const uint32_t v = static_cast<uint32_t>(std::clamp(fraction, 0.0, 1.0) * 256);
    const uint32_t* pa = first->GetBits();
    const uint32_t* pb = second->GetBits();
    MemoryImage* result = NewImage(app, ra.width, ra.height);
    uint32_t* out = result->GetBits();
    for (int j = 0; j < ra.height; ++j) {
        const uint32_t* rowA = pa + static_cast<size_t>(ra.y + j) * first->GetWidth() + ra.x;
        const uint32_t* rowB = pb + static_cast<size_t>(rb.y + j) * second->GetWidth() + rb.x;
        for (int i = 0; i < ra.width; ++i) {
            // Read once per pixel; the lambda picks its channel c out of it.
            const uint32_t cb = rowB[i];
            out[static_cast<size_t>(j) * ra.width + i] =
                MapChannels(rowA[i], [&](int c, uint32_t ca) {
                    return (ca * (256 - v) + ((cb >> (8 * c)) & 0xFF) * v) >> 8;
                });
        }
    }
    result->BitsChanged();
    return result;
}

MemoryImage* CreateColorizedImage(GraphicsHost* app, Image* image, const Color& color) {
    auto* source = dynamic_cast<MemoryImage*>(image);
    if (source == nullptr)
        return nullptr;
    // Negative components count as 0.
    const uint32_t k[4] = {static_cast<uint32_t>(std::max(color.red, 0)),
                           static_cast<uint32_t>(std::max(color.green, 0)),
                           static_cast<uint32_t>(std::max(color.blue, 0)),
                           static_cast<uint32_t>(std::max(color.alpha, 0))};
    // One component above 255 switches every channel to the /255 scale. With k = 300, a value of
    // 100 becomes 117 and 255 caps at 255. Otherwise k = 128 turns 200 into 100, and k = 255 turns
    // 255 into 254.
    const bool brightens = *std::max_element(k, k + 4) > 255;
    return MapPixels(app, *source, [&](uint32_t pixel) {
        return MapChannels(pixel, [&](int c, uint32_t value) {
            return brightens ? std::min<uint32_t>(255, k[c] * value / 255) : (k[c] * value) >> 8;
        });
    });
}

}  // namespace Vela
