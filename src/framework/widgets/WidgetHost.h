// What widgets need from the application that runs them: the cursor, the system font, the
// clipboard, the owner of the screen image, and the handling of a dialog's own buttons.
// VelaApp implements it; widgets see only this.
#pragma once

#include <string>

#include "framework/widgets/ButtonListener.h"

namespace Vela {

class DDInterface;
class Font;

// The button calls are the application's: a dialog forwards the presses of its own buttons.
class WidgetHost : public ButtonListener {
public:
    // The running application's host, for widgets that are in no manager yet; null while
    // no application exists.
    static WidgetHost* Shared();

    // 0 pointer, 1 hand, 2 grab, 3 text entry; the game adds its own numbers.
    virtual void SetCursor(int cursorNum) = 0;
    // The platform's system font; the caller owns it (null without a platform).
    virtual Font* CreateSysFont(const std::string& faceName, int pointSize, bool bold, bool italics,
                                bool underline) = 0;
    virtual void CopyToClipboard(const std::string& text) = 0;
    virtual std::string GetClipboard() = 0;
    // The owner of the screen image (null before the window exists), for images the
    // widgets make of their own.
    virtual DDInterface* ScreenImageOwner() = 0;

protected:
    ~WidgetHost() = default;
};

// The "SansSerif" system font the framework's widgets write with, made through the shared
// host, or by the platform alone when there is no application. The caller owns it.
Font* CreateWidgetFont(int pointSize, bool bold);

}  // namespace Vela
