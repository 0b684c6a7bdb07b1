// VelaApp::GetImage: resolves a resource name and wraps the loaded pixels in a screen-
// surface image on the application's DDInterface.
#include <memory>

#include "base/FileSystem.h"
#include "framework/app/VelaApp.h"
#include "graphics/DDImage.h"
#include "graphics/ImageLib.h"

namespace Vela {

DDImage* VelaApp::GetImage(const std::string& name) {
    std::string path = name;
    if (path.empty() || path[0] != '/')
        path = std::string(LinuxGetBundleResourcePath()) + path;
    std::unique_ptr<ImageLib::Image> loaded(ImageLib::GetImage(path));
    if (loaded == nullptr)
        return nullptr;
    auto* image = new DDImage(ddInterface);
    image->SetBits(loaded->GetBits(), loaded->GetWidth(), loaded->GetHeight());
    image->SetName(path);
    return image;
}

}  // namespace Vela
