// SeaCache: the backdrop with the grid over it, composed once. While no fade is running,
// the still parts of the sea are then one copy per frame instead of a copy of the
// backdrop and an alpha blend of the whole grid.
#pragma once

#include <memory>

namespace Vela {

class DDImage;
class Image;

class SeaCache {
public:
    SeaCache();
    ~SeaCache();
    SeaCache(const SeaCache&) = delete;
    SeaCache& operator=(const SeaCache&) = delete;

    // The backdrop's part under a board of that size with the grid at (gridX, gridY),
    // composed anew when any of them changed. Null when the images cannot be composed
    // (not loaded, or not display images); the caller then draws the layers itself.
    Image* Get(Image* backdrop, int backdropX, Image* grid, int gridX, int gridY, int width,
               int height);

private:
    std::unique_ptr<DDImage> composed;
    const Image* backdrop = nullptr;
    const Image* grid = nullptr;
    int width = 0;
    int height = 0;
};

}  // namespace Vela
