// The framework's settings: reading and writing its keys through the registry interface,
// and the update-check bookkeeping.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>

#include "framework/app/Registry.h"
#include "framework/app/VelaApp.h"

namespace Vela {

namespace {

bool ReadNumber(HKEY key, const char* name, uint32_t& value) {
    unsigned char data[4] = {};
    unsigned long type = 0;
    unsigned long size = sizeof data;
    if (RegQueryValueEx(key, name, 0, &type, data, &size) != ERROR_SUCCESS || type != REG_DWORD)
        return false;
    std::memcpy(&value, data, sizeof value);
    return true;
}

void WriteNumber(HKEY key, const char* name, int32_t value) {
    unsigned char data[4];
    std::memcpy(data, &value, sizeof data);
    RegSetValueEx(key, name, 0, REG_DWORD, data, sizeof data);
}

// A stored percentage as a volume; damaged values are kept to 0..1.
double VolumeFromPercent(uint32_t percent) {
    return std::min(percent, 100u) * 0.01;
}

// Truncates toward zero, but a volume read back from a percentage (0.29 is stored as
// 28.999... x 100) keeps its percentage instead of losing one on every run.
int32_t PercentFromVolume(double volume) {
    return static_cast<int32_t>(volume * 100 + 1e-9);
}

int NowSeconds() {
    return static_cast<int>(std::time(nullptr));
}

}  // namespace

void VelaApp::ReadFromRegistry() {
    if (registryKey.empty())
        return;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, ("SOFTWARE\\" + registryKey).c_str(), 0, KEY_ALL_ACCESS,
                     &key) != ERROR_SUCCESS)
        return;
    uint32_t value = 0;
    if (ReadNumber(key, "MusicVolume", value))
        musicVolume = VolumeFromPercent(value);
    if (ReadNumber(key, "SfxVolume", value))
        sfxVolume = VolumeFromPercent(value);
    if (ReadNumber(key, "Muted", value))
        muted = value != 0;
    if (ReadNumber(key, "ScreenMode", value))
        isWindowed = value == 0;
    if (ReadNumber(key, "CustomCursors", value))
        customCursorsEnabled = value != 0;
    if (ReadNumber(key, "DontUpdate", value))
        dontUpdate = value != 0;
    if (ReadNumber(key, "ITSuccess", value))
        itSuccess = value != 0;
    lastVerCheckQueryTime =
        ReadNumber(key, "LastVerCheckQueryTime", value) ? static_cast<int>(value) : NowSeconds();
    if (ReadNumber(key, "InProgress", value))
        lastShutdownWasClean = value == 0;
    // 1 while running: a run that never writes its settings again is noticed next time.
    WriteNumber(key, "InProgress", 1);
    RegCloseKey(key);
}

void VelaApp::WriteToRegistry() {
    if (registryKey.empty())
        return;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, ("SOFTWARE\\" + registryKey).c_str(), 0, KEY_ALL_ACCESS,
                     &key) != ERROR_SUCCESS)
        return;
    WriteNumber(key, "MusicVolume", PercentFromVolume(musicVolume));
    WriteNumber(key, "SfxVolume", PercentFromVolume(sfxVolume));
    WriteNumber(key, "Muted", muted ? 1 : 0);
    WriteNumber(key, "ScreenMode", isWindowed ? 0 : 1);
    WriteNumber(key, "CustomCursors", customCursorsEnabled ? 1 : 0);
    WriteNumber(key, "ITSuccess", itSuccess ? 1 : 0);
    WriteNumber(key, "LastVerCheckQueryTime", lastVerCheckQueryTime);
    WriteNumber(key, "InProgress", 0);
    RegCloseKey(key);
}

bool VelaApp::ShouldCheckForUpdate() {
    if (dontUpdate)
        return false;
    if (lastVerCheckQueryTime == 0 || !lastShutdownWasClean)
        return true;
    return static_cast<unsigned>(NowSeconds() - lastVerCheckQueryTime) > 604800u;
}

void VelaApp::UpdateCheckQueried() {
    lastVerCheckQueryTime = NowSeconds();
}

}  // namespace Vela
