// VelaApp's image services: resolving a resource name, decoding the file (many files at
// once on all cores) and wrapping the pixels in a screen-surface image on the application's
// DDInterface; and building an image's derived drawing data ahead of its first draw.
#include <memory>

#include "base/FileSystem.h"
#include "base/FreedMemory.h"
#include "base/ParallelFor.h"
#include "framework/app/VelaApp.h"
#include "graphics/DDImage.h"
#include "graphics/DDInterface.h"
#include "graphics/ImageLib.h"

namespace Vela {

namespace {

std::string ResourcePath(const std::string& name) {
    if (!name.empty() && name[0] == '/')
        return name;
    return std::string(LinuxGetBundleResourcePath()) + name;
}

std::vector<std::string> ResourcePaths(const std::vector<std::string>& names) {
    std::vector<std::string> paths;
    paths.reserve(names.size());
    for (const std::string& name : names) paths.push_back(ResourcePath(name));
    return paths;
}

}  // namespace

DDImage* VelaApp::WrapLoadedImage(ImageLib::Image* loaded, const std::string& path) {
    if (loaded == nullptr)
        return nullptr;
    auto* image = new DDImage(ddInterface);
    image->AdoptBits(loaded->TakeBits(), loaded->GetWidth(), loaded->GetHeight());
    image->SetName(path);
    image->pixelsAsInFile = true;
    return image;
}

DDImage* VelaApp::GetImage(const std::string& name) {
    std::string path = ResourcePath(name);
    std::unique_ptr<ImageLib::Image> loaded(ImageLib::GetImage(path));
    return WrapLoadedImage(loaded.get(), path);
}

void VelaApp::PrefetchImages(const std::vector<std::string>& names) {
    imagePrefetch = std::make_unique<ImagePrefetch>(ResourcePaths(names));
}

std::vector<DDImage*> VelaApp::GetImages(const std::vector<std::string>& names) {
    const std::vector<std::string> paths = ResourcePaths(names);
    // The decoders share nothing; the images register with the application and the
    // interface, so they are made here, in order.
    std::vector<std::unique_ptr<ImageLib::Image>> loaded;
    if (imagePrefetch && imagePrefetch->Covers(paths)) {
        loaded = imagePrefetch->Take();
        imagePrefetch.reset();
    } else {
        loaded.resize(paths.size());
        ParallelFor(int(paths.size()),
                    [&](int i) { loaded[size_t(i)].reset(ImageLib::GetImage(paths[size_t(i)])); });
    }
    std::vector<DDImage*> images;
    images.reserve(paths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        images.push_back(WrapLoadedImage(loaded[i].get(), paths[i]));
        loaded[i].reset();
    }
    return images;
}

// The screen's run-length blend reads the screen-format pixels beside the run lengths, so
// both are built. The screen then needs nothing else: the pixels of an image read from a
// file go back to it.
void VelaApp::PrecacheAlpha(MemoryImage* image) {
    if (!image)
        return;
    image->GetRLAlphaData();
    if (ddInterface) {
        const DDInterface& f = *ddInterface;
        image->GetNativeAlphaData(f.colorDepth, f.redMask, f.greenMask, f.blueMask);
    }
    image->ReleasePixelsKeptInFile();
}

void VelaApp::PrecacheAdditive(MemoryImage* image) {
    if (!image || !ddInterface)
        return;
    const DDInterface& f = *ddInterface;
    image->GetRLAdditiveData(f.colorDepth, f.redMask, f.greenMask, f.blueMask);
    image->ReleasePixelsKeptInFile();
}

// Images first drawn since the last look may now be drawn from their drawing data alone.
// Only the main thread draws once the loading thread has ended; before that it may be
// building drawing data itself.
void VelaApp::ReleaseImagePixelsKeptInFiles() {
    if (loadingThreadStarted && !loadingThreadCompleted)
        return;
    const unsigned built = MemoryImage::DrawingDataBuilt();
    if (built == drawingDataSeen)
        return;
    drawingDataSeen = built;
    bool released = false;
    {
        std::lock_guard<std::mutex> lock(memoryImageLock);
        for (MemoryImage* image : memoryImageSet) released |= image->ReleasePixelsKeptInFile();
    }
    // Freed pixels amid the heap stay resident until handed back.
    if (released)
        ReturnFreedMemory();
}

void VelaApp::ReleaseUndrawnImagePixels() {
    bool released = false;
    {
        std::lock_guard<std::mutex> lock(memoryImageLock);
        for (MemoryImage* image : memoryImageSet) released |= image->ReleasePixelsUntilDrawn();
    }
    if (released)
        ReturnFreedMemory();
}

}  // namespace Vela
