// The game's settings, kept after the framework's own under the same key: the last
// high-score names, the skill level last played and the notices the player has switched
// off.
#include <cstdint>
#include <cstring>

#include "framework/app/Registry.h"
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

void ReadText(HKEY key, const char* name, std::string& value) {
    unsigned char buffer[256] = {};
    unsigned long type = 0;
    unsigned long size = sizeof buffer;
    if (RegQueryValueEx(key, name, 0, &type, buffer, &size) == ERROR_SUCCESS && type == REG_SZ)
        value.assign(reinterpret_cast<const char*>(buffer),
                     strnlen(reinterpret_cast<const char*>(buffer), sizeof buffer));
}

void WriteText(HKEY key, const char* name, const std::string& value) {
    if (value.empty())
        return;
    RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const unsigned char*>(value.data()),
                  static_cast<unsigned long>(value.size()));
}

bool ReadNumber(HKEY key, const char* name, uint32_t& number) {
    unsigned char data[4] = {};
    unsigned long type = 0;
    unsigned long size = sizeof data;
    if (RegQueryValueEx(key, name, 0, &type, data, &size) != ERROR_SUCCESS || type != REG_DWORD)
        return false;
    std::memcpy(&number, data, sizeof number);
    return true;
}

void WriteNumber(HKEY key, const char* name, uint32_t number) {
    unsigned char data[4];
    std::memcpy(data, &number, sizeof data);
    RegSetValueEx(key, name, 0, REG_DWORD, data, sizeof data);
}

void ReadFlag(HKEY key, const char* name, bool& value) {
    uint32_t number = 0;
    if (ReadNumber(key, name, number))
        value = number != 0;
}

// A stored level out of range (an edited file) leaves the default.
void ReadSkillLevel(HKEY key, int& level) {
    uint32_t number = 0;
    if (ReadNumber(key, "SkillLevel", number) && number >= 1 && number <= 3)
        level = static_cast<int>(number);
}

bool OpenGameKey(const std::string& registryKey, HKEY& key) {
    return RegOpenKeyEx(HKEY_CURRENT_USER, ("SOFTWARE\\" + registryKey).c_str(), 0, KEY_ALL_ACCESS,
                        &key) == ERROR_SUCCESS;
}

}  // namespace

void SRApp::ReadFromRegistry() {
    VelaApp::ReadFromRegistry();
    HKEY key = nullptr;
    if (!OpenGameKey(registryKey, key))
        return;
    ReadText(key, "LastScoreName", lastScoreName);
    ReadText(key, "LastInternetScoreName", lastInternetScoreName);
    for (const FlagSetting& flag : kFlags) ReadFlag(key, flag.name, this->*flag.member);
    ReadSkillLevel(key, skillLevel);
}

void SRApp::WriteToRegistry() {
    VelaApp::WriteToRegistry();
    HKEY key = nullptr;
    if (!OpenGameKey(registryKey, key))
        return;
    WriteText(key, "LastScoreName", lastScoreName);
    WriteText(key, "LastInternetScoreName", lastInternetScoreName);
    for (const FlagSetting& flag : kFlags) WriteNumber(key, flag.name, this->*flag.member ? 1 : 0);
    WriteNumber(key, "SkillLevel", static_cast<uint32_t>(skillLevel));
    // Closing writes the store now, so the game's values survive even a later crash.
    RegCloseKey(key);
}

}  // namespace Vela
