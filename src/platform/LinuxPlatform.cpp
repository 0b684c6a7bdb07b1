// The SDL layer as the framework's platform port.
#include "platform/LinuxPlatform.h"

#include <SDL.h>

#include "audio/AudioOutput.h"
#include "framework/port/Platform.h"
#include "platform/EventPump.h"
#include "platform/LinuxAudioOutput.h"
#include "platform/SdlServices.h"
#include "platform/VideoState.h"

namespace Vela {

namespace {

// Each override forwards its arguments unchanged to the matching Sdl or Linux function and returns
// that function's result, so the port holds no state of its own.
class LinuxSdlPlatform : public PlatformPort {
public:
    bool Start(std::string* error) override { return LinuxStartVideo(error); }
    void Stop() override {
        // The terminating flag is set before SDL_Quit shuts down all of SDL's subsystems.
        LinuxSetTerminating(true);
        SDL_Quit();
    }
    void* CreateWindow(VelaApp* app, const char* title, unsigned width, unsigned height) override {
        return SdlCreateWindow(app, title, width, height);
    }
    void* CreateFullscreenWindow(VelaApp* app, unsigned width, unsigned height) override {
        return SdlCreateFullscreenWindow(app, width, height);
    }
    void DestroyWindow(void* window) override { SdlDestroyWindow(window); }
    bool WindowIsMiniaturizedOrHidden(void* window) override {
        return SdlWindowIsMiniaturizedOrHidden(window);
    }
    int DisplayRefreshRate(void* window) override { return SdlDisplayRefreshRate(window); }
    void CopyBitsToScreen(void* window, const unsigned* pixels, unsigned width, unsigned height,
                          bool isNative, ChangedParts changed) override {
        SdlCopyBitsToScreen(window, pixels, width, height, isNative, changed);
    }
    void ProcessEvents() override { SdlProcessEvents(); }
    bool WaitForEvents(unsigned milliseconds) override { return SdlWaitForEvents(milliseconds); }
    Font* CreateSysFont(VelaApp* app, const std::string& faceName, int pointSize, bool bold,
                        bool italics, bool underline) override {
        return SdlCreateSysFont(app, faceName, pointSize, bold, italics, underline);
    }
    void SetCursor(unsigned cursorNum) override { SdlSetCursor(cursorNum); }
    void HideCursor() override { SdlHideCursor(); }
    void ShowCursor() override { SdlShowCursor(); }
    bool OpenURL(const char* url) override { return SdlOpenURL(url); }
    int MessageBox(const char* text, const char* title) override {
        return SdlMessageBox(text, title);
    }
    void SetClipboard(const std::string& text) override { SdlSetClipboard(text); }
    std::string GetClipboard() override { return SdlGetClipboard(); }
};

// A single static instance; InstallPlatform receives its address, which stays valid for the whole
// program.
LinuxSdlPlatform gPlatform;

}  // namespace

// Installs the video port and the SDL audio device description together, both objects with static
// lifetime.
void InstallLinuxPlatform() {
    InstallPlatform(&gPlatform);
    InstallAudioOutputDevice(LinuxAudioOutputDevice());
}

}  // namespace Vela
