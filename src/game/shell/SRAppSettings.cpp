// The game's settings, kept after the framework's own under the same key: the last
// high-score names, the skill level last played, the notices the player has switched
// off, the player's keys and the conveniences of play (safe moves, animation speed).
#include "base/Diagnostics.h"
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

// Each action's keys from their text; a text that does not read, or keys that two
// actions would share, give the defaults back.
void ReadKeyBindings(HKEY key, KeyBindings& bindings) {
    KeyBindings read = KeyBindings::Defaults();
    bool damaged = false;
    for (int action = 0; action < ACTION_COUNT; ++action) {
        std::string text;
        ReadRegistryText(key, ActionInfo(action).setting, text);
        if (!text.empty() && !read.SetFromText(action, text))
            damaged = true;
    }
    if (!read.NoKeyShared()) {
        read = KeyBindings::Defaults();
        damaged = true;
    }
    if (damaged)
        OutputDebugString("Some stored keys could not be used; the game's own keys stand in.\n");
    bindings = read;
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
    ReadKeyBindings(key, keyBindings);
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
    for (int action = 0; action < ACTION_COUNT; ++action)
        WriteRegistryText(key, ActionInfo(action).setting, keyBindings.SettingText(action));
    WriteRegistryNumber(key, "AnimationSpeed", animationSpeed);
    // Closing writes the store now, so the game's values survive even a later crash.
    RegCloseKey(key);
}

}  // namespace Vela
