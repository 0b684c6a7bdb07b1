// Operations that make new images from existing ones: copies, mirror images, crossfades
// and colourised images. Each result is a new image owned by the caller, registered with
// the given application (which may be null).
#pragma once

#include "graphics/Color.h"
#include "graphics/DDImage.h"
#include "graphics/Rect.h"

namespace Vela {

class Image;
class MemoryImage;
class GraphicsHost;

// A DDImage on the application's DDInterface: rect of image drawn over transparent black
// (the normal blend: a visible channel c becomes (c * 255) >> 8); parts of rect outside
// the image stay 0. Never null.
DDImage* CopyImage(GraphicsHost* app, Image* image, const TRect<int>& rect);
DDImage* CopyImage(GraphicsHost* app, Image* image);
// A DDImage: rect mirrored left to right, pixels copied exactly; null unless image is a
// memory image and rect lies inside it.
DDImage* CreateMirroredImage(GraphicsHost* app, Image* image, const TRect<int>& rect);
DDImage* CreateMirroredImage(GraphicsHost* app, Image* image);
// Every channel (alpha included) (ca * (256 - v) + cb * v) >> 8 with v = fraction * 256,
// fraction held to 0..1. Null unless both are memory images, each rectangle lies inside
// its image and rb is at least as large as ra.
MemoryImage* CreateCrossfadeImage(GraphicsHost* app, Image* a, const TRect<int>& ra, Image* b,
                                  const TRect<int>& rb, double fraction);
// Every channel multiplied by the colour's: (k * c) >> 8, or min(255, k * c / 255) when
// some component exceeds 255 (which lets a colour brighten). Null unless a memory image.
MemoryImage* CreateColorizedImage(GraphicsHost* app, Image* image, const Color& color);

}  // namespace Vela
