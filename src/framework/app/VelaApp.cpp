// The application object's life cycle and main loop: construction, Init, Start, Process
// with its catch-up rules, drawing and presenting, Shutdown, destruction and the loading
// thread.
#include "framework/app/VelaApp.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "audio/LinuxSound.h"
#include "audio/MusicInterface.h"
#include "audio/SoftSoundManager.h"
#include "base/FileSystem.h"
#include "framework/port/Platform.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/WidgetManager.h"
#include "graphics/DDImage.h"
#include "graphics/DDInterface.h"

namespace Vela {

VelaApp* VelaApp::sharedVelaApp = nullptr;

namespace {

// The sound manager lives until the process ends and serves every application object.
SoundManager* ProcessSoundManager() {
    static SoundManager* manager = new SoftSoundManager();
    return manager;
}

// Clock differences in the wrapping 32-bit arithmetic of GetTickCount.
int Elapsed(unsigned later, int earlier) {
    return static_cast<int>(later - static_cast<unsigned>(earlier));
}

}  // namespace

VelaApp::VelaApp() {
    CreateHttpTransfer();
    unsigned now = GetTickCount();
    lastDrawTime = static_cast<int>(now);
    nextDrawTime = static_cast<int>(now);
    productVersion = LinuxVersionNumber();
    sharedVelaApp = this;
}

VelaApp::~VelaApp() {
    Shutdown();
    // The cursor images belong to the derived application, whose destructor has already
    // run: removing a widget under the mouse below resets the cursor and must not reach them.
    for (Image*& image : cursorImages) image = nullptr;
    DeleteRegisteredDialogs();
    DeleteDeferredWidgets();
    delete widgetManager;
    widgetManager = nullptr;
    delete ddInterface;
    ddInterface = nullptr;
    delete musicInterface;
    musicInterface = nullptr;
    DeleteInternetServices();
    WaitForLoadingThread();
    if (sharedVelaApp == this)
        sharedVelaApp = nullptr;
}

void VelaApp::Init() {
    const char* userDirectory = LinuxUserLibraryDirectory();
    if (*userDirectory && chdir(userDirectory) != 0)
        OutputDebugString(
            (std::string("Unable to change to the directory ") + userDirectory + "\n").c_str());
    CreateInternetManager();
    unsigned seed = GetTickCount();
    std::srand(seed);
    srandom(seed);
    ReadFromRegistry();
    widgetManager = new WidgetManager(this);
    widgetManager->Resize(width, height);
    MakeWindow();
    if (!soundManager)
        soundManager = ProcessSoundManager();
    SetSfxVolume(sfxVolume);
    // A music interface without a usable library reports that itself and stays silent.
    if (!musicInterface)
        musicInterface = new MusicInterface();
    SetMusicVolume(musicVolume);
}

void VelaApp::Start() {
    void* pool = LinuxCreateAutoreleasePool();
    if (shutdown) {
        LinuxDestroyAutoreleasePool(pool);
        return;
    }
    ReleaseUndrawnImagePixels();
    StartLoadingThread();
    unsigned startTime = GetTickCount();
    lastUpdateTime = static_cast<int>(startTime);
    int loopCount = 0;
    while (!shutdown) {
        LinuxProcessEvents();
        linux_sound_check();
        if (!shutdown) {
            ++loopCount;
            if (WindowHidden())
                LinuxSleep(100);
            else
                Process(true);
        }
        LinuxDestroyAutoreleasePool(pool);
        pool = LinuxCreateAutoreleasePool();
    }
    WaitForLoadingThread();
    WriteStatistics(static_cast<unsigned>(GetTickCount() - startTime) / 1000.0, loopCount);
    if (!noAdOnExit)
        MaybeShowAdOnExit();
    LinuxDestroyAutoreleasePool(pool);
}

void VelaApp::Close() {
    Shutdown();
}

void VelaApp::Process(bool allowSleep) {
    if (loadingFailed)
        Shutdown();
    unsigned now = RunUpdateSteps();
    updatesWithoutDraw = 0;
    DrawDirtyStuff();
    // After loading and after each new screen the heap stops growing: from then on its
    // pictures are drawn from again and again.
    if (loadingThreadCompleted)
        hugeHeapPages.Update(now);
    int behind = Elapsed(now, lastUpdateTime);
    if (behind < frameTime && allowSleep) {
        ++sleepCount;
        WaitForNextPicture(behind);
    }
    DeleteDeferredWidgets();
}

// Sleeps until the next picture is due: at the next update while something moves at
// every update, later while the animations on screen hold each picture for several.
// Input ends a longer wait at once; where the platform cannot wake on input, the loop
// wakes once a picture of the display, as it does for short waits.
void VelaApp::WaitForNextPicture(int behind) {
    // The steps that fall due within one picture of the display run together on waking.
    const int rest = std::max(frameTime - behind, wakeInterval);
    // At most as many steps as one pass runs (RunUpdateSteps).
    constexpr int kMostUpdatesPerWait = 8;
    const int updates = std::clamp(UpdatesUntilPictureDue(), 1, kMostUpdatesPerWait);
    const int untilPicture = updates * frameTime - behind;
    if (untilPicture > rest && LinuxWaitForEvents(static_cast<unsigned>(untilPicture)))
        return;
    LinuxSleep(static_cast<unsigned>(rest) * 1000);
}

int VelaApp::UpdatesUntilPictureDue() const {
    // A fading tune changes its volume at every update.
    if (musicInterface && musicInterface->Fading())
        return 1;
    return widgetManager ? widgetManager->UpdatesUntilPictureDue() : Widget::kNoPictureDue;
}

// Runs the update steps that are due (5 ms early), at most 9 between two draws and never
// more than one second behind the clock. Returns the clock read last.
unsigned VelaApp::RunUpdateSteps() {
    while (true) {
        unsigned now = GetTickCount();
        if (Elapsed(now, lastUpdateTime) < frameTime - 5)
            return now;
        if (++updatesWithoutDraw > 9)
            return now;
        UpdateFrames();
        lastUpdateTime += frameTime;
        if (Elapsed(now, lastUpdateTime) > 1000)
            lastUpdateTime = static_cast<int>(now - 1000);
    }
}

void VelaApp::UpdateFrames() {
    if (loadingThreadCompleted && !loadingCompletedCalled) {
        loadingCompletedCalled = true;
        LoadingThreadCompleted();
    }
    if (musicInterface)
        musicInterface->Update();
    // An inactive full-screen application waits with its widgets frozen.
    if (!isWindowed && !active)
        return;
    ++updateCount;
    if (widgetManager)
        widgetManager->UpdateFrame();
    StepMenuStick();
}

bool VelaApp::DrawDirtyStuff() {
    unsigned start = GetTickCount();
    if (widgetManager && widgetManager->DrawScreen())
        picturePending = true;
    ReleaseImagePixelsKeptInFiles();
    // An unchanged screen is still presented about once a second.
    if (!picturePending && static_cast<unsigned>(Elapsed(start, lastDrawTime)) <= 999)
        return false;
    // The loading throttle ends with the loading: the first picture after it (the play link)
    // is not held back by the last present's wait.
    const bool loading = loadingThreadStarted && !loadingThreadCompleted;
    if (loading && Elapsed(start, nextDrawTime) < 0)
        return false;
    ++drawCount;
    unsigned t2 = GetTickCount();
    drawTime += static_cast<int>(t2 - start);
    Redraw();
    picturePending = false;
    unsigned t3 = GetTickCount();
    lastDrawTime = static_cast<int>(t3);
    screenBltTime += static_cast<int>(t3 - t2);
    // While loading, present at most about every 50 ms to leave time to the loader.
    if (loading) {
        nextDrawTime += std::max(static_cast<int>(t3 - start), 15) + 35;
        if (Elapsed(t3, nextDrawTime) < 0)
            return true;
    }
    nextDrawTime = static_cast<int>(t3);
    return true;
}

void VelaApp::Redraw() {
    if (shutdown)
        return;
    // The present step compares only what the widgets drew since the last present.
    ChangedParts drawn = widgetManager ? widgetManager->DrawnSincePresent() : nullptr;
    if (ddInterface && ddInterface->Redraw(drawn)) {
        if (widgetManager)
            widgetManager->Presented();
        return;
    }
    // A lost surface is rebuilt only when it can be seen.
    if (!active || WindowHidden() || !ddInterface)
        return;
    if (widgetManager)
        widgetManager->screenImage = nullptr;
    int result = ddInterface->Init(window, isWindowed);
    if (isWindowed && result == DDInterface::RESULT_INVALID_COLORDEPTH) {
        SwitchScreenMode(false);
        windowedModeUnavailable = true;
        return;
    }
    if (result != DDInterface::RESULT_OK) {
        LinuxSleep(1000);
        return;
    }
    DeleteNativeImageData();
    GiveScreenImageToWidgets();
    lastUpdateTime = static_cast<int>(GetTickCount());
}

void VelaApp::Shutdown() {
    if (shutdown)
        return;
    shutdown = true;
    if (musicInterface)
        musicInterface->StopAllMusic();
    AbortTransfer();
    WriteToRegistry();
}

void VelaApp::DeleteDeferredWidgets() {
    // A destructor may queue more widgets; they are deleted in the same pass.
    for (std::size_t i = 0; i < deferredDeleteWidgets.size(); ++i) {
        Widget* widget = deferredDeleteWidgets[i];
        if (!widget)
            continue;
        if (widgetManager)
            widgetManager->RemoveWidget(widget);
        delete widget;
    }
    deferredDeleteWidgets.clear();
}

void VelaApp::WriteStatistics(double seconds, int loopCount) {
    char line[128];
    auto write = [&line](const char* format, auto value) {
        std::snprintf(line, sizeof line, format, value);
        OutputDebugString(line);
    };
    write("Seconds       = %g\r\n", seconds);
    write("Count         = %d\r\n", loopCount);
    write("Sleep Count   = %d\r\n", sleepCount);
    write("Update Count  = %d\r\n", updateCount);
    write("Draw Count    = %d\r\n", drawCount);
    write("Draw Time     = %d\r\n", drawTime);
    write("Screen Blt    = %d\r\n", screenBltTime);
    if (drawTime + screenBltTime > 0)
        write("Avg FPS       = %d\r\n", drawCount * 1000 / (drawTime + screenBltTime));
}

// --- Loading thread ----------------------------------------------------------------------

void VelaApp::LoadingThreadBody(void* app) {
    auto* self = static_cast<VelaApp*>(app);
    self->LoadingThreadProc();
    self->loadingThreadCompleted = true;
}

void VelaApp::StartLoadingThread() {
    if (loadingThreadStarted)
        return;
    loadingThreadStarted = true;
    _beginthread(&VelaApp::LoadingThreadBody, 0, this);
}

void VelaApp::WaitForLoadingThread() {
    while (loadingThreadStarted && !loadingThreadCompleted) LinuxSleep(20);
}

double VelaApp::GetLoadingThreadProgress() {
    if (loadingCompletedCalled)
        return 1.0;
    int count = loadingTaskCount;
    if (!loadingThreadStarted || count <= 0)
        return 0.0;
    double progress = static_cast<double>(loadingTasksDone) / count;
    return std::clamp(progress, 0.0, 1.0);
}

// Images are made and destroyed on the loading thread too (the direction arrows).
void VelaApp::AddMemoryImage(MemoryImage* image) {
    std::lock_guard<std::mutex> lock(memoryImageLock);
    memoryImageSet.insert(image);
}

void VelaApp::RemoveMemoryImage(MemoryImage* image) {
    std::lock_guard<std::mutex> lock(memoryImageLock);
    memoryImageSet.erase(image);
}

}  // namespace Vela
