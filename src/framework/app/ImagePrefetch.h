// ImagePrefetch: image files decoded on a thread of their own while the application does
// other things first (makes its window, shows the splash, opens the audio device), so that
// the decoding is done, or nearly, when the images are asked for.
#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "graphics/ImageLib.h"

namespace Vela {

class ImagePrefetch {
public:
    // Starts decoding the files at these full paths, on all cores.
    explicit ImagePrefetch(std::vector<std::string> paths);
    // Waits for the decoding; what was not taken is freed.
    ~ImagePrefetch();
    ImagePrefetch(const ImagePrefetch&) = delete;
    ImagePrefetch& operator=(const ImagePrefetch&) = delete;

    // Whether these are the paths being decoded, in the same order.
    bool Covers(const std::vector<std::string>& paths) const { return paths == this->paths; }
    // Waits for the decoding and hands the images over in the order of the paths, null
    // where a file did not decode. Once only.
    std::vector<std::unique_ptr<ImageLib::Image>> Take();

private:
    std::vector<std::string> paths;
    std::vector<std::unique_ptr<ImageLib::Image>> images;
    std::thread worker;
};

}  // namespace Vela
