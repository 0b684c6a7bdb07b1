// The composed sea: drawn through the same display-image paths as the screen, so that
// copying it gives exactly the pixels the two layers would have given.
#include "game/board/SeaCache.h"

#include "graphics/DDImage.h"
#include "graphics/Graphics.h"

namespace Vela {

SeaCache::SeaCache() = default;
SeaCache::~SeaCache() = default;

Image* SeaCache::Get(Image* backdropImage, int backdropX, Image* gridImage, int gridX, int gridY,
                     int w, int h) {
    if (composed && backdropImage == backdrop && gridImage == grid && w == width && h == height)
        return composed.get();
    composed.reset();
    backdrop = backdropImage;
    grid = gridImage;
    width = w;
    height = h;
    auto* display = dynamic_cast<DDImage*>(backdropImage);
    if (!display || !display->ddInterface || !gridImage || w <= 0 || h <= 0)
        return nullptr;
    composed = std::make_unique<DDImage>(display->ddInterface);
    composed->Create(w, h);
    composed->SetImageMode(false, false);
    Graphics g(composed.get());
    g.DrawImage(backdropImage, 0, 0, TRect<int>(backdropX, 0, w, h));
    g.DrawImage(gridImage, gridX, gridY);
    composed->GenerateDDSurface();
    return composed.get();
}

}  // namespace Vela
