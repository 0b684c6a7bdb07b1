// The game application's core: the resource name tables, construction and the fixed
// order of destruction, and the framework services the board reaches through BoardHost.
#include "game/shell/SRApp.h"

#include "fonts/ImageFont.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"
#include "game/board/Pirate.h"
#include "game/board/Sidebar.h"
#include "game/shell/HelpWidget.h"
#include "game/shell/HighScoreWidget.h"
#include "game/shell/IntroScreen.h"
#include "game/shell/ReplayDirector.h"
#include "game/shell/TitleScreen.h"
#include "graphics/Image.h"

namespace Vela {

// Indexed by sound id, so each name's position in the table must match its id's value.
const char* const SRApp::mSoundNames[SOUND_COUNT] = {
    "click",
    "moveevil",
    "movegood",
    "boom",
    "explode",
    "explode2",
    "bonusdig",
    "bonusgraves",
    "whirlout",
    "whirlin",
    "sink",
    "reappear",
    "bonusship",
    "monster",
    "talkdavyjoneslocker",
    "talkwelcometosaltreach",
    "talkarrmatey",
    "talkwalktheplank",
    "talklandlubber",
    "talkhoistsail",
    "talkallhands",
    "talkayeaye",
    "bonuslose",
};

// The window is 640 by 480, and the title carries the version.
SRApp::SRApp() {
    width = 640;
    height = 480;
    productName = kProductName;
    title = "Saltreach " + productVersion;
    registryKey = "Pelwick\\Saltreach";
}

namespace {

// Takes the pointer by reference so the member is left null. Null widgets are skipped, and a null
// manager just skips the removal.
template <typename WidgetType>
void RemoveAndDelete(WidgetManager* manager, WidgetType*& widget) {
    if (!widget)
        return;
    if (manager)
        manager->RemoveWidget(widget);
    delete widget;
    widget = nullptr;
}

}  // namespace

SRApp::~SRApp() {
    RemoveAndDelete(widgetManager, titleScreen);
    RemoveAndDelete(widgetManager, highScoreWidget);
    RemoveAndDelete(widgetManager, introScreen);
    // The boards go before the director is reset, so no board is left holding the director pointer
    // it does not own.
    RemoveAndDelete(widgetManager, board);
    RemoveAndDelete(widgetManager, parkedBoard);
    replay.reset();
    RemoveAndDelete(widgetManager, helpWidget);
    RemoveAndDelete(widgetManager, sidebar);
    for (ButtonWidget* button : controlButtons) RemoveAndDelete(widgetManager, button);
    controlButtons.clear();
    for (Image* image : ownedImages) delete image;
    ownedImages.clear();
    // Fonts are not widgets, so they are deleted without any removal from the manager.
    for (ImageFont** font :
         {&font1, &font2, &titleFont, &scoreFont, &yesNoFont, &mediumFont, &tutFont}) {
        delete *font;
        *font = nullptr;
    }
    RemoveAndDelete(widgetManager, pirate);
    for (auto& column : arrowImages) {
        for (Image*& arrow : column) {
            delete arrow;
            arrow = nullptr;
        }
    }
    // The table's images go last: everything above may still draw with them.
    for (Image*& image : images) {
        delete image;
        image = nullptr;
    }
    imagesByName.clear();
}

void SRApp::UpdateFrames() {
    VelaApp::UpdateFrames();
    // The music duck fades a little on each frame update, on top of the framework's own work.
    FadeMusicDuck();
}

// The music's fall and rise around a pause goes at every update.
int SRApp::UpdatesUntilPictureDue() const {
    // While the duck is still moving a picture is due at every update, so the fade never stalls.
    return MusicDuckMoving() ? 1 : VelaApp::UpdatesUntilPictureDue();
}

// --- BoardHost: framework services under the board's names -------------------------------

void SRApp::PlaySample(int id) {
    // While a quit plays the turn to its end, the board's sounds are dropped; both overloads check
    // this.
    if (!settlingForSave)
        VelaApp::PlaySample(id);
}

void SRApp::PlaySample(int id, int pan) {
    if (!settlingForSave)
        VelaApp::PlaySample(id, pan);
}

bool SRApp::LeftButtondown(int x, int y) {
    // A click while the intro's answer plays only cuts that answer short, and goes no further.
    if (introScreen && introScreen->SkipAnswer())
        return true;
    return VelaApp::LeftButtondown(x, y);
}

bool SRApp::PlayersDialogOpen() {
    // The next-level notice and the replay dialog count as part of a replay; any other open dialog
    // is the player's.
    for (const auto& [id, dialog] : dialogMap) {
        if (id != DIALOG_NEXT_LEVEL && id != DIALOG_REPLAY)
            return true;
    }
    return false;
}

// These forwarders give BoardHost's declarations the VelaApp behaviour.
int SRApp::GetDialogCount() {
    return VelaApp::GetDialogCount();
}

void SRApp::SafeDeleteWidget(Widget* widget) {
    VelaApp::SafeDeleteWidget(widget);
}

void SRApp::SetCursor(int number) {
    VelaApp::SetCursor(number);
}

void SRApp::SetTutorialDone() {
    // Leaving the tutorial also resets the skill level to 1.
    tutorialMode = false;
    skillLevel = 1;
}

std::string SRApp::GetProductName() const {
    return productName;
}

std::string SRApp::GetProductVersion() const {
    return productVersion;
}

}  // namespace Vela
