// The framework's settings: reading and writing its keys through the registry interface,
// and the update-check bookkeeping.
#include <algorithm>
#include <cstdint>
#include <ctime>

#include "framework/app/RegistryValues.h"
#include "framework/app/VelaApp.h"

namespace Vela {

namespace {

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

// One framework key: how a stored number sets the application, and what is written back
// (no writer: the key is only read).
struct FrameworkSetting {
    const char* name;
    void (*read)(VelaApp& app, uint32_t value);
    int32_t (*write)(const VelaApp& app);
};

// In the order they are read and written.
const FrameworkSetting kSettings[] = {
    {"MusicVolume",
     [](VelaApp& app, uint32_t value) { app.musicVolume = VolumeFromPercent(value); },
     [](const VelaApp& app) { return PercentFromVolume(app.musicVolume); }},
    {"SfxVolume", [](VelaApp& app, uint32_t value) { app.sfxVolume = VolumeFromPercent(value); },
     [](const VelaApp& app) { return PercentFromVolume(app.sfxVolume); }},
    {"Muted", [](VelaApp& app, uint32_t value) { app.muted = value != 0; },
     [](const VelaApp& app) { return int32_t{app.muted}; }},
    {"ScreenMode", [](VelaApp& app, uint32_t value) { app.isWindowed = value == 0; },
     [](const VelaApp& app) { return int32_t{!app.isWindowed}; }},
    {"CustomCursors", [](VelaApp& app, uint32_t value) { app.customCursorsEnabled = value != 0; },
     [](const VelaApp& app) { return int32_t{app.customCursorsEnabled}; }},
    {"DontUpdate", [](VelaApp& app, uint32_t value) { app.dontUpdate = value != 0; }, nullptr},
    {"ITSuccess", [](VelaApp& app, uint32_t value) { app.itSuccess = value != 0; },
     [](const VelaApp& app) { return int32_t{app.itSuccess}; }},
    {"LastVerCheckQueryTime",
     [](VelaApp& app, uint32_t value) { app.lastVerCheckQueryTime = static_cast<int>(value); },
     [](const VelaApp& app) { return int32_t{app.lastVerCheckQueryTime}; }},
    // 1 while running (written as soon as it is read), 0 after a clean shutdown: a run that
    // never writes its settings again is noticed next time.
    {"InProgress", [](VelaApp& app, uint32_t value) { app.lastShutdownWasClean = value == 0; },
     [](const VelaApp&) { return int32_t{0}; }},
};

}  // namespace

void VelaApp::ReadFromRegistry() {
    HKEY key = nullptr;
    if (registryKey.empty() || !OpenSettingsKey(registryKey, key))
        return;
    lastVerCheckQueryTime = NowSeconds();  // unless a time is stored
    for (const FrameworkSetting& setting : kSettings) {
        uint32_t value = 0;
        if (ReadRegistryNumber(key, setting.name, value))
            setting.read(*this, value);
    }
    WriteRegistryNumber(key, "InProgress", 1);
    RegCloseKey(key);
}

void VelaApp::WriteToRegistry() {
    HKEY key = nullptr;
    if (registryKey.empty() || !OpenSettingsKey(registryKey, key))
        return;
    for (const FrameworkSetting& setting : kSettings)
        if (setting.write)
            WriteRegistryNumber(key, setting.name, setting.write(*this));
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
