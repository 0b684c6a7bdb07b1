// Screenshots for tests and developers: the screen image, or what the window presented,
// written as PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Vela {

class MemoryImage;

// Writes width x height packed 0xAABBGGRR pixels as an RGB PNG; false with one line on
// standard error when the file cannot be written.
bool WritePixelsPNG(const std::string& path, const uint32_t* pixels, int width, int height);
// The image's pixels (read back from its surface when needed) as a PNG.
bool WriteImagePNG(MemoryImage* image, const std::string& path);
// The picture the window last presented, width x height logical pixels as 0xAABBGGRR
// (alpha 255); false when the renderer cannot read back.
bool LinuxReadPresentedPixels(void* window, std::vector<uint32_t>* pixels);
// Every pixel of the window as it shows now, borders included, 0x00RRGGBB; false when they
// cannot be read.
bool LinuxReadWindowPixels(void* window, std::vector<uint32_t>* pixels, int* width, int* height);

}  // namespace Vela
