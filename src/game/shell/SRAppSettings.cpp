// The game's settings, kept after the framework's own under the same key: the last
// high-score names and the notices the player has switched off.
#include "framework/app/RegistryValues.h"
#include "game/shell/SRApp.h"

namespace Vela {

namespace {

struct FlagSetting {
    const char* name;
    bool SRApp::*member;
};

const FlagSetting kFlags[] = {
    {"BonusNag", &SRApp::bonusNag},         {"WarnBlueNag", &SRApp::warnBlueNag},
    {"WarnGhostNag", &SRApp::warnGhostNag}, {"WarnSerpNag", &SRApp::warnSerpNag},
    {"WarnWhirlNag", &SRApp::warnWhirlNag},
};

}  // namespace

void SRApp::ReadFromRegistry() {
    VelaApp::ReadFromRegistry();
    HKEY key = nullptr;
    if (!OpenSettingsKey(registryKey, key))
        return;
    ReadRegistryText(key, "LastScoreName", lastScoreName);
    ReadRegistryText(key, "LastInternetScoreName", lastInternetScoreName);
    for (const FlagSetting& flag : kFlags) ReadRegistryFlag(key, flag.name, this->*flag.member);
}

void SRApp::WriteToRegistry() {
    VelaApp::WriteToRegistry();
    HKEY key = nullptr;
    if (!OpenSettingsKey(registryKey, key))
        return;
    WriteRegistryText(key, "LastScoreName", lastScoreName);
    WriteRegistryText(key, "LastInternetScoreName", lastInternetScoreName);
    for (const FlagSetting& flag : kFlags) WriteRegistryFlag(key, flag.name, this->*flag.member);
    // Closing writes the store now, so the game's values survive even a later crash.
    RegCloseKey(key);
}

}  // namespace Vela
