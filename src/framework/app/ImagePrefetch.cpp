// The decoding thread of an image prefetch.
#include "framework/app/ImagePrefetch.h"

#include "base/ParallelFor.h"

namespace Vela {

ImagePrefetch::ImagePrefetch(std::vector<std::string> paths)
    : paths(std::move(paths)), images(this->paths.size()) {
    // The decoders share nothing: each call fills its own slot.
    worker = std::thread([this] {
        ParallelFor(int(this->paths.size()), [this](int i) {
            images[size_t(i)].reset(ImageLib::GetImage(this->paths[size_t(i)]));
        });
    });
}

ImagePrefetch::~ImagePrefetch() {
    if (worker.joinable())
        worker.join();
}

std::vector<std::unique_ptr<ImageLib::Image>> ImagePrefetch::Take() {
    if (worker.joinable())
        worker.join();
    return std::move(images);
}

}  // namespace Vela
