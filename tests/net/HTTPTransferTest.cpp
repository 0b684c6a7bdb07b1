// The HTTP transfer against a real server on the loopback interface: results, bodies, the
// request bytes, relative names, aborting a stalled receive, and the size limit.
#include <gtest/gtest.h>

#include "net/HTTPTransfer.h"
#include "net/LoopbackHttpServer.h"
#include "net/NetTestSupport.h"

namespace Vela {
namespace {

using NetTest::LoopbackHttpServer;
using NetTest::WaitForResult;

class HTTPTransferTest : public ::testing::Test {
protected:
    LoopbackHttpServer server;
    HTTPTransfer transfer;

    void Serve(const std::string& path, const std::string& statusLine, const std::string& body) {
        server.Serve(path, {LoopbackHttpServer::Response(statusLine, body)});
    }
};

TEST_F(HTTPTransferTest, FreshTransferIsNotStarted) {
    EXPECT_EQ(transfer.GetResultCode(), HTTP_RESULT_NOT_STARTED);
    EXPECT_EQ(transfer.GetContent(), "");
    transfer.WaitFor();  // returns at once
}

TEST_F(HTTPTransferTest, StatusOfTheServerGivesTheResultAndTheBodyIsKept) {
    struct Case {
        const char* statusLine;
        int result;
    } cases[] = {
        {"HTTP/1.1 200 OK", HTTP_RESULT_DONE},
        {"HTTP/1.0 404 Not Found", HTTP_RESULT_NOT_FOUND},
        {"HTTP/1.0 500 Internal Server Error", HTTP_RESULT_BAD_STATUS},
    };
    for (const Case& c : cases) {
        Serve("/page", c.statusLine, "body of " + std::string(c.statusLine));
        transfer.Get(server.BaseURL() + "/page");
        EXPECT_EQ(WaitForResult(transfer), c.result) << c.statusLine;
        EXPECT_EQ(transfer.GetContent(), "body of " + std::string(c.statusLine));
    }
}

TEST_F(HTTPTransferTest, SendsTheRequestBytesExactly) {
    Serve("/a/b.txt", "HTTP/1.0 200 OK", "x");
    transfer.Get(server.BaseURL() + "/a/b.txt");
    ASSERT_EQ(WaitForResult(transfer), HTTP_RESULT_DONE);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0],
              "GET /a/b.txt HTTP/1.0\r\n"
              "Agent: Mozilla/4.0 (compatible; pelwick)\r\n"
              "Host: 127.0.0.1:" +
                  std::to_string(server.Port()) + "\r\n\r\n");
}

TEST_F(HTTPTransferTest, UrlWithoutPathFetchesTheRoot) {
    Serve("/", "HTTP/1.0 200 OK", "root");
    transfer.Get(server.BaseURL());
    EXPECT_EQ(WaitForResult(transfer), HTTP_RESULT_DONE);
    EXPECT_EQ(transfer.GetContent(), "root");
}

TEST_F(HTTPTransferTest, RelativeNamesAreFetchedFromTheBaseHost) {
    Serve("/a/b.txt", "HTTP/1.0 200 OK", "rooted");
    Serve("/dir/y.txt", "HTTP/1.0 200 OK", "beside");
    transfer.Get(server.BaseURL(), "/a/b.txt");
    EXPECT_EQ(WaitForResult(transfer), HTTP_RESULT_DONE);
    EXPECT_EQ(transfer.GetContent(), "rooted");
    EXPECT_EQ(transfer.specifiedBaseURL, server.BaseURL());
    EXPECT_EQ(transfer.specifiedRelURL, "/a/b.txt");

    transfer.Get(server.BaseURL() + "/dir/x.txt", "y.txt");
    EXPECT_EQ(WaitForResult(transfer), HTTP_RESULT_DONE);
    EXPECT_EQ(transfer.GetContent(), "beside");
    EXPECT_EQ(transfer.url, server.BaseURL() + "/dir/y.txt");
}

TEST_F(HTTPTransferTest, RefusedConnectionIsResult8) {
    transfer.Get("http://127.0.0.1:" + std::to_string(NetTest::UnusedLoopbackPort()) + "/x");
    EXPECT_EQ(WaitForResult(transfer), HTTP_RESULT_CONNECT_FAILED);
}

TEST_F(HTTPTransferTest, UnresolvableNameIsResult7) {
    transfer.Get("http://no-such-host.invalid/x");
    EXPECT_EQ(WaitForResult(transfer, std::chrono::seconds(30)), HTTP_RESULT_CANNOT_RESOLVE);
    // A port that is not a number stays in the name, which cannot resolve either.
    transfer.Get("http://127.0.0.1:http/x");
    EXPECT_EQ(WaitForResult(transfer), HTTP_RESULT_CANNOT_RESOLVE);
}

TEST_F(HTTPTransferTest, AbortEndsAStalledReceiveWithResult5) {
    server.Serve("/slow", {"HTTP/1.0 200 OK\r\n\r\npart of the bo", true});
    transfer.Get(server.BaseURL() + "/slow");
    ASSERT_TRUE(NetTest::WaitUntil([&] { return server.StalledConnections() == 1; }));
    EXPECT_EQ(transfer.GetResultCode(), HTTP_RESULT_IN_PROGRESS);

    transfer.Abort();
    EXPECT_EQ(WaitForResult(transfer, std::chrono::seconds(2)), HTTP_RESULT_ABORTED);
    transfer.WaitFor();
    // The shut-down socket tells the server too.
    EXPECT_TRUE(NetTest::WaitUntil([&] { return server.StalledConnections() == 0; }));
}

TEST_F(HTTPTransferTest, NewGetAbortsThePendingTransferFirst) {
    server.Serve("/slow", {"HTTP/1.0 200 OK\r\n\r\n", true});
    Serve("/fast", "HTTP/1.0 200 OK", "fast");
    transfer.Get(server.BaseURL() + "/slow");
    ASSERT_TRUE(NetTest::WaitUntil([&] { return server.StalledConnections() == 1; }));
    transfer.Get(server.BaseURL() + "/fast");
    EXPECT_EQ(WaitForResult(transfer), HTTP_RESULT_DONE);
    EXPECT_EQ(transfer.GetContent(), "fast");
}

TEST_F(HTTPTransferTest, DestructorAbortsAndWaitsForAStalledTransfer) {
    server.Serve("/slow", {"HTTP/1.0 200 OK\r\n\r\n", true});
    {
        HTTPTransfer doomed;
        doomed.Get(server.BaseURL() + "/slow");
        ASSERT_TRUE(NetTest::WaitUntil([&] { return server.StalledConnections() == 1; }));
    }
    EXPECT_TRUE(NetTest::WaitUntil([&] { return server.StalledConnections() == 0; }));
}

TEST_F(HTTPTransferTest, ResponseOverTheLimitFailsAndKeepsNothing) {
    transfer.maxResponseBytes = 1000;
    std::string response = LoopbackHttpServer::Response("HTTP/1.0 200 OK", std::string(5000, 'x'));
    server.Serve("/big", {response});
    transfer.Get(server.BaseURL() + "/big");
    EXPECT_EQ(WaitForResult(transfer), HTTP_RESULT_BAD_STATUS);
    EXPECT_EQ(transfer.GetContent(), "");

    // Exactly at the limit is still kept whole.
    transfer.maxResponseBytes = response.size();
    transfer.Get(server.BaseURL() + "/big");
    EXPECT_EQ(WaitForResult(transfer), HTTP_RESULT_DONE);
    EXPECT_EQ(transfer.GetContent(), std::string(5000, 'x'));
}

TEST_F(HTTPTransferTest, DefaultLimitStopsAResponseOf16MiB) {
    EXPECT_EQ(transfer.maxResponseBytes, 16u * 1024 * 1024);
    server.Serve("/huge", {LoopbackHttpServer::Response("HTTP/1.0 200 OK",
                                                        std::string(16u * 1024 * 1024, 'y'))});
    transfer.Get(server.BaseURL() + "/huge");
    EXPECT_EQ(WaitForResult(transfer, std::chrono::seconds(30)), HTTP_RESULT_BAD_STATUS);
    EXPECT_EQ(transfer.GetContent(), "");
}

TEST_F(HTTPTransferTest, AbortWithoutATransferChangesNothing) {
    transfer.Abort();
    EXPECT_EQ(transfer.GetResultCode(), HTTP_RESULT_NOT_STARTED);
    Serve("/x", "HTTP/1.0 200 OK", "after");
    transfer.Get(server.BaseURL() + "/x");
    EXPECT_EQ(WaitForResult(transfer), HTTP_RESULT_DONE);
}

}  // namespace
}  // namespace Vela
