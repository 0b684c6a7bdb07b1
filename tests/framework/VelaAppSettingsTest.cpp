// The framework's keys in the settings store, from run to run, and the update-check rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ctime>

#include "framework/app/Registry.h"
#include "framework/app/SettingsStore.h"
#include "support/TestApp.h"

namespace Vela {
namespace {

// Reads and writes go straight to the shared SettingsStore, the same one the application uses.
class VelaAppSettingsTest : public AppTest {
protected:
    SettingsStore& Store() { return SettingsStore::Shared(); }
    // A missing name fails the test and returns -999, so the caller's comparison fails as well.
    int32_t Number(const char* name) {
        const SettingsStore::Value* value = Store().Find(name);
        EXPECT_NE(value, nullptr) << name;
        return value ? value->number : -999;
    }
    // A fresh store from the file, as the next run would see it.
    void NextRun() { Store().SetPath(Store().GetPath()); }
};

// With no registryKey, reading keeps the defaults (0.85 volume, a clean shutdown, check time 0)
// despite the stored values. Writing leaves the store at exactly its two entries.
TEST_F(VelaAppSettingsTest, AnEmptyRegistryKeyReadsAndWritesNothing) {
    Store().SetNumber("MusicVolume", 10);
    Store().SetNumber("InProgress", 1);
    TestApp app;
    app.ReadFromRegistry();
    EXPECT_DOUBLE_EQ(app.musicVolume, 0.85);
    EXPECT_TRUE(app.lastShutdownWasClean);
    EXPECT_EQ(app.lastVerCheckQueryTime, 0);
    app.musicVolume = 0.3;
    app.WriteToRegistry();
    EXPECT_EQ(Number("MusicVolume"), 10);
    EXPECT_EQ(Number("InProgress"), 1);
    EXPECT_EQ(Store().GetValues().size(), 2u);
}

TEST_F(VelaAppSettingsTest, ValuesGoFromOneRunToTheNext) {
    {
        TestApp first;
        first.registryKey = "Pelwick\\Saltreach";
        first.ReadFromRegistry();
        EXPECT_EQ(Number("InProgress"), 1) << "written at once while running";
        // Stored as a percentage truncated to 85, while 0.29 * 100 is just under 29 in double, and
        // plain truncation would store 28.
        first.musicVolume = 0.856;
        first.sfxVolume = 0.29;
        first.muted = true;
        first.isWindowed = false;
        first.customCursorsEnabled = true;
        first.itSuccess = true;
        first.lastVerCheckQueryTime = 1234;
        first.WriteToRegistry();
    }
    NextRun();
    EXPECT_EQ(Number("MusicVolume"), 85);
    EXPECT_EQ(Number("SfxVolume"), 29) << "a volume read back from 29 must not lose a step";
    // A clean write resets the in-progress flag, and full screen is stored as ScreenMode 1.
    EXPECT_EQ(Number("InProgress"), 0);
    EXPECT_EQ(Number("ScreenMode"), 1);

    TestApp second;
    second.registryKey = "Pelwick\\Saltreach";
    second.ReadFromRegistry();
    EXPECT_DOUBLE_EQ(second.musicVolume, 0.85);
    EXPECT_DOUBLE_EQ(second.sfxVolume, 0.29);
    EXPECT_TRUE(second.muted);
    EXPECT_FALSE(second.isWindowed) << "the next run starts full screen";
    EXPECT_TRUE(second.customCursorsEnabled);
    EXPECT_TRUE(second.itSuccess);
    EXPECT_EQ(second.lastVerCheckQueryTime, 1234);
    EXPECT_TRUE(second.lastShutdownWasClean);
}

// A fresh key leaves every default in place. The missing check time is taken as now, so no check
// is due yet.
TEST_F(VelaAppSettingsTest, MissingKeysKeepTheDefaults) {
    TestApp app;
    app.registryKey = "Pelwick\\Saltreach";
    int before = static_cast<int>(std::time(nullptr));
    app.ReadFromRegistry();
    EXPECT_DOUBLE_EQ(app.musicVolume, 0.85);
    EXPECT_DOUBLE_EQ(app.sfxVolume, 0.85);
    EXPECT_FALSE(app.muted);
    EXPECT_TRUE(app.isWindowed);
    EXPECT_FALSE(app.dontUpdate);
    EXPECT_TRUE(app.lastShutdownWasClean);
    EXPECT_GE(app.lastVerCheckQueryTime, before) << "a missing check time reads as now";
    EXPECT_FALSE(app.ShouldCheckForUpdate()) << "a fresh installation waits a week";
}

// ReadFromRegistry stores InProgress 1. Clearing the key ends this run without writing again, so
// the next run reads an unclean shutdown, which makes an update check due unless dontUpdate is
// set.
TEST_F(VelaAppSettingsTest, AKilledRunIsNoticedByTheNext) {
    {
        TestApp killed;
        killed.registryKey = "Pelwick\\Saltreach";
        killed.ReadFromRegistry();  // and never writes again
        killed.registryKey.clear();
    }
    NextRun();
    TestApp next;
    next.registryKey = "Pelwick\\Saltreach";
    next.ReadFromRegistry();
    EXPECT_FALSE(next.lastShutdownWasClean);
    EXPECT_TRUE(next.ShouldCheckForUpdate());
    next.dontUpdate = true;
    EXPECT_FALSE(next.ShouldCheckForUpdate());
}

// A week is 604800 seconds, so 60 seconds on either side flips the result. A stored time one hour
// ahead makes the unsigned difference wrap to a huge value, which counts as due.
// UpdateCheckQueried stamps now.
TEST_F(VelaAppSettingsTest, UpdateCheckIsDueAfterAWeek) {
    TestApp app;
    int now = static_cast<int>(std::time(nullptr));
    app.lastVerCheckQueryTime = 0;
    EXPECT_TRUE(app.ShouldCheckForUpdate());
    app.lastVerCheckQueryTime = now - 604800 + 60;
    EXPECT_FALSE(app.ShouldCheckForUpdate());
    app.lastVerCheckQueryTime = now - 604800 - 60;
    EXPECT_TRUE(app.ShouldCheckForUpdate());
    app.lastVerCheckQueryTime = now + 3600;  // a clock set back: compared unsigned
    EXPECT_TRUE(app.ShouldCheckForUpdate());
    app.UpdateCheckQueried();
    EXPECT_GE(app.lastVerCheckQueryTime, now);
    EXPECT_FALSE(app.ShouldCheckForUpdate());
}

// Out-of-range volumes read as 1.0. Text where a number belongs keeps muted false, and ScreenMode
// 7 reads as full screen.
TEST_F(VelaAppSettingsTest, DamagedValuesGiveSafeSettings) {
    Store().SetNumber("MusicVolume", -1);  // 4294967295 as unsigned
    Store().SetNumber("SfxVolume", 5000);
    Store().SetText("Muted", "yes");  // a string where a number belongs
    Store().SetNumber("ScreenMode", 7);
    TestApp app;
    app.registryKey = "Pelwick\\Saltreach";
    app.ReadFromRegistry();
    EXPECT_DOUBLE_EQ(app.musicVolume, 1.0);
    EXPECT_DOUBLE_EQ(app.sfxVolume, 1.0);
    EXPECT_FALSE(app.muted);
    EXPECT_FALSE(app.isWindowed);
}

// The second Shutdown writes nothing more, and the one write clears the in-progress flag for the
// next run.
TEST_F(VelaAppSettingsTest, ShutdownWritesTheSettingsOnce) {
    TestApp app;
    app.registryKey = "Pelwick\\Saltreach";
    app.Shutdown();
    app.Shutdown();
    EXPECT_EQ(app.writeToRegistryCount, 1);
    NextRun();
    EXPECT_EQ(Number("InProgress"), 0);
}

}  // namespace
}  // namespace Vela
