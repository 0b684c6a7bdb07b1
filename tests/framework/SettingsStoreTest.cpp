// The settings store: the file format with damaged files, atomic saving, and the registry
// interface's result codes and buffer limits.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/app/Registry.h"
#include "framework/app/SettingsStore.h"
#include "platform/null/NullPlatform.h"
#include "support/KilledSaves.h"
#include "support/ReadFile.h"
#include "support/TempFolder.h"

namespace Vela {
namespace {

namespace fs = std::filesystem;

// Each test gets a new temporary folder and points the shared store at a file two folders down
// that do not exist yet, so a save must make them.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests read NullPlatform's debugLines, so its state is reset first.
        NullPlatform::Reset();
        root = folder.Path().string();
        // An empty root would put the settings under the filesystem's root.
        ASSERT_FALSE(root.empty());
        path = root + "/deep/dir/settings";
        SettingsStore::Shared().SetPath(path);
    }
    // Points the shared store away from this test's file.
    void TearDown() override { SettingsStore::Shared().SetPath(root + "/unused"); }
    // Makes the folders and writes the bytes as given, in binary so no newline is changed.
    void WriteSettingsFile(const std::string& data) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << data;
    }

    TempFolder folder{"saltreach-settings-"};
    std::string root;  // folder's path
    std::string path;
};

// One save, then a load through a second store on the same path. A negative number, text with a
// backslash, newline, tab and a byte above 0x7F, an empty name with empty text, and a name with a
// space must all come back equal.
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

// The folder must hold only the settings file after a save.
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
    // Taken with sizeof minus one so the string keeps the zero inside it and drops only the
    // terminator; a plain C string would end at the zero.
    static const char kEmbeddedZero[] = "saltreach-settings 1\nn :A\0 1\nend 1\n";
    SettingsStore::Values values;
    values["MusicVolume"].number = 40;
    values["Name"].kind = SettingsStore::Value::TEXT;
    values["Name"].text = std::string("x");
    // Serialize's own output is the good case, which Parse must read back exactly.
    std::string good = SettingsStore::Serialize(values);
    SettingsStore::Values parsed;
    ASSERT_TRUE(SettingsStore::Parse(good, parsed));
    EXPECT_EQ(parsed, values);

    // The first cut drops only the final newline, so a file counts as whole only with the newline
    // after its end line.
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
        // Out starts with a stale entry: a failed Parse must leave it empty, keeping neither old
        // entries nor the lines read before the fault.
        out["stale"].number = 1;
        EXPECT_FALSE(SettingsStore::Parse(data, out)) << data;
        EXPECT_TRUE(out.empty()) << data;
    }
}

TEST_F(SettingsStoreTest, AGarbageFileGivesAnEmptyStoreAndADiagnostic) {
    // A file of bytes that are not settings at all.
    WriteSettingsFile("\x7f\x45LF garbage \xff\xfe\n\n");
    SettingsStore::Shared().Load();
    EXPECT_TRUE(SettingsStore::Shared().GetValues().empty());
    // ASSERT first, since back() on an empty vector is undefined.
    ASSERT_FALSE(NullPlatform::Get().debugLines.empty());
    EXPECT_NE(NullPlatform::Get().debugLines.back().find("damaged"), std::string::npos);
}

// Salvage returns false for any damage yet keeps every entry it can read. A last line with no
// newline is dropped, since its value may be cut. Bad or unknown lines are skipped, and a missing
// header or a wrong count loses nothing else. A whole file returns true.
TEST_F(SettingsStoreTest, DamagedFilesGiveEveryEntryThatCanStillBeRead) {
    const std::string header = "saltreach-settings 1\n";
    struct Case {
        const char* what;
        std::string data;
        std::vector<std::string> names;  // the entries read
    };
    const Case cases[] = {
        {"cut inside the end line", header + "n :A 1\ns :B :x\nend", {"A", "B"}},
        // The cut may fall inside a number: "85" cut to "8" must not be taken.
        {"cut inside a value", header + "n :A 1\nn :B 85\nn :C 8", {"A", "B"}},
        {"a garbled line among good ones",
         header + "n :A 1\n\xff\x01 junk\nn :B 2\nend 3\n",
         {"A", "B"}},
        {"no header", "n :A 1\nn :B 2\nend 2\n", {"A", "B"}},
        {"count off by one", header + "n :A 1\nend 2\n", {"A"}},
        {"an unknown kind", header + "x :A 1\nn :B 2\nend 2\n", {"B"}},
        {"nothing readable", "\x7f\x45LF\n\n", {}},
    };
    for (const Case& c : cases) {
        SettingsStore::Values values;
        EXPECT_FALSE(SettingsStore::Salvage(c.data, values)) << c.what;
        std::vector<std::string> names;
        for (const auto& [name, value] : values) names.push_back(name);
        EXPECT_EQ(names, c.names) << c.what;
    }
    SettingsStore::Values whole;
    whole["A"].number = 7;
    SettingsStore::Values read;
    EXPECT_TRUE(SettingsStore::Salvage(SettingsStore::Serialize(whole), read));
    EXPECT_EQ(read, whole);
}

// A settings file cut in half keeps its good half, and the damaged file is kept aside
// (the newest one) before anything writes over it.
TEST_F(SettingsStoreTest, AHalfDamagedFileKeepsItsGoodEntriesAndIsKeptAside) {
    SettingsStore::Values values;
    // Six numbers, each holding its letter's code, so A holds 65; the cut at half keeps A and B
    // but loses F.
    for (const char* name : {"A", "B", "C", "D", "E", "F"}) values[name].number = name[0];
    const std::string good = SettingsStore::Serialize(values);
    const std::string half = good.substr(0, good.size() / 2);
    WriteSettingsFile(half);

    SettingsStore& store = SettingsStore::Shared();
    store.Load();
    ASSERT_NE(store.Find("A"), nullptr);
    EXPECT_EQ(store.Find("A")->number, 'A');
    EXPECT_NE(store.Find("B"), nullptr);
    EXPECT_EQ(store.Find("F"), nullptr);
    // The kept copy holds exactly the damaged bytes, and the diagnostic names where it is.
    EXPECT_EQ(ReadFile(path + ".bad"), half);
    EXPECT_NE(NullPlatform::Get().debugLines.back().find("kept as " + path + ".bad"),
              std::string::npos);

    // The next save writes a whole file of what was read and what the program set.
    store.SetNumber("F", 1);
    // The save writes a file Parse takes as whole, with as many entries as the store holds.
    ASSERT_TRUE(store.Save());
    SettingsStore::Values saved;
    ASSERT_TRUE(SettingsStore::Parse(ReadFile(path), saved));
    EXPECT_EQ(saved.size(), store.GetValues().size());

    // A later damage replaces the kept copy; an empty file does not.
    WriteSettingsFile("garbage\n");
    store.Load();
    EXPECT_EQ(ReadFile(path + ".bad"), "garbage\n");
    // An empty file is not kept aside, so the garbage copy stays.
    WriteSettingsFile("");
    store.Load();
    EXPECT_EQ(ReadFile(path + ".bad"), "garbage\n");
}

TEST_F(SettingsStoreTest, AnUnwritableLocationIsReportedNotFatal) {
    // A plain file named blocker stands where a folder is needed, so the save cannot create its
    // path; Save returns false and logs a line.
    std::string blocker = root + "/blocker";
    std::ofstream(blocker) << "file";
    SettingsStore store(blocker + "/settings");
    store.SetNumber("A", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_NE(NullPlatform::Get().debugLines.back().find("Unable to write the settings file"),
              std::string::npos);
}

TEST_F(SettingsStoreTest, RegistryNumbersKeepTheirBitPattern) {
    // -2 written as REG_DWORD reads back as the same four bytes, 0xFFFFFFFE in two's complement;
    // memcpy reads them without aliasing the buffer.
    int32_t stored = -2;
    RegSetValueEx(nullptr, "N", 0, REG_DWORD, reinterpret_cast<unsigned char*>(&stored), 4);
    unsigned char data[4] = {};
    // Preset to 99 so the check sees that the call set it.
    unsigned long type = 99;
    unsigned long size = 4;
    EXPECT_EQ(RegQueryValueEx(nullptr, "N", 0, &type, data, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    uint32_t value;
    std::memcpy(&value, data, 4);
    EXPECT_EQ(value, 0xFFFFFFFEu);
}

TEST_F(SettingsStoreTest, RegistryMissingValuesAndOtherTypes) {
    // A missing value gives ERROR_NO_MORE_ITEMS, clears the type to 0 and clears the first byte of
    // the buffer from 'z'.
    unsigned char data[8] = {'z', 'z'};
    unsigned long type = 99;
    unsigned long size = sizeof data;
    EXPECT_EQ(RegQueryValueEx(nullptr, "Missing", 0, &type, data, &size), ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(type, 0u);
    EXPECT_EQ(data[0], 0);

    const unsigned char bytes[4] = {1, 2, 3, 4};
    // Type 3, and a REG_DWORD of only two bytes, are not stored in the settings.
    RegSetValueEx(nullptr, "Binary", 0, 3, bytes, 4);
    RegSetValueEx(nullptr, "Short", 0, REG_DWORD, bytes, 2);
    EXPECT_EQ(SettingsStore::Shared().Find("Binary"), nullptr);
    EXPECT_EQ(SettingsStore::Shared().Find("Short"), nullptr);

    // A number never goes into a buffer too small for it.
    RegSetValueEx(nullptr, "Four", 0, REG_DWORD, bytes, 4);
    // A two-byte buffer for a four-byte number gives ERROR_MORE_DATA and keeps its 9s.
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
    // 0x55 marks bytes the call must not touch. A 300-byte string read with size 256 yields 255
    // characters and the terminator, and bytes 256 to 259 keep the mark.
    std::memset(buffer, 0x55, sizeof buffer);
    unsigned long type = 0;
    unsigned long size = 256;
    EXPECT_EQ(RegQueryValueEx(nullptr, "Name", 0, &type, buffer, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(std::strlen(reinterpret_cast<char*>(buffer)), 255u);
    for (int i = 256; i < 260; ++i)
        EXPECT_EQ(buffer[i], 0x55) << "byte " << i << " written past the buffer";

    // Three bytes given with no terminator still read back as a terminated string.
    RegSetValueEx(nullptr, "Short", 0, REG_SZ, reinterpret_cast<const unsigned char*>("abc"), 3);
    size = 256;
    EXPECT_EQ(RegQueryValueEx(nullptr, "Short", 0, &type, buffer, &size), ERROR_SUCCESS);
    EXPECT_STREQ(reinterpret_cast<char*>(buffer), "abc");
}

TEST_F(SettingsStoreTest, CloseKeyWritesTheFile) {
    // key starts non-null so the check sees RegOpenKeyEx set it to null. Setting a value does not
    // write the file; closing the key does.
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

// The settings file's version: the "Counter" a saving child writes (0 for no file), or -1
// when the file is not whole. Loading it is what the next start does.
int SettingsVersion(const std::string& path) {
    // The store is built before the existence check because loading it, as the next start does, is
    // what removes left temporaries. -1 means the file did not parse whole or has no Counter.
    SettingsStore reread(path);
    if (!fs::exists(path))
        return 0;
    SettingsStore::Values values;
    if (!SettingsStore::Parse(ReadFile(path), values) || !values.count("Counter"))
        return -1;
    return values["Counter"].number;
}

// Saves killed at random moments: the file is always whole, the next start removes the
// temporaries they left (and nothing that merely looks alike).
TEST_F(SettingsStoreTest, KilledSavesLeaveAWholeFileAndNoTemporaries) {
    // Decoys with names close to a temporary's; they must still be there at the end.
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path + ".backup") << "keep";
    std::ofstream(path + "-other.tmp-abcdef") << "keep";
    std::ofstream(path + ".tmp-notours") << "keep";
    KilledSaves test;
    test.path = path;
    // A fixed seed for the random kill times.
    test.seed = 12345;
    // Each child saves forever from its first counter. The 4096 bytes of padding make each write
    // longer, so a kill can fall inside it.
    test.saveForever = [this](int first) {
        SettingsStore store(path);
        for (int32_t i = first;; ++i) {
            store.SetNumber("Counter", i);
            store.SetText("Padding", std::string(4096, 'x'));
            store.Save();
        }
    };
    test.loadVersion = [this] { return SettingsVersion(path); };
    KilledSavesOutcome outcome = RunKilledSaves(test);
    // All 200 kills happen and at least one save finishes between them, and the three decoys
    // survive.
    EXPECT_EQ(outcome.kills, 200);
    EXPECT_GT(outcome.advanced, 0) << "some saves should have finished between kills";
    EXPECT_TRUE(fs::exists(path + ".backup"));
    EXPECT_TRUE(fs::exists(path + "-other.tmp-abcdef"));
    EXPECT_TRUE(fs::exists(path + ".tmp-notours"));
    // Not asserted (timing): how often a kill landed between the temporary and the rename.
    RecordProperty("CaughtMidSave", outcome.caughtMidSave);
}

}  // namespace
}  // namespace Vela
