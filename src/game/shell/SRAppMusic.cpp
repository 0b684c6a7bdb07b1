// The music of the game shell, alternating between the module's two slots, the music
// volume and the game's own shovel cursor.
#include "audio/MusicInterface.h"
#include "framework/port/Platform.h"
#include "framework/widgets/WidgetManager.h"
#include "game/shell/SRApp.h"

namespace Vela {

namespace {

constexpr double kFadeOutSpeed = 0.004;
constexpr double kFadeInSpeed = 0.002;
// The module is mixed loud; the music sits this far below the volume the player chose.
constexpr double kMusicVolumeScale = 0.4;

}  // namespace

void SRApp::DoMusic(int position, bool fade) {
    musicPosition = position;
    int next = 1 - musicSlot;
    if (!musicInterface) {
        musicSlot = next;
        return;
    }
    if (fade) {
        musicInterface->FadeOut(0, true, kFadeOutSpeed);
        musicInterface->FadeOut(1, true, kFadeOutSpeed);
        musicSlot = next;
        musicInterface->FadeIn(musicSlot, position, kFadeInSpeed);
    } else {
        musicInterface->StopMusic(0);
        musicInterface->StopMusic(1);
        musicSlot = next;
        musicInterface->PlayMusic(musicSlot, position);
    }
}

void SRApp::SetMusicVolume(double volume) {
    musicVolume = volume;
    if (musicInterface)
        musicInterface->SetVolume(muted ? 0.0 : volume * kMusicVolumeScale * musicDuck);
}

void SRApp::EnforceCursor() {
    if (customCursorsEnabled && cursorNum == CURSOR_SHOVEL) {
        LinuxHideCursor();
        if (widgetManager)
            widgetManager->SetCursorImage(images[IMAGE_CURSORSHOVEL]);
        return;
    }
    VelaApp::EnforceCursor();
}

}  // namespace Vela
