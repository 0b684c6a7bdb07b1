// The settings store: the file format with damaged files, atomic saving, and the registry
// interface's result codes and buffer limits.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/app/Registry.h"
#include "framework/app/SettingsStore.h"
#include "platform/null/NullPlatform.h"
#include "support/ReadFile.h"
#include "support/TempFolder.h"

namespace Vela {
namespace {

namespace fs = std::filesystem;

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        NullPlatform::Reset();
        root = folder.Path().string();
        ASSERT_FALSE(root.empty());
        path = root + "/deep/dir/settings";
        SettingsStore::Shared().SetPath(path);
    }
    void TearDown() override { SettingsStore::Shared().SetPath(root + "/unused"); }
    void WriteSettingsFile(const std::string& data) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << data;
    }

    TempFolder folder{"saltreach-settings-"};
    std::string root;  // folder's path
    std::string path;
};

TEST_F(SettingsStoreTest, NumbersAndStringsSurviveASaveAndLoad) {
    SettingsStore& store = SettingsStore::Shared();
    store.SetNumber("MusicVolume", 85);
    store.SetNumber("Negative", -5);
    store.SetText("PlayerName", "Anne Bonny \\ \n\t\xE9");
    store.SetText("", "");
    store.SetText("with space", "x");
    ASSERT_TRUE(store.Save());
    SettingsStore reread(path);
    EXPECT_EQ(reread.GetValues(), store.GetValues());
    ASSERT_NE(reread.Find("PlayerName"), nullptr);
    EXPECT_EQ(reread.Find("PlayerName")->text, "Anne Bonny \\ \n\t\xE9");
    EXPECT_EQ(reread.Find("MusicVolume")->kind, SettingsStore::Value::NUMBER);
    EXPECT_EQ(reread.Find("Negative")->number, -5);
}

TEST_F(SettingsStoreTest, SavingLeavesNoTemporaryFilesBehind) {
    SettingsStore::Shared().SetNumber("A", 1);
    ASSERT_TRUE(SettingsStore::Shared().Save());
    int files = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST_F(SettingsStoreTest, DamagedFilesReadAsDefaults) {
    static const char kEmbeddedZero[] = "saltreach-settings 1\nn :A\0 1\nend 1\n";
    SettingsStore::Values values;
    values["MusicVolume"].number = 40;
    values["Name"].kind = SettingsStore::Value::TEXT;
    values["Name"].text = "x";
    std::string good = SettingsStore::Serialize(values);
    SettingsStore::Values parsed;
    ASSERT_TRUE(SettingsStore::Parse(good, parsed));
    EXPECT_EQ(parsed, values);

    const std::string bad[] = {
        "",
        good.substr(0, good.size() - 1),  // cut inside the end line
        good.substr(0, good.size() / 2),  // cut in the middle
        "garbage\n",
        "saltreach-settings 1\nend 0",    // no final newline
        "saltreach-settings 2\nend 0\n",  // unknown version
        "saltreach-settings 1\nend 1\n",  // count does not match
        "saltreach-settings 1\nn :A 99999999999\nend 1\n",
        "saltreach-settings 1\nn :A 12x\nend 1\n",
        "saltreach-settings 1\nn :A -\nend 1\n",
        "saltreach-settings 1\ns :A :bad\\q\nend 1\n",
        "saltreach-settings 1\ns :A :bad\\x4\nend 1\n",
        "saltreach-settings 1\ns :A :bad\\x4g\nend 1\n",  // not a hexadecimal digit
        "saltreach-settings 1\ns :A :bad\\x:0\nend 1\n",
        "saltreach-settings 1\ns A :noColon\nend 1\n",
        "saltreach-settings 1\nx :A 1\nend 1\n",
        "saltreach-settings 1\nn :A 1 extra\nend 1\n",
        "saltreach-settings 1\nn :A 1\nn :A 2\nend 2\n",
        std::string(kEmbeddedZero, sizeof kEmbeddedZero - 1),
    };
    for (const auto& data : bad) {
        SettingsStore::Values out;
        out["stale"].number = 1;
        EXPECT_FALSE(SettingsStore::Parse(data, out)) << data;
        EXPECT_TRUE(out.empty()) << data;
    }
}

TEST_F(SettingsStoreTest, AGarbageFileGivesAnEmptyStoreAndADiagnostic) {
    WriteSettingsFile("\x7f\x45LF garbage \xff\xfe\n\n");
    SettingsStore::Shared().Load();
    EXPECT_TRUE(SettingsStore::Shared().GetValues().empty());
    ASSERT_FALSE(NullPlatform::Get().debugLines.empty());
    EXPECT_NE(NullPlatform::Get().debugLines.back().find("damaged"), std::string::npos);
}

TEST_F(SettingsStoreTest, AnUnwritableLocationIsReportedNotFatal) {
    std::string blocker = root + "/blocker";
    std::ofstream(blocker) << "file";
    SettingsStore store(blocker + "/settings");
    store.SetNumber("A", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_NE(NullPlatform::Get().debugLines.back().find("Unable to write the settings file"),
              std::string::npos);
}

TEST_F(SettingsStoreTest, RegistryNumbersKeepTheirBitPattern) {
    int32_t stored = -2;
    RegSetValueEx(nullptr, "N", 0, REG_DWORD, reinterpret_cast<unsigned char*>(&stored), 4);
    unsigned char data[4] = {};
    unsigned long type = 99;
    unsigned long size = 4;
    EXPECT_EQ(RegQueryValueEx(nullptr, "N", 0, &type, data, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    uint32_t value;
    std::memcpy(&value, data, 4);
    EXPECT_EQ(value, 0xFFFFFFFEu);
}

TEST_F(SettingsStoreTest, RegistryMissingValuesAndOtherTypes) {
    unsigned char data[8] = {'z', 'z'};
    unsigned long type = 99;
    unsigned long size = sizeof data;
    EXPECT_EQ(RegQueryValueEx(nullptr, "Missing", 0, &type, data, &size), ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(type, 0u);
    EXPECT_EQ(data[0], 0);

    const unsigned char bytes[4] = {1, 2, 3, 4};
    RegSetValueEx(nullptr, "Binary", 0, 3, bytes, 4);
    RegSetValueEx(nullptr, "Short", 0, REG_DWORD, bytes, 2);
    EXPECT_EQ(SettingsStore::Shared().Find("Binary"), nullptr);
    EXPECT_EQ(SettingsStore::Shared().Find("Short"), nullptr);

    // A number never goes into a buffer too small for it.
    RegSetValueEx(nullptr, "Four", 0, REG_DWORD, bytes, 4);
    size = 2;
    unsigned char small[2] = {9, 9};
    EXPECT_EQ(RegQueryValueEx(nullptr, "Four", 0, &type, small, &size), ERROR_MORE_DATA);
    EXPECT_EQ(small[0], 9);
    EXPECT_EQ(small[1], 9);
}

TEST_F(SettingsStoreTest, RegistryStringsAreCutToTheBuffer) {
    std::string name(300, 'n');
    RegSetValueEx(nullptr, "Name", 0, REG_SZ, reinterpret_cast<const unsigned char*>(name.data()),
                  static_cast<unsigned long>(name.size()));
    unsigned char buffer[260];
    std::memset(buffer, 0x55, sizeof buffer);
    unsigned long type = 0;
    unsigned long size = 256;
    EXPECT_EQ(RegQueryValueEx(nullptr, "Name", 0, &type, buffer, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(std::strlen(reinterpret_cast<char*>(buffer)), 255u);
    for (int i = 256; i < 260; ++i)
        EXPECT_EQ(buffer[i], 0x55) << "byte " << i << " written past the buffer";

    RegSetValueEx(nullptr, "Short", 0, REG_SZ, reinterpret_cast<const unsigned char*>("abc"), 3);
    size = 256;
    EXPECT_EQ(RegQueryValueEx(nullptr, "Short", 0, &type, buffer, &size), ERROR_SUCCESS);
    EXPECT_STREQ(reinterpret_cast<char*>(buffer), "abc");
}

TEST_F(SettingsStoreTest, CloseKeyWritesTheFile) {
    HKEY key = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(
        RegOpenKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\Pelwick\\Saltreach", 0, KEY_ALL_ACCESS, &key),
        0);
    EXPECT_EQ(key, nullptr);
    int32_t one = 1;
    RegSetValueEx(key, "InProgress", 0, REG_DWORD, reinterpret_cast<unsigned char*>(&one), 4);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(RegCloseKey(key), 0);
    EXPECT_NE(ReadFile(path).find("n :InProgress 1\n"), std::string::npos);
}

}  // namespace
}  // namespace Vela

namespace Vela {
namespace {

int CountTemporaries(const std::string& settingsPath) {
    int count = 0;
    std::string name = fs::path(settingsPath).filename().string() + ".tmp-";
    for (const auto& entry : fs::directory_iterator(fs::path(settingsPath).parent_path())) {
        std::string file = entry.path().filename().string();
        if (file.size() == name.size() + 6 && file.compare(0, name.size(), name) == 0)
            ++count;
    }
    return count;
}

// Saves killed at random moments leave temporaries; the next start removes them (and
// nothing that merely looks alike), and the settings file is always whole.
TEST_F(SettingsStoreTest, KilledSavesLeaveNoTemporariesAfterTheNextStart) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path + ".backup") << "keep";
    std::ofstream(path + "-other.tmp-abcdef") << "keep";
    std::ofstream(path + ".tmp-notours") << "keep";
    unsigned seed = 12345;
    int killedWithTemporary = 0;
    for (int round = 0; round < 60; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SettingsStore store(path);
            for (int32_t i = 0;; ++i) {
                store.SetNumber("Counter", i);
                store.SetText("Padding", std::string(4096, 'x'));
                store.Save();
            }
        }
        usleep(200 + rand_r(&seed) % 3000);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        if (CountTemporaries(path) > 0)
            ++killedWithTemporary;
        SettingsStore reread(path);  // a start: loads and cleans up
        EXPECT_EQ(CountTemporaries(path), 0) << "round " << round;
        if (fs::exists(path)) {
            SettingsStore::Values values;
            EXPECT_TRUE(SettingsStore::Parse(ReadFile(path), values)) << "round " << round;
        }
    }
    EXPECT_TRUE(fs::exists(path + ".backup"));
    EXPECT_TRUE(fs::exists(path + "-other.tmp-abcdef"));
    EXPECT_TRUE(fs::exists(path + ".tmp-notours"));
    // Not asserted (timing): how often a kill landed between the temporary and the rename.
    RecordProperty("KilledWithTemporary", killedWithTemporary);
}

}  // namespace
}  // namespace Vela
