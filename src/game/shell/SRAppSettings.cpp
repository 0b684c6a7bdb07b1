// The game's settings, kept after the framework's own under the same key: the last
// high-score names, the skill level last played and the notices the player has switched
// off, and the conveniences of play (safe moves, animation speed).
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
    {"WarnWhirlNag", &SRApp::warnWhirlNag}, {"SafeMoves", &SRApp::safeMoves},
};

// A stored level out of range (an edited file) leaves the default.
void ReadSkillLevel(HKEY key, int& level) {
    uint32_t number = 0;
    if (ReadRegistryNumber(key, "SkillLevel", number) && number >= 1 && number <= 3)
        level = static_cast<int>(number);
}

// Likewise a speed the game does not know.
void ReadAnimationSpeed(HKEY key, int& speed) {
    uint32_t number = 0;
    if (ReadRegistryNumber(key, "AnimationSpeed", number) && number < ANIMATION_SPEED_COUNT)
        speed = static_cast<int>(number);
}

}  // namespace

void SRApp::ReadFromRegistry() {
    VelaApp::ReadFromRegistry();
    HKEY key = nullptr;
    if (!OpenSettingsKey(registryKey, key))
        return;
    ReadRegistryText(key, "LastScoreName", lastScoreName);
    ReadRegistryText(key, "LastInternetScoreName", lastInternetScoreName);
    for (const FlagSetting& flag : kFlags) ReadRegistryFlag(key, flag.name, this->*flag.member);
    ReadSkillLevel(key, skillLevel);
    ReadAnimationSpeed(key, animationSpeed);
}

void SRApp::WriteToRegistry() {
    VelaApp::WriteToRegistry();
    HKEY key = nullptr;
    if (!OpenSettingsKey(registryKey, key))
        return;
    WriteRegistryText(key, "LastScoreName", lastScoreName);
    WriteRegistryText(key, "LastInternetScoreName", lastInternetScoreName);
    for (const FlagSetting& flag : kFlags) WriteRegistryFlag(key, flag.name, this->*flag.member);
    WriteRegistryNumber(key, "SkillLevel", skillLevel);
    WriteRegistryNumber(key, "AnimationSpeed", animationSpeed);
    // Closing writes the store now, so the game's values survive even a later crash.
    RegCloseKey(key);
}

}  // namespace Vela
