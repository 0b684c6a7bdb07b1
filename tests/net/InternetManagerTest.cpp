// The internet manager: "adlist.txt", the kept-or-new rule, the version answer from a
// loopback server, the downloads into a temporary user folder, and choosing an ad.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "base/SystemBackend.h"
#include "net/InternetManager.h"
#include "net/LoopbackHttpServer.h"
#include "net/NetTestSupport.h"

namespace Vela {
namespace {

using NetTest::FileExists;
using NetTest::LoopbackHttpServer;
using NetTest::WriteFile;

// Records the reports of missing operations instead of counting them towards the end of
// the process; everything else stays real.
class RecordingBackend : public SystemBackend {
public:
    // The line number is dropped, so expected reports stay the same when the manager's source
    // moves; only the name and the file are compared.
    void Unimplemented(const char* what, const char* file, int) override {
        reports.push_back(std::string(what) + " @ " + file);
    }
    // Reports in call order; the tests compare the whole vector or its size.
    std::vector<std::string> reports;
};

// Each test gets a fresh scratch folder and loopback server. The recording backend is active only
// between SetUp and TearDown.
class InternetManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The current backend is saved before installing, so TearDown can put it back for the
        // tests that follow.
        previousBackend = &CurrentSystemBackend();
        InstallSystemBackend(&backend);
    }
    void TearDown() override { InstallSystemBackend(previousBackend); }

    // Tests destroy the manager (scope end or reset) to observe its final save: the round-trip
    // test deletes adlist.txt inside the scope and still finds it rewritten afterwards.
    std::unique_ptr<InternetManager> Make() {
        return std::make_unique<InternetManager>(folder.path);
    }
    // Plain concatenation, so folder.path carries its trailing separator; Path("a.jpg") is
    // folder.path followed by a.jpg.
    std::string Path(const std::string& name) const { return folder.path + name; }

    // Serves a version answer and waits until the manager has it.
    void AnswerVersionCheck(InternetManager& manager, const std::string& answer) {
        // The ads' files are later fetched beside this answer, under /v/, which is why the
        // download tests serve "/v/..." paths.
        server.Serve("/v/check.txt", {LoopbackHttpServer::Response("HTTP/1.0 200 OK", answer)});
        manager.StartVersionCheck(server.BaseURL() + "/v/check.txt");
        // Result codes seen in these tests: 0 before any check, 1 while it runs, 2 answered, 3
        // failed; waiting for anything but 1 catches both endings.
        ASSERT_TRUE(NetTest::WaitUntil([&] { return manager.GetVersionCheckResult() != 1; }));
        ASSERT_EQ(manager.GetVersionCheckResult(), 2);
    }
    void ServeFile(const std::string& path, const std::string& body) {
        server.Serve(path, {LoopbackHttpServer::Response("HTTP/1.0 200 OK", body)});
    }
    // Starts the downloads and waits for the thread to end by itself.
    void Download(InternetManager& manager) {
        manager.StartTransfers();
        // transfersRunning drops to false once the download thread has finished all its files.
        ASSERT_TRUE(NetTest::WaitUntil([&] { return !manager.transfersRunning; }));
    }

    RecordingBackend backend;
    SystemBackend* previousBackend = nullptr;
    ScratchDir folder{"saltreach-net-"};
    // Declared last, so it is destroyed first and joins its handler threads before the scratch
    // folder is removed.
    LoopbackHttpServer server;
};

// Ad lines read "intA second | files | flag"; flag 0 marks an ad already shown, and x.jpg exists,
// so the ad is present but not new.
TEST_F(InternetManagerTest, SavedAdThatWasShownIsNotNewAndIsPickedAtRandom) {
    WriteFile(Path("adlist.txt"), "7 1 | x.jpg | 0\n");
    WriteFile(Path("x.jpg"), "picture");
    auto manager = Make();
    ASSERT_EQ(manager->adList.size(), 1u);
    EXPECT_FALSE(manager->adList[0].isNew);
    EXPECT_FALSE(manager->HasNewAds());
    EXPECT_TRUE(manager->adList[0].resourcesPresent);

    // A present, shown ad is chosen and reaches the display step, which is reported once under the
    // method's full signature.
    manager->TryShowAd();
    EXPECT_EQ(
        backend.reports,
        (std::vector<std::string>{"void Vela::InternetManager::TryShowAd() @ InternetManager"}));
}

// Seeding twice with 1234 replays the same sequence, so the value read after TryShowAd equals the
// second draw only if TryShowAd consumed exactly one.
TEST_F(InternetManagerTest, ChoiceAmongShownAdsTakesOneDrawOfRandom) {
    WriteFile(Path("adlist.txt"), "1 0 | a.jpg | 0\n2 0 | b.jpg | 0\n3 0 | c.jpg | 0\n");
    WriteFile(Path("a.jpg"), "a");
    // With a.jpg and c.jpg present, the draw picks between two candidates.
    WriteFile(Path("c.jpg"), "c");  // b.jpg is missing: its ad is not a candidate
    auto manager = Make();
    srandom(1234);
    random();
    long secondDraw = random();
    srandom(1234);
    manager->TryShowAd();
    EXPECT_EQ(random(), secondDraw);
    EXPECT_EQ(backend.reports.size(), 1u);
    for (const AdInstance& ad : manager->adList) EXPECT_FALSE(ad.isNew);
}

// These are an empty file list, a name climbing with "..", and an absolute name whose file does
// exist. None counts as present, so flag 1 still gives no new ads, and TryShowAd finds no
// candidate and reports nothing.
TEST_F(InternetManagerTest, AdsWithoutFilesOrWithFilesOutsideTheFolderAreNeverPresent) {
    WriteFile(Path("adlist.txt"),
              "1 2 | | 1\n3 4 | ../outside.jpg | 1\n5 6 | " + Path("abs.jpg") + " | 1\n");
    WriteFile(Path("abs.jpg"), "exists, but named absolutely");
    auto manager = Make();
    ASSERT_EQ(manager->adList.size(), 3u);
    EXPECT_FALSE(manager->HasNewAds());
    for (const AdInstance& ad : manager->adList) EXPECT_FALSE(ad.resourcesPresent);
    manager->TryShowAd();
    EXPECT_TRUE(backend.reports.empty());
}

// Ad 0 is flagged shown, so the first new ad with its files is ad 1; only it is cleared, and ad 2
// stays new.
TEST_F(InternetManagerTest, TryShowAdMarksTheFirstNewAdShownAndTheSavedFileRecordsIt) {
    WriteFile(Path("adlist.txt"), "1 0 | a.jpg | 0\n2 0 | b.jpg b.txt | 1\n3 0 | c.jpg | 1\n");
    for (const char* name : {"a.jpg", "b.jpg", "b.txt", "c.jpg"}) WriteFile(Path(name), name);
    {
        auto manager = Make();
        EXPECT_TRUE(manager->HasNewAds());
        manager->TryShowAd();
        EXPECT_FALSE(manager->adList[1].isNew);
        EXPECT_TRUE(manager->adList[2].isNew);
    }
    // The save on destruction writes the cleared flag of ad 1 as 0.
    EXPECT_EQ(ReadFile(Path("adlist.txt")),
              "1 0 | a.jpg | 0\n2 0 | b.jpg b.txt | 0\n3 0 | c.jpg | 1\n");
}

// An intA of -1, an empty file list and a one-letter name all survive parse and save unchanged;
// neededFiles gathers every ad's files in list order.
TEST_F(InternetManagerTest, AdListRoundTripsThroughTheFile) {
    const std::string text = "12 3 | ads/a.jpg ads/a.txt | 1\n-1 0 | | 0\n5 6 | z | 0\n";
    WriteFile(Path("adlist.txt"), text);
    {
        auto manager = Make();
        ASSERT_EQ(manager->adList.size(), 3u);
        EXPECT_EQ(manager->adList[0].files, (std::vector<std::string>{"ads/a.jpg", "ads/a.txt"}));
        EXPECT_EQ(manager->neededFiles, (std::vector<std::string>{"ads/a.jpg", "ads/a.txt", "z"}));
        // With the file removed, finding it again after the scope proves the destructor rewrote
        // it.
        std::remove(Path("adlist.txt").c_str());
    }
    EXPECT_EQ(ReadFile(Path("adlist.txt")), text);
    auto again = Make();
    ASSERT_EQ(again->adList.size(), 3u);
    EXPECT_EQ(again->adList[0].intA, 12);
    EXPECT_EQ(again->adList[1].intA, -1);
    EXPECT_TRUE(again->adList[0].isNew);
    EXPECT_FALSE(again->adList[2].isNew);
}

TEST_F(InternetManagerTest, SavingAnEmptyListLeavesTheOldFileAlone) {
    auto manager = Make();  // no adlist.txt yet
    EXPECT_TRUE(manager->adList.empty());
    WriteFile(Path("adlist.txt"), "written by someone else");
    // An empty list counts as success but writes nothing, so the other writer's text survives both
    // this call and the destructor's save.
    EXPECT_TRUE(manager->SaveAdList());
    manager.reset();
    EXPECT_EQ(ReadFile(Path("adlist.txt")), "written by someone else");
}

TEST_F(InternetManagerTest, UnreadableListLeavesTheListEmpty) {
    auto manager = Make();
    // A missing file fails the load without creating one.
    EXPECT_FALSE(manager->LoadAdList());
    EXPECT_TRUE(manager->adList.empty());
    EXPECT_FALSE(FileExists(Path("adlist.txt")));
}

TEST_F(InternetManagerTest, SaveReportsAFolderThatCannotBeMade) {
    WriteFile(Path("blocker"), "a file where the folder should be");
    // A regular file named blocker sits where the folder should be, so the folder cannot be
    // created.
    InternetManager manager(Path("blocker/"));
    manager.ParseAdLine("1 2 | a | 1");
    EXPECT_FALSE(manager.SaveAdList());
    // Emptying the list makes the destructor's save a no-op, as the empty-list test shows.
    manager.adList.clear();
}

// Parsing the answer must replace the saved list and take each ad's flag from the old list or from
// its own flag.
TEST_F(InternetManagerTest, VersionAnswerGivesUpdateUrlAndAdsWithTheKeptOrNewRule) {
    WriteFile(Path("adlist.txt"), "1 1 | old.jpg | 0\n2 2 | again.jpg | 0\n");
    auto manager = Make();
    EXPECT_EQ(manager->GetVersionCheckResult(), 0);
    EXPECT_TRUE(manager->IsUpToDate());
    EXPECT_EQ(manager->GetUpdateURL(), "");

    // The answer gives a 0, then the update address, a blank line, then ad lines ended by CRLF or
    // LF. A missing flag falls back to the old list: again.jpg was there before, so it stays
    // shown, and fresh.jpg was not, so it is new.
    AnswerVersionCheck(
        *manager,
        "0\r\nhttp://example.com/new-version\r\n\r\n"
        "10 20 | again.jpg again.txt\r\n30 40 | fresh.jpg\r\n50 60 | flagged.jpg | 0\n");
    EXPECT_FALSE(manager->IsUpToDate());
    EXPECT_EQ(manager->GetUpdateURL(), "http://example.com/new-version");
    ASSERT_EQ(manager->adList.size(), 3u);
    EXPECT_EQ(manager->adList[0].intA, 10);
    EXPECT_EQ(manager->adList[0].files, (std::vector<std::string>{"again.jpg", "again.txt"}));
    EXPECT_FALSE(manager->adList[0].isNew);  // listed again: keeps "shown"
    EXPECT_TRUE(manager->adList[1].isNew);   // not listed before: new
    EXPECT_FALSE(manager->adList[2].isNew);  // its own flag wins
    EXPECT_EQ(manager->neededFiles,
              (std::vector<std::string>{"again.jpg", "again.txt", "fresh.jpg", "flagged.jpg"}));

    // Asking again does not parse the answer again.
    manager->adList[1].isNew = false;
    EXPECT_FALSE(manager->IsUpToDate());
    EXPECT_FALSE(manager->adList[1].isNew);
}

// The version answer lies under the web address, and the ads' files beside it; without an
// address nothing is asked.
TEST_F(InternetManagerTest, VersionCheckAsksUnderTheWebAddress) {
    auto manager = Make();
    // Without a web address the check never starts, so the result stays at 0.
    manager->webAddress = "";
    manager->StartVersionCheck();
    EXPECT_EQ(manager->GetVersionCheckResult(), 0);

    server.Serve("/site/version.txt",
                 {LoopbackHttpServer::Response("HTTP/1.0 200 OK", "0\nu\n1 2 | ads/a.jpg\n")});
    ServeFile("/site/ads/a.jpg", "ad");
    // With or without a trailing slash, the address leads to the same /site/version.txt, as the
    // two identical logged requests show.
    for (const std::string& address : {server.BaseURL() + "/site/", server.BaseURL() + "/site"}) {
        manager->webAddress = address;
        manager->StartVersionCheck();
        ASSERT_TRUE(NetTest::WaitUntil([&] { return manager->GetVersionCheckResult() != 1; }));
        EXPECT_EQ(manager->GetVersionCheckResult(), 2) << address;
        EXPECT_FALSE(manager->IsUpToDate()) << address;
    }
    // The files are fetched beside the second answer, under /site/.
    Download(*manager);
    EXPECT_EQ(ReadFile(Path("ads/a.jpg")), "ad");
    EXPECT_EQ(
        server.RequestedPaths(),
        (std::vector<std::string>{"/site/version.txt", "/site/version.txt", "/site/ads/a.jpg"}));
}

TEST_F(InternetManagerTest, FailedVersionCheckLeavesTheDefaults) {
    auto manager = Make();
    // UnusedLoopbackPort binds a port and closes it at once, so the connection is refused and the
    // check ends in 3.
    manager->StartVersionCheck("http://127.0.0.1:" + std::to_string(NetTest::UnusedLoopbackPort()) +
                               "/v.txt");
    ASSERT_TRUE(NetTest::WaitUntil([&] { return manager->GetVersionCheckResult() != 1; }));
    EXPECT_EQ(manager->GetVersionCheckResult(), 3);
    EXPECT_TRUE(manager->IsUpToDate());
    EXPECT_EQ(manager->GetUpdateURL(), "");
    // Failure keeps the defaults, and downloads refuse to start.
    manager->StartTransfers();  // no answer: nothing to download from
    EXPECT_FALSE(manager->transfersRunning);
}

TEST_F(InternetManagerTest, DownloadsTheAdsFilesBesideTheVersionAnswer) {
    auto manager = Make();
    // Neither ad line has a flag and neither file was listed before, so both ads come out new.
    AnswerVersionCheck(*manager,
                       "0\nhttp://example.com/update\n1 2 | ads/a.jpg ads/a.txt\n"
                       "3 4 | b.jpg\n");
    ServeFile("/v/ads/a.jpg", "picture a");
    ServeFile("/v/ads/a.txt", "text a");
    // 100000 bytes, enough that the file cannot arrive in one small read.
    ServeFile("/v/b.jpg", std::string(100000, 'b'));
    Download(*manager);

    EXPECT_EQ(ReadFile(Path("ads/a.jpg")), "picture a");
    EXPECT_EQ(ReadFile(Path("ads/a.txt")), "text a");
    EXPECT_EQ(ReadFile(Path("b.jpg")), std::string(100000, 'b'));
    EXPECT_TRUE(manager->HasNewAds());
    EXPECT_TRUE(manager->neededFiles.empty());
    // Each file once, and no temporary file left behind.
    EXPECT_EQ(server.RequestedPaths().size(), 4u);
    int entries = 0;
    for (auto& entry : std::filesystem::recursive_directory_iterator(folder.path)) {
        (void)entry;
        ++entries;
    }
    // Only the downloaded files and their folder: there is no temporary file, and adlist.txt is
    // not written while the manager lives.
    EXPECT_EQ(entries, 4);  // ads/, ads/a.jpg, ads/a.txt, b.jpg
}

TEST_F(InternetManagerTest, FilesAlreadyPresentAndFailedDownloadsAreNotWritten) {
    WriteFile(Path("have.jpg"), "kept");
    auto manager = Make();
    // have.jpg is already on disk and is not requested. missing.jpg is not served, so the server
    // answers 404.
    AnswerVersionCheck(*manager, "1\nu\n1 2 | have.jpg\n3 4 | missing.jpg\n");
    ServeFile("/v/have.jpg", "replaced");
    Download(*manager);
    EXPECT_EQ(ReadFile(Path("have.jpg")), "kept");
    EXPECT_FALSE(FileExists(Path("missing.jpg")));  // the server answered 404
    EXPECT_EQ(server.RequestedPaths(),
              (std::vector<std::string>{"/v/check.txt", "/v/missing.jpg"}));
    // Presence is recomputed from disk: have.jpg is there, missing.jpg is not.
    manager->CheckAdResources();
    EXPECT_TRUE(manager->adList[0].resourcesPresent);
    EXPECT_FALSE(manager->adList[1].resourcesPresent);
}

// The user folder is <root>/ads/; beside it lie <root>/ads2/, whose name starts with the
// user folder's, and an unrelated folder elsewhere. Every name that could land outside the
// user folder, by "..", by an absolute path or through a link, is refused; links that stay
// inside are followed.
TEST_F(InternetManagerTest, NamesThatLeaveTheUserFolderAreNeverWritten) {
    // Both come from separate scratch directories; root holds the user folder ads/ and the
    // lookalike ads2/.
    ScratchDir root{"saltreach-net-"}, elsewhere{"saltreach-net-"};
    const std::string ads = root.path + "ads/", ads2 = root.path + "ads2/";
    std::filesystem::create_directories(ads);
    std::filesystem::create_directories(ads2);
    struct Case {
        std::string name;              // as listed by the server
        std::string link, linkTarget;  // a link made in the user folder first
        std::string landing;           // where the file must not appear
    } cases[] = {
        {"../up.jpg", "", "", root.path + "up.jpg"},
        {"ads/../../up2.jpg", "", "", root.path + "up2.jpg"},
        {ads2 + "absolute.jpg", "", "", ads2 + "absolute.jpg"},
        {"sibling/in.jpg", "sibling", ads2, ads2 + "in.jpg"},
        {"parent/ads2/via-parent.jpg", "parent", "..", ads2 + "via-parent.jpg"},
        {"away/in.jpg", "away", elsewhere.path, elsewhere.path + "in.jpg"},
        {"away/made/in.jpg", "", "", elsewhere.path + "made"},
    };
    for (const Case& c : cases) {
        if (!c.link.empty()) {
            // The links exist before the manager starts, so the download must check the real path,
            // not just the name.
            ASSERT_EQ(symlink(c.linkTarget.c_str(), (ads + c.link).c_str()), 0) << c.link;
        }
    }
    // A link to "." stays inside, so self/kept.jpg must land at ads/kept.jpg.
    ASSERT_EQ(symlink(".", (ads + "self").c_str()), 0);

    auto manager = std::make_unique<InternetManager>(ads);
    std::string names;
    for (const Case& c : cases) names += " " + c.name;
    // Every name goes into a single ad line, so one refused name must not stop the rest.
    AnswerVersionCheck(*manager, "0\nu\n1 2 |" + names + " self/kept.jpg ok.jpg\n");
    for (const Case& c : cases) ServeFile("/v/" + c.name, "escaped");
    // "/v/../up.jpg" could be normalised to "/up.jpg" before it reaches the server, so that path
    // is served as a trap too.
    ServeFile("/up.jpg", "escaped");
    ServeFile("/v/self/kept.jpg", "inside through a link");
    ServeFile("/v/ok.jpg", "fine");
    Download(*manager);

    for (const Case& c : cases) EXPECT_FALSE(FileExists(c.landing)) << c.name;
    EXPECT_EQ(ReadFile(ads + "ok.jpg"), "fine");
    EXPECT_EQ(ReadFile(ads + "kept.jpg"), "inside through a link");
    // Names with ".." or an absolute path are not even asked for.
    for (const std::string& path : server.RequestedPaths()) {
        // Absolute names would produce "/v//...", so a double slash in a requested path would mean
        // one was asked for.
        EXPECT_EQ(path.find(".."), std::string::npos) << path;
        EXPECT_EQ(path.find("//"), std::string::npos) << path;
    }
}

TEST_F(InternetManagerTest, StopTransfersEndsTheDownloadsWhileAServerStalls) {
    auto manager = Make();
    AnswerVersionCheck(*manager, "0\nu\n1 2 | slow.jpg\n");
    // The reply is sent with only part of its body, and the connection is then held open until the
    // client closes it or the stall limit passes.
    server.Serve("/v/slow.jpg", {"HTTP/1.0 200 OK\r\n\r\nhalf", true});
    manager->StartTransfers();
    // Stopping only after the server holds the connection ensures the stop interrupts a download
    // in progress.
    ASSERT_TRUE(NetTest::WaitUntil([&] { return server.StalledConnections() == 1; }));
    manager->StopTransfers();
    EXPECT_FALSE(manager->transfersRunning);
    // A partial body is never left under the file's own name.
    EXPECT_FALSE(FileExists(Path("slow.jpg")));
}

}  // namespace
}  // namespace Vela
