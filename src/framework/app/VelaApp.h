// The framework's application object: owns the widget manager, the screen surface, sound,
// music and internet services; runs the fixed-step main loop and the loading thread; keeps
// the settings, the dialog registry, the window, activation, cursor and clipboard.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "base/HugeHeapPages.h"
#include "framework/app/ImagePrefetch.h"
#include "framework/app/PadMapping.h"
#include "framework/widgets/Navigation.h"
#include "framework/widgets/WidgetHost.h"
#include "graphics/GraphicsHost.h"

namespace Vela {

namespace ImageLib {
class Image;
}
class DDImage;
class DDInterface;
class Dialog;
class Font;
class HTTPTransfer;
struct InputEvent;
class Image;
class InternetManager;
class MemoryImage;
class MusicInterface;
class SoundManager;
class Widget;
class WidgetManager;

class VelaApp : public WidgetHost, public GraphicsHost {
public:
    // The one application object of the process; null before construction and after
    // destruction. The platform layer delivers every event through it.
    static VelaApp* sharedVelaApp;

    VelaApp();
    VelaApp(const VelaApp&) = delete;
    VelaApp& operator=(const VelaApp&) = delete;

    // --- Virtual operations, in the order of their slots ---
    virtual void Process(bool allowSleep);
    // In how many updates the next picture is due at the latest
    // (Widget::UpdatesUntilPictureDue); the loop sleeps until then.
    virtual int UpdatesUntilPictureDue() const;
    virtual void UpdateFrames();
    // True when the screen was presented.
    virtual bool DrawDirtyStuff();
    virtual void MakeWindow();
    virtual void EnforceCursor();
    virtual void Redraw();
    virtual void DeleteNativeImageData();
    // Runs on the loading thread; the base does nothing.
    virtual void LoadingThreadProc() {}
    // Runs once on the main thread after LoadingThreadProc has finished.
    virtual void LoadingThreadCompleted() {}
    virtual ~VelaApp();
    // A fatal-error message box, unless shutting down. Callable from the loading thread.
    virtual void Popup(const std::string& text) override;
    // Deletes the widget at the end of the current main-loop pass; remove it from the
    // widget manager first.
    virtual void SafeDeleteWidget(Widget* widget);
    virtual void URLOpenFailed(const std::string& url);
    virtual void URLOpenSucceeded(const std::string& url);
    virtual bool OpenURL(const std::string& url, bool shutdownWhenOpened);
    virtual std::string GetProductVersion(const std::string& path);
    virtual void WriteToRegistry();
    virtual void ReadFromRegistry();
    virtual void SEHOccured();
    virtual std::string GetGameSEHInfo();
    virtual void Shutdown();
    // Runs the main loop until Shutdown.
    virtual void Start();
    virtual void Init();
    virtual void PlaySample(int id);
    virtual void PlaySample(int id, int pan);
    virtual double GetMasterVolume();
    virtual double GetMusicVolume();
    virtual double GetSfxVolume();
    virtual bool IsMuted();
    virtual void SetMasterVolume(double volume);
    virtual void SetMusicVolume(double volume);
    virtual void SetSfxVolume(double volume);
    virtual void SetMute(bool mute);
    // 0..1; 1 once LoadingThreadCompleted has run.
    virtual double GetLoadingThreadProgress();
    virtual void SwitchScreenMode(bool wantWindowed);
    virtual void SetAlphaDisabled(bool disabled);
    // The platform's quit request (window close, SDL_QUIT) while the application runs.
    // The base quits at once; the game asks the player to confirm first.
    virtual void ConfirmQuit() { Shutdown(); }
    // The game's dialog factory; the base makes none.
    virtual Dialog* NewDialog(int id, bool isModal, const std::string& header,
                              const std::string& lines, const std::string& footer, int buttonMode);
    virtual Dialog* DoDialog(int id, bool isModal, const std::string& header,
                             const std::string& lines, const std::string& footer, int buttonMode);
    virtual Dialog* GetDialog(int id);
    virtual void AddDialog(int id, Dialog* dialog);
    virtual bool KillDialog(int id);
    virtual int GetDialogCount();
    // The shown registered dialog that lies highest on the screen, or null.
    Dialog* GetTopDialog();
    virtual void ModalOpen() {}
    virtual void ModalClose() {}

    // --- Life cycle and loading thread ---
    void Close();
    void StartLoadingThread();
    void WaitForLoadingThread();

    // --- Settings bookkeeping ---
    bool ShouldCheckForUpdate();
    void UpdateCheckQueried();

    // --- Input entry points (window pixels, origin top left) ---
    // The platform's one entry: turns the event into the call below that it stands for.
    bool DispatchInputEvent(const InputEvent& event);
    virtual bool LeftButtondown(int x, int y);
    bool LeftButtonup(int x, int y);
    bool RightButtondown(int x, int y);
    bool RightButtonup(int x, int y);
    bool MouseMove(int x, int y);
    bool MouseDrag(int x, int y);
    // Navigation keys move or use the focus ring first (WidgetManager::Navigate); then Return
    // and Escape answer the dialog on top (Dialog::AnswerKey) before the focus sees them.
    virtual bool KeyDown(int keyCode);
    // A navigation action from input that has no keys of its own (a game pad): the focus
    // ring first, then Press answers the dialog on top as Return does and Back as Escape.
    // True when something used it.
    virtual bool NavigationInput(NavigationAction action);
    bool KeyUp(int keyCode);
    // A held key repeated by the keyboard: it reaches the key table and the focused widget
    // (text entry repeats its editing keys) but answers no dialog, so a Return held through
    // one dialog does not answer the next.
    bool KeyRepeat(int keyCode);
    bool Character(int ch);
    // A pad event (the PAD_ kinds of InputEvent). The base drives menus and dialogs with
    // it: the D-pad as the arrow keys, A as Return, B as Escape (PadMenuKey), the stick
    // stepping the focus ring (menuStick). The game takes the pad over where it plays.
    virtual bool PadInput(const InputEvent& event);
    // Whether the pad drives the menus now; the game says no where the pad plays.
    virtual bool PadDrivesMenus() { return true; }
    // The stick's repeated steps through the menus, once an update.
    void StepMenuStick();
    void WaitForNextPicture(int behind);
    // The window gained or lost the focus (or was restored or minimised).
    virtual void ActivateEvent();
    virtual void DeactivateEvent();

    // --- Cursor, clipboard and system font ---
    void SetCursor(int cursorNum) override;
    int GetCursor();
    void EnableCustomCursors(bool enabled);
    void SetCursorImage(int cursorNum, Image* image);
    void CopyToClipboard(const std::string& text) override;
    std::string GetClipboard() override;
    Font* CreateSysFont(const std::string& faceName, int pointSize, bool bold, bool italics,
                        bool underline) override;

    // --- Operations this platform does not provide ---
    void LeftDoubleClick();
    void RightDoubleClick();
    void Timer();
    void ProcessDeferredMessages() {}

    // --- Images ---
    // Loads an image by name (extension optional, JPEG, PNG then GIF, case-insensitive,
    // with its alpha companion); a name not starting with "/" is relative to the
    // resource directory. Null when nothing loads; the caller owns the result.
    DDImage* GetImage(const std::string& name) override;
    // GetImage for many names at once, the files decoded on all cores; the results come in
    // the order of the names (null where nothing loads). The images themselves are made on
    // the calling thread.
    std::vector<DDImage*> GetImages(const std::vector<std::string>& names);
    // Starts decoding these images on a thread of their own; a later GetImages with the same
    // names waits for that decoding and takes its results. Called before Init, the files are
    // decoded while the window is made and the audio device opened.
    void PrefetchImages(const std::vector<std::string>& names);
    // Build the derived data an image's first draw on the screen would otherwise build:
    // for a normal draw the alpha run lengths and the screen-format pixels, for an
    // additive one the screen-format pixels and their colour run lengths.
    void PrecacheAlpha(MemoryImage* image);
    void PrecacheAdditive(MemoryImage* image);
    // Hands the pixels of images read from files back to their files once the screen
    // draws them from their drawing data alone (MemoryImage::ReleasePixelsKeptInFile).
    // Called after each draw; looks only when drawing data was built since.
    void ReleaseImagePixelsKeptInFiles();
    // Before the loading thread and the first draw: the pixels of the soft-edged pictures
    // read from files go back to their files until their first draw, which reads them.
    void ReleaseUndrawnImagePixels();

    // Every live memory image registers itself here.
    void AddMemoryImage(MemoryImage* image) override;
    void RemoveMemoryImage(MemoryImage* image) override;
    // The screen image's owner (for graphics and widgets) and the screen size, for images
    // made without a window.
    DDInterface* ScreenImageOwner() override { return ddInterface; }
    int ScreenWidth() override { return width; }
    int ScreenHeight() override { return height; }

    InternetManager* internetManager = nullptr;
    bool noAdOnExit = false;
    bool dontUpdate = false;
    WidgetManager* widgetManager = nullptr;
    std::map<int, Dialog*> dialogMap;
    std::atomic<bool> shutdown{false};  // also read by Popup on the loading thread
    int width = 640;
    int height = 480;
    bool isWindowed = true;
    bool windowedModeUnavailable = false;
    bool fullScreenFailed = false;
    void* window = nullptr;
    HTTPTransfer* httpTransfer = nullptr;
    bool itSuccess = false;
    DDInterface* ddInterface = nullptr;
    bool alphaDisabled = false;
    MusicInterface* musicInterface = nullptr;
    std::string productName = "Product";
    std::string productVersion;
    std::string title = "VelaApp";
    std::string registryKey;
    Image* cursorImages[4] = {};
    bool openingURL = false;
    bool shutdownOnURLOpen = false;
    std::string openingURLString;
    int lastVerCheckQueryTime = 0;
    double musicVolume = 0.85;
    double sfxVolume = 0.85;
    bool muted = false;
    std::set<MemoryImage*> memoryImageSet;  // guarded by memoryImageLock
    std::mutex memoryImageLock;
    unsigned drawingDataSeen = 0;  // MemoryImage::DrawingDataBuilt at the last look
    int updatesWithoutDraw = 0;
    int frameTime = 10;
    // The shortest time between two passes of the loop, in ms: one picture of the display.
    // Passes closer than that would present pictures the display never shows. 0: no limit.
    int wakeInterval = 0;
    int lastUpdateTime = 0;
    HugeHeapPages hugeHeapPages;
    int sleepCount = 0;
    int drawCount = 0;
    int updateCount = 0;
    int lastDrawTime = 0;
    int nextDrawTime = 0;
    bool picturePending = false;  // drawn but not presented yet (held back while loading)
    int cursorNum = 0;
    SoundManager* soundManager = nullptr;
    std::vector<Widget*> deferredDeleteWidgets;
    bool active = true;
    int drawTime = 0;
    int screenBltTime = 0;
    // Shared with the loading thread.
    std::atomic<bool> loadingThreadStarted{false};
    std::atomic<bool> loadingThreadCompleted{false};
    bool loadingCompletedCalled = false;
    std::atomic<bool> loadingFailed{false};
    bool customCursorsEnabled = false;
    bool lastShutdownWasClean = true;
    std::set<int> attachedPads;  // the ids of the pads attached now
    MenuStick menuStick;         // the stick's steps through the menus
    std::atomic<int> loadingTaskCount{0};
    std::atomic<int> loadingTasksDone{0};

private:
    static void LoadingThreadBody(void* app);
    DDImage* WrapLoadedImage(ImageLib::Image* loaded, const std::string& path);
    unsigned RunUpdateSteps();
    void DeleteDeferredWidgets();
    void WriteStatistics(double seconds, int loopCount);
    void DeleteRegisteredDialogs();
    void* CreateWindowForMode();
    void GiveScreenImageToWidgets();
    bool WindowHidden();
    // Internet services: the manager, the application's transfer, the ad on exit.
    void CreateHttpTransfer();
    void CreateInternetManager();
    void AbortTransfer();
    void MaybeShowAdOnExit();
    void DeleteInternetServices();

    std::unique_ptr<ImagePrefetch> imagePrefetch;  // images decoding ahead of GetImages
};

}  // namespace Vela
