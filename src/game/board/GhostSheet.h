// GhostSheet: the ghost ship's picture, a pale and translucent copy of the ship sheet it
// shares its shape with, made once and kept while that sheet stays the same.
#pragma once

#include <cstdint>
#include <memory>

namespace Vela {

class Image;
class MemoryImage;

// One pixel (0xAABBGGRR) of a ship turned ghostly: a blue-white as light as the pixel
// was (so sails, deck and outline keep apart), with the sea showing through.
uint32_t GhostlyPixel(uint32_t pixel);

class GhostSheet {
public:
    GhostSheet();
    ~GhostSheet();
    GhostSheet(const GhostSheet&) = delete;
    GhostSheet& operator=(const GhostSheet&) = delete;

    // The ghostly copy of `sheet`, made anew when the sheet changes. Null when it cannot
    // be made (no sheet, or one whose pixels cannot be read); the caller then draws the
    // ship's shape another way.
    Image* Get(Image* sheet);

private:
    std::unique_ptr<MemoryImage> pale;
    const Image* source = nullptr;
};

}  // namespace Vela
