// Start-up of the game application: the images, fonts, title screen, cursors and title
// music on the main thread; the sounds, direction arrows and animations on the loading
// thread; then the sidebar, its control buttons, the pirate and the intro screen.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>

#include "audio/MusicInterface.h"
#include "audio/SoundManager.h"
#include "base/FileSystem.h"
#include "base/FreedMemory.h"
#include "base/ParallelFor.h"
#include "fonts/FontData.h"
#include "fonts/ImageFont.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/AnimsFile.h"
#include "game/board/BoardDrawArrowImages.h"
#include "game/board/Pirate.h"
#include "game/board/Sidebar.h"
#include "game/shell/SRApp.h"
#include "game/shell/TitleScreen.h"
#include "graphics/DDImage.h"
#include "graphics/ImageTransforms.h"
#include "graphics/MemoryImage.h"

namespace Vela {

namespace {

struct FontEntry {
    ImageFont* BoardResources::*member;
    int imageId;
    const char* metricFile;
};

const FontEntry kFonts[] = {
    {&BoardResources::font1, IMAGE_FONT1, "data/font1.txt"},
    {&BoardResources::font2, IMAGE_FONT2, "data/font2.txt"},
    {&BoardResources::titleFont, IMAGE_TITLEFONT, "data/titlefont.txt"},
    {&BoardResources::scoreFont, IMAGE_SCOREFONT, "data/scorefont.txt"},
    {&BoardResources::yesNoFont, IMAGE_YESNO, "data/yesno.txt"},
    {&BoardResources::mediumFont, IMAGE_MEDIUMFONT, "data/mediumfont.txt"},
    {&BoardResources::tutFont, IMAGE_TUTFONT, "data/tutfont.txt"},
};

const char kMusicFile[] = "music/game.it";

struct ControlButtonEntry {
    int id;
    Rect place;
    Rect overRect;
    Rect downRect;
};

const ControlButtonEntry kControlButtons[] = {
    {BUTTON_NEW_GAME, {23, 151, 131, 36}, {0, 0, 131, 36}, {0, 108, 131, 36}},
    {BUTTON_OPTIONS, {23, 244, 131, 36}, {0, 36, 131, 36}, {0, 144, 131, 36}},
    {BUTTON_QUIT, {21, 422, 131, 36}, {0, 72, 131, 36}, {0, 180, 131, 36}},
};

// A module the player cannot load is reported at start-up rather than heard as silence:
// the file must exist and carry the tracker module's signature.
bool ModuleFileLooksRight(const char* relativePath) {
    FILE* file = fiopen(LinuxPrependBundleResourcePathToPath(relativePath), "rb");
    if (!file)
        return false;
    char signature[4] = {};
    bool ok = std::fread(signature, 1, sizeof signature, file) == sizeof signature &&
              std::memcmp(signature, "IMPM", 4) == 0;
    std::fclose(file);
    return ok;
}

}  // namespace

// --- Main thread: Init ------------------------------------------------------------------

void SRApp::Init() {
    // The pictures decode while the window opens and the splash shows.
    PrefetchImages(ImagePaths());
    VelaApp::Init();
    if (shutdown)
        return;
    if (!LoadImages()) {
        Shutdown();
        return;
    }
    if (!LoadFonts()) {
        Shutdown();
        return;
    }
    if (!ModuleFileLooksRight(kMusicFile)) {
        FailLoading(std::string("Failed to load ") + kMusicFile);
        Shutdown();
        return;
    }

    titleScreen = new TitleScreen(this);
    titleScreen->Resize(0, 0, width, height);
    widgetManager->AddWidget(titleScreen);

    for (int i = 0; i < 4; ++i) SetCursorImage(i, images[IMAGE_CURSOR1 + i]);

    if (musicInterface) {
        musicInterface->LoadMusic(0, kMusicFile);
        musicInterface->LoadMusic(1, kMusicFile);
        musicInterface->PlayMusic(0, MUSIC_TITLE);
    }
    musicSlot = 0;
    musicPosition = MUSIC_TITLE;
}

// All images at once, decoded on every core; a failure is reported for the first image of
// the table that did not load, as loading them one by one would. The images that loaded
// are kept (the destructor frees them).
std::vector<std::string> SRApp::ImagePaths() const {
    std::vector<std::string> names;
    for (int id = 0; id < IMAGE_COUNT; ++id)
        names.push_back(std::string("images/") + mImageNames[id]);
    return names;
}

bool SRApp::LoadImages() {
    const std::vector<std::string> names = ImagePaths();
    std::vector<DDImage*> loaded = GetImages(names);
    int failed = -1;
    for (int id = 0; id < IMAGE_COUNT; ++id) {
        if (loaded[size_t(id)] && failed < 0)
            TakeImage(id, loaded[size_t(id)]);
        else if (loaded[size_t(id)])
            delete loaded[size_t(id)];
        else if (failed < 0)
            failed = id;
    }
    if (failed >= 0) {
        FailLoading("Failed to load " + names[size_t(failed)]);
        return false;
    }
    // Each image's own pixels only: the screen forms are made side by side. An opaque
    // image's surface is then its only copy.
    ParallelFor(IMAGE_COUNT, [&loaded](int id) {
        if (loaded[size_t(id)]->GenerateDDSurface())
            loaded[size_t(id)]->KeepPixelsInSurfaceOnly();
    });
    return true;
}

void SRApp::TakeImage(int id, DDImage* image) {
    images[id] = image;
    imagesByName[mImageNames[id]] = image;
}

bool SRApp::DoLoadImage(int id) {
    std::string name = std::string("images/") + mImageNames[id];
    DDImage* image = GetImage(name);
    if (!image) {
        FailLoading("Failed to load " + name);
        return false;
    }
    TakeImage(id, image);
    image->GenerateDDSurface();
    return true;
}

bool SRApp::LoadFonts() {
    for (const FontEntry& entry : kFonts) {
        auto* font = new ImageFont(images[entry.imageId], entry.metricFile);
        this->*entry.member = font;
        if (!font->fontData->loaded) {
            FailLoading(std::string("Failed to load ") + entry.metricFile);
            return false;
        }
    }
    return true;
}

// The one way a resource failure is reported: a message box (also on standard error) and
// the flag that makes the main loop shut the application down.
void SRApp::FailLoading(const std::string& message) {
    Popup(message);
    loadingFailed = true;
}

// --- Loading thread -----------------------------------------------------------------------

void SRApp::LoadingThreadProc() {
    loadingTaskCount = SOUND_COUNT;
    if (soundManager && soundManager->Initialized()) {
        if (!LoadSounds())
            return;
    } else {
        loadingTasksDone += SOUND_COUNT;
    }
    ++loadingTasksDone;
    // The decoders' and the read-back pixels' freed memory goes back between the steps, so
    // that one step's leftovers do not stand on top of the next step's work.
    ReturnFreedMemory();
    MakeArrows();
    LoadAnims();
    PrecacheBoardImages();
    ReturnFreedMemory();
    ++loadingTasksDone;
}

// What the first board draws gets its drawing data here, side by side, rather than in the
// board's first frame. The title screen, the only one drawn meanwhile, uses none of it.
// Later kinds of enemy are left to their first appearance: their data would take memory
// for levels the player may never reach. The large pictures of the first board are here
// so that their files are read and their drawing data built a few at a time, rather than
// all in the board's first frame beside their pixels.
void SRApp::PrecacheBoardImages() {
    static const int kNormal[] = {IMAGE_GOODSHIP,  IMAGE_REDPIRATE, IMAGE_ISLANDS, IMAGE_RUBBLE,
                                  IMAGE_CROSSHAIR, IMAGE_GRID,      IMAGE_PIRATE};
    static const int kAdditive[] = {IMAGE_WHIRL, IMAGE_WHIRLAPPEAR, IMAGE_WAKEBRIGHT, IMAGE_LIGHT};
    constexpr int normalCount = int(std::size(kNormal));
    constexpr int count = normalCount + int(std::size(kAdditive));
    ParallelFor(count, [this](int i) {
        if (i < normalCount)
            PrecacheAlpha(dynamic_cast<MemoryImage*>(images[kNormal[i]]));
        else
            PrecacheAdditive(dynamic_cast<MemoryImage*>(images[kAdditive[i - normalCount]]));
    });
}

// The sounds decode side by side on every core; the first sound of the table that fails is
// the one reported.
bool SRApp::LoadSounds() {
    bool loaded[SOUND_COUNT] = {};
    ParallelFor(SOUND_COUNT, [&](int id) {
        loaded[id] = soundManager->LoadSound(static_cast<unsigned>(id),
                                             std::string("sounds/") + mSoundNames[id]);
        if (loaded[id])
            ++loadingTasksDone;
    });
    for (int id = 0; id < SOUND_COUNT; ++id) {
        if (!loaded[id]) {
            FailLoading(std::string("Failed to load sounds/") + mSoundNames[id]);
            return false;
        }
    }
    return true;
}

// The eight arrows [dx + 1][dy + 1] from the up and up-right pictures.
void SRApp::MakeArrows() {
    MemoryImage* made[3][3] = {};
    BuildArrowImages(this, images[IMAGE_ARROWVERT], images[IMAGE_ARROWDIAG], made);
    for (int dx = 0; dx < 3; ++dx) {
        for (int dy = 0; dy < 3; ++dy) arrowImages[dx][dy] = made[dx][dy];
    }
}

// --- Animations -------------------------------------------------------------------------

namespace {

bool ReadWholeFile(const char* path, std::string& text) {
    FILE* file = fiopen(path, "rb");
    if (!file)
        return false;
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
    std::fclose(file);
    return true;
}

}  // namespace

bool SRApp::LoadAnims() {
    std::string text;
    if (!ReadWholeFile(LinuxPrependBundleResourcePathToPath("data/anims.txt"), text)) {
        FailLoading("Failed open data/anims.txt");
        return false;
    }
    auto resolve = [this](const std::string& name) -> Image* {
        auto known = imagesByName.find(name);
        return known != imagesByName.end() ? known->second : LoadAnimImage(name);
    };
    AnimsFile::Result result = AnimsFile::Parse(text, anims, resolve, std::cerr);
    if (!result.ok && !result.error.empty())
        FailLoading("Failed to read data/" + result.error);
    else if (!result.ok)
        FailLoading("Failed to load images/" + result.failedImage);
    return result.ok;
}

Image* SRApp::LoadAnimImage(const std::string& name) {
    DDImage* image = GetImage("images/" + name);
    if (!image)
        return nullptr;
    image->GenerateDDSurface();
    imagesByName[name] = image;
    ownedImages.push_back(image);
    return image;
}

// --- Main thread: after loading ---------------------------------------------------------

void SRApp::LoadingCompleted() {
    if (titleScreen) {
        widgetManager->RemoveWidget(titleScreen);
        SafeDeleteWidget(titleScreen);
        titleScreen = nullptr;
        // The title picture shows once a run, and only there: its megabyte is the others'.
        imagesByName.erase(mImageNames[IMAGE_SALTREACHTITLE]);
        delete images[IMAGE_SALTREACHTITLE];
        images[IMAGE_SALTREACHTITLE] = nullptr;
    }
    sidebar = new Sidebar(this);
    sidebar->Resize(0, 0, 173, 480);
    widgetManager->AddWidget(sidebar);
    sidebar->MarkDirty();

    for (const ControlButtonEntry& entry : kControlButtons)
        CreateControlButton(entry.id, entry.place, images[IMAGE_BUTTONSTRIP], entry.downRect,
                            entry.overRect);

    pirate = new Pirate(this);
    pirate->Resize(142, 10, 200, 200);
    pirate->talkState = 0;
    pirateShown = false;
    widgetManager->AddWidget(pirate);

    if (!replayOnStart.empty()) {
        const std::string path = replayOnStart;
        replayOnStart.clear();
        StartReplayFile(path, ReplayOrigin::INTRO);
        return;
    }
    DoIntro();
}

ButtonWidget* SRApp::CreateControlButton(int id, const Rect& rect, Image* overImage,
                                         Image* downImage) {
    auto* button = new ButtonWidget(id, this);
    button->Resize(rect);
    button->doFinger = true;
    button->overImage = overImage;
    button->downImage = downImage;
    button->buttonImage = nullptr;
    button->mouseInsets = Insets(-1, -1, -1, -1);
    widgetManager->AddWidget(button);
    controlButtons.push_back(button);
    return button;
}

ButtonWidget* SRApp::CreateControlButton(int id, const Rect& rect, Image* strip,
                                         const Rect& downRect) {
    DDImage* down = CopyImage(this, strip, downRect);
    ownedImages.push_back(down);
    return CreateControlButton(id, rect, static_cast<Image*>(nullptr), down);
}

ButtonWidget* SRApp::CreateControlButton(int id, const Rect& rect, Image* strip,
                                         const Rect& downRect, const Rect& overRect) {
    DDImage* down = CopyImage(this, strip, downRect);
    DDImage* over = CopyImage(this, strip, overRect);
    ownedImages.push_back(down);
    ownedImages.push_back(over);
    return CreateControlButton(id, rect, static_cast<Image*>(over), static_cast<Image*>(down));
}

}  // namespace Vela
