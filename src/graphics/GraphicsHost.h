// What images and fonts need from the application that owns them: the register of live
// memory images, the screen image's owner and size, loading an image by name, and the
// fatal-error message box. VelaApp implements it; graphics and fonts see only this.
#pragma once

#include <string>

namespace Vela {

class DDImage;
class DDInterface;
class MemoryImage;

class GraphicsHost {
public:
    // Every live memory image registers itself here.
    virtual void AddMemoryImage(MemoryImage* image) = 0;
    virtual void RemoveMemoryImage(MemoryImage* image) = 0;
    // Loads an image by name; null when nothing loads. The caller owns the result.
    virtual DDImage* GetImage(const std::string& name) = 0;
    // A fatal-error message box.
    virtual void Popup(const std::string& text) = 0;
    // The owner of the screen image (null before the window exists) and the screen size.
    virtual DDInterface* ScreenImageOwner() = 0;
    virtual int ScreenWidth() = 0;
    virtual int ScreenHeight() = 0;

protected:
    ~GraphicsHost() = default;
};

}  // namespace Vela
