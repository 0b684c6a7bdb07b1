// Window creation and destruction, windowed (resizable) and desktop full screen, and the
// present step: through the window's own pixels, or SDL's accelerated renderer when asked.
#include "platform/LinuxWindow.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "framework/app/VelaApp.h"
#include "framework/port/Platform.h"
#include "platform/Latin1Text.h"
#include "platform/SdlServices.h"
#include "platform/Splash.h"
#include "platform/SurfacePresent.h"
#include "platform/VideoState.h"
#include "platform/WindowIcon.h"
#include "platform/WindowSettings.h"

namespace Vela {

namespace {

LinuxWindow* currentWindow = nullptr;
bool nextWindowMinimised = false;

SDL_Texture* CreateScreenTexture(SDL_Renderer* renderer, unsigned width, unsigned height) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, int(width), int(height));
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    }
    return texture;
}

// SDL's accelerated renderer, as the player asked; its software renderer where there is no
// accelerated one.
SDL_Renderer* CreateRenderer(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return renderer;
}

bool FinishRenderedWindow(LinuxWindow* window, unsigned width, unsigned height) {
    window->renderer = CreateRenderer(window->sdlWindow);
    if (!window->renderer)
        return false;
    // Mouse events arrive in logical 640 x 480 pixels; the picture keeps its aspect. In a
    // window it is drawn at the largest whole factor that fits, bordered in black.
    SDL_RenderSetLogicalSize(window->renderer, int(width), int(height));
    SDL_RenderSetIntegerScale(window->renderer, window->fullscreen ? SDL_FALSE : SDL_TRUE);
    window->screenTexture = CreateScreenTexture(window->renderer, width, height);
    return window->screenTexture != nullptr;
}

// Builds the presenting side of a new window: its own pixels by default, the accelerated
// renderer when asked for or when the window's pixels cannot be had. False when SDL refuses.
bool FinishWindow(LinuxWindow* window, unsigned width, unsigned height) {
    window->width = width;
    window->height = height;
    bool ready = !AcceleratedPresent() && PrepareWindowSurface(window->sdlWindow) != nullptr;
    if (!ready)
        ready = FinishRenderedWindow(window, width, height);
    if (!ready)
        return false;
    if (ReadShowFrameRateSetting())
        window->frameRate = std::make_unique<FrameRateOverlay>();
    return true;
}

// The size a new window opens at: the first one of a run as the command line asked, else as
// the last run left it, else as large as the desktop holds comfortably.
WindowSize ChooseWindowSize(unsigned width, unsigned height) {
    WindowSize picture{int(width), int(height)};
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        usable = SDL_Rect{0, 0, 0, 0};
    int requested = RequestedWindowScale();
    SetRequestedWindowScale(0);
    bool reduced = false;
    WindowSize size = FirstWindowSize(picture, WindowSize{usable.w, usable.h}, requested,
                                      ReadRememberedWindowSize(), &reduced);
    if (reduced) {
        std::fprintf(stderr,
                     "A window at scale %d does not fit the desktop; it opens at scale %d.\n",
                     requested, size.width / picture.width);
    }
    return size;
}

bool IsPlainWindow(SDL_Window* window) {
    Uint32 flags = SDL_GetWindowFlags(window);
    return !(flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED |
                      SDL_WINDOW_MINIMIZED));
}

void RememberSizeOf(LinuxWindow* window) {
    if (window->fullscreen || !IsPlainWindow(window->sdlWindow))
        return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window->sdlWindow, &w, &h);
    RememberWindowSize(WindowSize{w, h});
}

void RenderPicture(LinuxWindow* window);

// Window events seen as SDL receives them: a resized window keeps its new size for the next
// run and shows the last picture again at once, at its new scale, rather than wait for the
// application's next present.
int WatchWindowEvents(void*, SDL_Event* event) {
    LinuxWindow* window = currentWindow;
    if (event->type != SDL_WINDOWEVENT || !window || !window->sdlWindow ||
        event->window.windowID != SDL_GetWindowID(window->sdlWindow))
        return 0;
    if (event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        RememberSizeOf(window);
    if ((event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
         event->window.event == SDL_WINDOWEVENT_EXPOSED) &&
        window->hasPicture) {
        if (!window->renderer) {
            PresentWholeSurface(window);
            return 0;
        }
        RenderPicture(window);
        SDL_RenderPresent(window->renderer);
        if (window->fullscreen)
            SDL_RenderSetLogicalSize(window->renderer, int(window->width), int(window->height));
    }
    return 0;
}

// The renderer updates its own scaling from the same events, so this watch is put behind
// the watch of every renderer made.
void WatchAfterRenderer() {
    SDL_DelEventWatch(WatchWindowEvents, nullptr);
    SDL_AddEventWatch(WatchWindowEvents, nullptr);
}

LinuxWindow* CreateLinuxWindow(const char* title, unsigned width, unsigned height, Uint32 flags) {
    std::string error;
    if (!LinuxStartVideo(&error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return nullptr;
    }
    // This layer drops a full-screen game to a window itself when it loses the focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (nextWindowMinimised)
        flags |= SDL_WINDOW_MINIMIZED;
    nextWindowMinimised = false;
    auto* window = new LinuxWindow;
    window->fullscreen = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // A full-screen window is made at the display's size, so that it covers the display
    // also where no window manager enlarges it.
    int windowWidth = int(width), windowHeight = int(height);
    SDL_DisplayMode desktop;
    if (window->fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        windowWidth = desktop.w;
        windowHeight = desktop.h;
    } else if (!window->fullscreen) {
        WindowSize size = ChooseWindowSize(width, height);
        windowWidth = size.width;
        windowHeight = size.height;
        flags |= SDL_WINDOW_RESIZABLE;
    }
    window->sdlWindow = SDL_CreateWindow(Latin1ToUtf8(title ? title : "").c_str(),
                                         SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         windowWidth, windowHeight, flags | SDL_WINDOW_SHOWN);
    if (!window->sdlWindow || !FinishWindow(window, width, height)) {
        std::fprintf(stderr, "Unable to create a window: %s\n", SDL_GetError());
        delete window;
        return nullptr;
    }
    SetWindowIcon(window->sdlWindow);
    if (!window->fullscreen) {
        SDL_SetWindowMinimumSize(window->sdlWindow, int(width), int(height));
        RememberSizeOf(window);
    }
    currentWindow = window;
    WatchAfterRenderer();
    return window;
}

// Largest whole factor by which the picture fits the window's output.
int SharpFactor(LinuxWindow* window) {
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(window->renderer, &outputWidth, &outputHeight);
    int factor = std::min(outputWidth / int(window->width), outputHeight / int(window->height));
    return std::max(factor, 1);
}

// Where the picture goes in the window's pixels: as large as fits, aspect kept, centred.
SDL_Rect FittedArea(LinuxWindow* window) {
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(window->renderer, &outputWidth, &outputHeight);
    double scale =
        std::min(double(outputWidth) / window->width, double(outputHeight) / window->height);
    int w = int(window->width * scale + 0.5), h = int(window->height * scale + 0.5);
    return SDL_Rect{(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
}

// The screen texture enlarged to the largest whole factor, nearest pixel; null when
// no enlargement is needed or the renderer cannot draw into textures. The logical size
// must be off while this runs.
SDL_Texture* SharpenedPicture(LinuxWindow* window) {
    int factor = SharpFactor(window);
    if (factor <= 1)
        return nullptr;
    if (factor != window->sharpFactor) {
        if (window->sharpTexture)
            SDL_DestroyTexture(window->sharpTexture);
        window->sharpTexture =
            SDL_CreateTexture(window->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                              int(window->width) * factor, int(window->height) * factor);
        window->sharpFactor = window->sharpTexture ? factor : 0;
        if (window->sharpTexture)
            SDL_SetTextureScaleMode(window->sharpTexture, SDL_ScaleModeLinear);
    }
    if (!window->sharpTexture || SDL_SetRenderTarget(window->renderer, window->sharpTexture) != 0)
        return nullptr;
    SDL_RenderCopy(window->renderer, window->screenTexture, nullptr, nullptr);
    SDL_SetRenderTarget(window->renderer, nullptr);
    return window->sharpTexture;
}

// Windowed, the logical size maps the picture (and the mouse) onto the window. Full screen,
// the picture is composed in the display's own pixels: enlarged sharply, then smoothly to
// fit; the logical size is restored afterwards for the mouse.
void RenderPicture(LinuxWindow* window) {
    SDL_SetRenderDrawColor(window->renderer, 0, 0, 0, 255);
    if (!window->fullscreen) {
        SDL_RenderClear(window->renderer);
        SDL_RenderCopy(window->renderer, window->screenTexture, nullptr, nullptr);
        if (window->frameRate)
            window->frameRate->PresentAndDraw(window->renderer, SDL_Rect{0, 0, 0, 0}, 1.0);
        return;
    }
    SDL_RenderSetLogicalSize(window->renderer, 0, 0);
    SDL_Texture* picture = SharpenedPicture(window);
    SDL_RenderClear(window->renderer);
    SDL_Rect area = FittedArea(window);
    SDL_RenderCopy(window->renderer, picture ? picture : window->screenTexture, nullptr, &area);
    if (window->frameRate)
        window->frameRate->PresentAndDraw(window->renderer, area, double(area.w) / window->width);
}

void UploadPixels(LinuxWindow* window, const unsigned* pixels, unsigned width, unsigned height) {
    int textureWidth = 0, textureHeight = 0;
    if (window->screenTexture)
        SDL_QueryTexture(window->screenTexture, nullptr, nullptr, &textureWidth, &textureHeight);
    if (textureWidth != int(width) || textureHeight != int(height)) {
        if (window->screenTexture)
            SDL_DestroyTexture(window->screenTexture);
        window->screenTexture = CreateScreenTexture(window->renderer, width, height);
        SDL_RenderSetLogicalSize(window->renderer, int(width), int(height));
    }
    if (window->screenTexture)
        SDL_UpdateTexture(window->screenTexture, nullptr, pixels, int(width * 4));
}

}  // namespace

LinuxWindow::~LinuxWindow() {
    frameRate.reset();
    if (sharpTexture)
        SDL_DestroyTexture(sharpTexture);
    if (screenTexture)
        SDL_DestroyTexture(screenTexture);
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (sdlWindow)
        SDL_DestroyWindow(sdlWindow);
}

LinuxWindow* CurrentLinuxWindow() {
    return currentWindow;
}

void LinuxCreateNextWindowMinimised() {
    nextWindowMinimised = true;
}

SDL_Window* CurrentSdlWindow() {
    return currentWindow ? currentWindow->sdlWindow : nullptr;
}

void ShowCentredPicture(LinuxWindow* window, SDL_Surface* picture) {
    if (!window->renderer) {
        ShowSurfacePicture(window, picture);
        return;
    }
    SDL_SetRenderDrawColor(window->renderer, 0, 0, 0, 255);
    SDL_RenderClear(window->renderer);
    SDL_Texture* texture =
        picture ? SDL_CreateTextureFromSurface(window->renderer, picture) : nullptr;
    if (texture) {
        SDL_Rect where{(int(window->width) - picture->w) / 2,
                       (int(window->height) - picture->h) / 2, picture->w, picture->h};
        SDL_RenderCopy(window->renderer, texture, nullptr, &where);
        SDL_DestroyTexture(texture);
    }
    SDL_RenderPresent(window->renderer);
}

void MapWindowPointToPicture(LinuxWindow* window, int* x, int* y) {
    if (!window || window->renderer)
        return;
    WindowPointToPicture(SurfacePictureArea(window), *x, *y, x, y);
}

void* SdlCreateWindow(VelaApp* app, const char* title, unsigned width, unsigned height) {
    LinuxWindow* window = CreateLinuxWindow(title, width, height, 0);
    if (window)
        ShowSplashIfFirstTime(app, window);
    return window;
}

// Full screen keeps the title: window managers show it in task lists and switchers.
void* SdlCreateFullscreenWindow(VelaApp* app, unsigned width, unsigned height) {
    LinuxWindow* window = CreateLinuxWindow(app ? app->title.c_str() : "", width, height,
                                            SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (!window) {
        std::fprintf(stderr, "Unable to switch to full screen.\n");
        return nullptr;
    }
    ShowSplashIfFirstTime(app, window);
    return window;
}

void SdlDestroyWindow(void* handle) {
    auto* window = static_cast<LinuxWindow*>(handle);
    if (!window)
        return;
    // Input already waiting belongs to the window going away; the quit request stays.
    SDL_FlushEvents(SDL_KEYDOWN, SDL_LASTEVENT);
    if (window == currentWindow)
        currentWindow = nullptr;
    delete window;
}

bool SdlWindowIsMiniaturizedOrHidden(void* handle) {
    auto* window = static_cast<LinuxWindow*>(handle);
    if (!window || !window->sdlWindow)
        return true;
    Uint32 flags = SDL_GetWindowFlags(window->sdlWindow);
    return (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

// Displays that do not tell their rate (virtual ones among them) are taken to show the
// common 60 pictures a second.
int SdlDisplayRefreshRate(void* handle) {
    constexpr int kCommonRate = 60;
    auto* window = static_cast<LinuxWindow*>(handle);
    SDL_DisplayMode mode{};
    const int display =
        window && window->sdlWindow ? SDL_GetWindowDisplayIndex(window->sdlWindow) : -1;
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0)
        return kCommonRate;
    return mode.refresh_rate;
}

namespace {

// Pixels given as 0xAABBGGRR, as the picture's 0x00RRGGBB.
const unsigned* NativePixels(LinuxWindow* window, const unsigned* pixels, size_t count) {
    window->converted.resize(count);
    for (size_t i = 0; i < count; ++i) {
        unsigned p = pixels[i];
        window->converted[i] = (p & 0xFF00FF00u) | (p & 0xFF) << 16 | (p >> 16 & 0xFF);
    }
    return window->converted.data();
}

void PresentRendered(LinuxWindow* window, const unsigned* pixels, unsigned width, unsigned height) {
    UploadPixels(window, pixels, width, height);
    RenderPicture(window);
    SDL_RenderPresent(window->renderer);
    if (window->fullscreen)
        SDL_RenderSetLogicalSize(window->renderer, int(width), int(height));
}

}  // namespace

void SdlCopyBitsToScreen(void* handle, const unsigned* pixels, unsigned width, unsigned height,
                         bool isNative, ChangedParts changed) {
    auto* window = static_cast<LinuxWindow*>(handle);
    if (!window || !window->sdlWindow || !pixels || width == 0 || height == 0)
        return;
    if (!isNative) {
        pixels = NativePixels(window, pixels, size_t(width) * height);
        changed = nullptr;
    }
    window->width = width;
    window->height = height;
    const std::vector<SDL_Rect>& bands = window->changes.Compare(pixels, width, height, changed);
    // An unchanged picture is on the screen already.
    if (bands.empty() && !window->frameRate && window->hasPicture)
        return;
    window->hasPicture = true;
    if (window->renderer)
        PresentRendered(window, pixels, width, height);
    else
        PresentSurfaceBands(window, bands);
}

}  // namespace Vela
