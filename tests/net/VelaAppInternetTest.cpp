// The application's internet hooks: its own transfer from construction, the manager from
// Init, the transfer's outcome at shutdown, and the ad that may be shown at quit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "net/InternetManager.h"
#include "net/LoopbackHttpServer.h"
#include "net/NetTestSupport.h"
#include "platform/null/NullPlatform.h"
#include "support/TestApp.h"

namespace Vela {
namespace {

using NetTest::LoopbackHttpServer;

// The first seed from `from` on whose first draw `wanted` holds.
unsigned SeedWhoseFirstDraw(bool (*wanted)(long), unsigned from = 1) {
    for (unsigned seed = from;; ++seed) {
        srandom(seed);
        if (wanted(random()))
            return seed;
    }
}

class VelaAppInternetTest : public AppTest {
protected:
    // Gives the application a manager over a temporary folder holding one new ad whose file
    // is present.
    InternetManager* GiveNewAd(TestApp& app) {
        NetTest::WriteFile(folder.path + "adlist.txt", "1 2 | ad.jpg | 1\n");
        NetTest::WriteFile(folder.path + "ad.jpg", "picture");
        delete app.internetManager;
        app.internetManager = new InternetManager(folder.path);
        return app.internetManager;
    }
    // Runs the main loop for one pass and quits with the loop's seed in place.
    void RunOnePassAndQuit(TestApp& app, unsigned seed) {
        NullPlatform::Get().onProcessEvents = [&app, seed] {
            app.Shutdown();
            srandom(seed);
        };
        app.Start();
        NullPlatform::Get().onProcessEvents = nullptr;
    }
    int AdReports() {
        return NullPlatform::Get().CountCalls(
            "Unimplemented void Vela::InternetManager::TryShowAd()");
    }

    ScratchDir folder{"saltreach-net-"};
};

TEST_F(VelaAppInternetTest, TransferComesWithTheApplicationAndTheManagerWithInit) {
    auto app = std::make_unique<TestApp>();
    ASSERT_NE(app->httpTransfer, nullptr);
    EXPECT_EQ(app->httpTransfer->GetResultCode(), HTTP_RESULT_NOT_STARTED);
    EXPECT_EQ(app->internetManager, nullptr);
    app->Init();
    EXPECT_NE(app->internetManager, nullptr);
    app->Shutdown();
    EXPECT_FALSE(app->itSuccess);  // nothing was fetched
}

TEST_F(VelaAppInternetTest, ShutdownRecordsThatTheTransferSucceeded) {
    LoopbackHttpServer server;
    server.Serve("/ok", {LoopbackHttpServer::Response("HTTP/1.0 200 OK", "fine")});
    TestApp app;
    app.httpTransfer->Get(server.BaseURL() + "/ok");
    ASSERT_EQ(NetTest::WaitForResult(*app.httpTransfer), HTTP_RESULT_DONE);
    app.Shutdown();
    EXPECT_TRUE(app.itSuccess);
}

TEST_F(VelaAppInternetTest, ShutdownAbortsARunningTransfer) {
    LoopbackHttpServer server;
    server.Serve("/slow", {"HTTP/1.0 200 OK\r\n\r\n", true});
    TestApp app;
    app.httpTransfer->Get(server.BaseURL() + "/slow");
    ASSERT_TRUE(NetTest::WaitUntil([&] { return server.StalledConnections() == 1; }));
    app.Shutdown();
    EXPECT_EQ(NetTest::WaitForResult(*app.httpTransfer), HTTP_RESULT_ABORTED);
    EXPECT_FALSE(app.itSuccess);
}

TEST_F(VelaAppInternetTest, QuitShowsANewAdOnAnEvenDraw) {
    TestApp app;
    app.Init();
    InternetManager* manager = GiveNewAd(app);
    RunOnePassAndQuit(app, SeedWhoseFirstDraw([](long draw) { return draw % 2 == 0; }));
    EXPECT_EQ(AdReports(), 1);
    EXPECT_FALSE(manager->adList[0].isNew);
}

TEST_F(VelaAppInternetTest, QuitWithoutNewAdsShowsOneOnADrawOfTen) {
    for (bool drawOfTen : {false, true}) {
        NullPlatform::Reset();
        TestApp app;
        app.Init();
        InternetManager* manager = GiveNewAd(app);
        manager->adList[0].isNew = false;
        RunOnePassAndQuit(app, drawOfTen ? SeedWhoseFirstDraw([](long d) { return d % 10 == 0; })
                                         : SeedWhoseFirstDraw([](long d) { return d % 10 != 0; }));
        EXPECT_EQ(AdReports(), drawOfTen ? 1 : 0);
    }
}

TEST_F(VelaAppInternetTest, NoAdAfterQuittingForABrowser) {
    TestApp app;
    app.Init();
    GiveNewAd(app);
    app.noAdOnExit = true;
    RunOnePassAndQuit(app, SeedWhoseFirstDraw([](long draw) { return draw % 2 == 0; }));
    EXPECT_EQ(AdReports(), 0);
}

}  // namespace
}  // namespace Vela
