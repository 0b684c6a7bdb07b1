// The HTTP transfer against real servers on the loopback interface: results, bodies, the
// request, relative names, redirects, aborting a stalled receive, the size limit, and HTTPS
// with a test authority that is trusted or not.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "net/HTTPTransfer.h"
#include "net/LoopbackHttpServer.h"
#include "net/NetTestSupport.h"
#include "net/TestCertificates.h"

namespace Vela {
namespace {

using NetTest::LoopbackHttpServer;
using NetTest::WaitForResult;

// The transfer is declared after the server, so it is destroyed first, and any transfer still
// running ends while the server still answers.
class HTTPTransferTest : public ::testing::Test {
protected:
    LoopbackHttpServer server;
    HTTPTransfer transfer;

    // Sets one response for path, built by LoopbackHttpServer::Response from a status line and a
    // body.
    void Serve(const std::string& path, const std::string& statusLine, const std::string& body) {
        server.Serve(path, {LoopbackHttpServer::Response(statusLine, body)});
    }
};

TEST_F(HTTPTransferTest, FreshTransferIsNotStarted) {
    // Before any Get the result is HTTP_RESULT_NOT_STARTED and the content is empty.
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
    // One transfer is reused for all three statuses. The body must be kept even for 404 and 500,
    // which map to NOT_FOUND and BAD_STATUS.
    for (const Case& c : cases) {
        Serve("/page", c.statusLine, "body of " + std::string(c.statusLine));
        transfer.Get(server.BaseURL() + "/page");
        EXPECT_EQ(WaitForResult(transfer), c.result) << c.statusLine;
        EXPECT_EQ(transfer.GetContent(), "body of " + std::string(c.statusLine));
    }
}

TEST_F(HTTPTransferTest, SendsOneGetWithTheHostAndAgentHeaders) {
    Serve("/a/b.txt", "HTTP/1.0 200 OK", "x");
    transfer.Get(server.BaseURL() + "/a/b.txt");
    ASSERT_EQ(WaitForResult(transfer), HTTP_RESULT_DONE);
    // Exactly one request reached the server.
    ASSERT_EQ(server.Requests().size(), 1u);
    const std::string request = server.Requests()[0];
    // rfind at position 0 checks that the request starts with the GET line.
    EXPECT_EQ(request.rfind("GET /a/b.txt HTTP/1.1\r\n", 0), 0u) << request;
    EXPECT_NE(request.find("\r\nHost: 127.0.0.1:" + std::to_string(server.Port()) + "\r\n"),
              std::string::npos)
        << request;
    // The agent string must appear in a header named Agent.
    EXPECT_NE(request.find("\r\nAgent: Mozilla/4.0 (compatible; pelwick)\r\n"), std::string::npos)
        << request;
    // The first blank line is the last four bytes, so nothing follows the headers.
    EXPECT_EQ(request.find("\r\n\r\n"), request.size() - 4) << request;
}

TEST_F(HTTPTransferTest, NamesCannotAddLinesToTheRequest) {
    Serve("/a", "HTTP/1.0 200 OK", "x");
    // A carriage return and line feed, a bare line feed, and a space each try to push an extra
    // header into the request.
    for (const char* name : {"/a\r\nX-Added: 1", "/a\nX-Added: 1", "/a X-Added: 1"}) {
        testing::internal::CaptureStderr();
        transfer.Get(server.BaseURL(), name);
        // WaitFor rather than WaitForResult: the outcome of such a name is not checked, only what
        // the transfer sent and logged.
        transfer.WaitFor();
        std::string logged = testing::internal::GetCapturedStderr();
        // Every request the server has received so far is checked, including those from earlier
        // rounds.
        for (const std::string& request : server.Requests())
            EXPECT_EQ(request.find("\nX-Added"), std::string::npos) << request;
        // Nor can they add lines to the diagnostic.
        EXPECT_LE(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
    }
}

TEST_F(HTTPTransferTest, UrlWithoutPathFetchesTheRoot) {
    Serve("/", "HTTP/1.0 200 OK", "root");
    // A URL with nothing after the port asks for /.
    transfer.Get(server.BaseURL());
    EXPECT_EQ(WaitForResult(transfer), HTTP_RESULT_DONE);
    EXPECT_EQ(transfer.GetContent(), "root");
}

TEST_F(HTTPTransferTest, RelativeNamesAreFetchedFromTheBaseHost) {
    Serve("/a/b.txt", "HTTP/1.0 200 OK", "rooted");
    Serve("/dir/y.txt", "HTTP/1.0 200 OK", "beside");
    // A name starting with / replaces the base URL's path; both arguments are kept as given in
    // specifiedBaseURL and specifiedRelURL.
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
    // A loopback port with nothing listening refuses the connection.
    transfer.Get("http://127.0.0.1:" + std::to_string(NetTest::UnusedLoopbackPort()) + "/x");
    EXPECT_EQ(WaitForResult(transfer), HTTP_RESULT_CONNECT_FAILED);
}

TEST_F(HTTPTransferTest, UnresolvableNameIsResult7) {
    // Names under .invalid never resolve; the longer wait allows for a slow resolver.
    transfer.Get("http://no-such-host.invalid/x");
    EXPECT_EQ(WaitForResult(transfer, std::chrono::seconds(30)), HTTP_RESULT_CANNOT_RESOLVE);
    // A port that is not a number stays in the name, which cannot resolve either.
    transfer.Get("http://127.0.0.1:http/x");
    EXPECT_EQ(WaitForResult(transfer), HTTP_RESULT_CANNOT_RESOLVE);
}

TEST_F(HTTPTransferTest, AbortEndsAStalledReceiveWithResult5) {
    // The true makes the server send this much and then hold the connection open;
    // StalledConnections counts connections held this way.
    server.Serve("/slow", {"HTTP/1.0 200 OK\r\n\r\npart of the bo", true});
    transfer.Get(server.BaseURL() + "/slow");
    ASSERT_TRUE(NetTest::WaitUntil([&] { return server.StalledConnections() == 1; }));
    // While the server stalls, the transfer reports IN_PROGRESS.
    EXPECT_EQ(transfer.GetResultCode(), HTTP_RESULT_IN_PROGRESS);

    transfer.Abort();
    // Abort must end the blocked receive within two seconds and leave ABORTED as the result.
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
    // A Get while the slow transfer is pending must abort it rather than wait for it, and then
    // fetch the new URL.
    transfer.Get(server.BaseURL() + "/fast");
    EXPECT_EQ(WaitForResult(transfer), HTTP_RESULT_DONE);
    EXPECT_EQ(transfer.GetContent(), "fast");
}

TEST_F(HTTPTransferTest, DestructorAbortsAndWaitsForAStalledTransfer) {
    server.Serve("/slow", {"HTTP/1.0 200 OK\r\n\r\n", true});
    {
        // Leaving this scope destroys the transfer while it is stalled; the server's stall count
        // dropping to zero shows that the destructor ended the connection.
        HTTPTransfer doomed;
        doomed.Get(server.BaseURL() + "/slow");
        ASSERT_TRUE(NetTest::WaitUntil([&] { return server.StalledConnections() == 1; }));
    }
    EXPECT_TRUE(NetTest::WaitUntil([&] { return server.StalledConnections() == 0; }));
}

// The limit holds for the body whether or not the server announces its length first.
TEST_F(HTTPTransferTest, BodyOverTheLimitFailsAndKeepsNothing) {
    const std::string body(5000, 'x');
    server.Serve("/announced", {LoopbackHttpServer::Response("HTTP/1.0 200 OK", body)});
    // This response is raw text with no headers, so the body's size becomes known only as it
    // arrives.
    server.Serve("/unannounced", {"HTTP/1.0 200 OK\r\n\r\n" + body});
    struct Case {
        const char* path;
        std::size_t limit;
        int result;
    } cases[] = {
        {"/announced", 4999, HTTP_RESULT_BAD_STATUS},   {"/announced", 5000, HTTP_RESULT_DONE},
        {"/unannounced", 4999, HTTP_RESULT_BAD_STATUS}, {"/unannounced", 5000, HTTP_RESULT_DONE},
        {"/announced", 0, HTTP_RESULT_BAD_STATUS},
    };
    for (const Case& c : cases) {
        // The limit is inclusive: a 5000-byte body passes with 5000 and fails with 4999, and 0
        // refuses any body. On failure the content is empty, never a truncated part.
        transfer.maxResponseBytes = c.limit;
        transfer.Get(server.BaseURL() + c.path);
        EXPECT_EQ(WaitForResult(transfer), c.result) << c.path << " " << c.limit;
        EXPECT_EQ(transfer.GetContent(), c.result == HTTP_RESULT_DONE ? body : "")
            << c.path << " " << c.limit;
    }
}

TEST_F(HTTPTransferTest, RedirectsAreFollowedWithinTheSameLimits) {
    auto redirect = [&](const std::string& from, const std::string& to) {
        // Each redirect is a raw 302 with a Location header and a 9-byte body, the length of
        // "redirect!".
        server.Serve(from, {"HTTP/1.1 302 Found\r\nLocation: " + to +
                            "\r\nContent-Length: 9\r\n\r\nredirect!"});
    };
    // /r1 leads by a relative path to /r2, which leads by an absolute URL to /final.
    redirect("/r1", "/r2");
    redirect("/r2", server.BaseURL() + "/final");
    Serve("/final", "HTTP/1.0 200 OK", "final");
    redirect("/loop", "/loop");
    redirect("/to-big", "/big");
    Serve("/big", "HTTP/1.0 200 OK", std::string(2000, 'b'));
    redirect("/to-missing", "/missing");
    struct Case {
        const char* path;
        int result;
        const char* content;
    } cases[] = {
        {"/r1", HTTP_RESULT_DONE, "final"},
        {"/loop", HTTP_RESULT_BAD_STATUS, ""},
        {"/to-big", HTTP_RESULT_BAD_STATUS, ""},
        {"/to-missing", HTTP_RESULT_NOT_FOUND, ""},
    };
    // A limit of 1000 bytes lets the redirect bodies through but not /big's 2000, so the limit
    // also holds after a redirect.
    transfer.maxResponseBytes = 1000;
    for (const Case& c : cases) {
        transfer.Get(server.BaseURL() + c.path);
        EXPECT_EQ(WaitForResult(transfer), c.result) << c.path;
        EXPECT_EQ(transfer.GetContent(), c.content) << c.path;
    }
    // The loop was given up after a few rounds.
    auto paths = server.RequestedPaths();
    // At most ten requests to /loop show that the loop was given up rather than followed forever.
    EXPECT_LE(std::count(paths.begin(), paths.end(), "/loop"), 10);
}

TEST_F(HTTPTransferTest, DefaultLimitStopsABodyOneByteOver16MiB) {
    EXPECT_EQ(transfer.maxResponseBytes, 16u * 1024 * 1024);
    // 16 MiB is 16,777,216 bytes; the body is one byte more and is sent with no length ahead of
    // it.
    server.Serve("/huge", {"HTTP/1.0 200 OK\r\n\r\n" + std::string(16u * 1024 * 1024 + 1, 'y')});
    transfer.Get(server.BaseURL() + "/huge");
    EXPECT_EQ(WaitForResult(transfer, std::chrono::seconds(30)), HTTP_RESULT_BAD_STATUS);
    EXPECT_EQ(transfer.GetContent(), "");
}

TEST_F(HTTPTransferTest, AbortWithoutATransferChangesNothing) {
    // An Abort with nothing started leaves the result untouched, and the transfer stays usable for
    // a later Get.
    transfer.Abort();
    EXPECT_EQ(transfer.GetResultCode(), HTTP_RESULT_NOT_STARTED);
    Serve("/x", "HTTP/1.0 200 OK", "after");
    transfer.Get(server.BaseURL() + "/x");
    EXPECT_EQ(WaitForResult(transfer), HTTP_RESULT_DONE);
}

// libcurl and its TLS libraries are megabytes of resident memory: a program that makes
// transfers it never starts (the application's and the internet manager's) does not map
// them; the first transfer opens the library and works. Run in a process of its own, as
// any earlier transfer of this program would already have opened it.
TEST(CurlLibraryTest, OnlyTheFirstTransferOpensLibcurl) {
    // The threadsafe style runs the death test in a newly started copy of the test program, so no
    // transfer from another test has loaded the library there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto mapped = [] {
        // With RTLD_NOLOAD, dlopen returns a handle only if libcurl is already loaded and loads
        // nothing itself; dlclose drops the reference the check added.
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD);
        if (library)
            dlclose(library);
        return library != nullptr;
    };
    // Five transfers that are made, one of them aborted, and then destroyed must leave the library
    // unmapped; one real transfer must then map it and succeed. The child reports on standard
    // error, which EXPECT_EXIT matches against the pattern.
    EXPECT_EXIT(
        {
            bool before = false;
            {
                HTTPTransfer idle[5];
                idle[0].Abort();
                before = mapped();
            }
            LoopbackHttpServer server;
            server.Serve("/x", {LoopbackHttpServer::Response("HTTP/1.0 200 OK", "x")});
            HTTPTransfer transfer;
            transfer.Get(server.BaseURL() + "/x");
            const int result = WaitForResult(transfer);
            std::fprintf(stderr, "mapped before %d, after %d; result %d\n", int(before),
                         int(mapped()), result);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "mapped before 0, after 1; result 0");
}

// --- HTTPS ----------------------------------------------------------------------------------

class HTTPTransferHttpsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty problem means the test certificates were made; without them none of these tests
        // can run.
        ASSERT_EQ(certificates.problem, "");
        secure.Serve("/page", {LoopbackHttpServer::Response("HTTP/1.1 200 OK", "secret")});
    }
    // What the transfer of `url` writes to standard error; it has ended when this returns.
    std::string TransferLogging(const std::string& url) {
        // Capturing standard error around Get and WaitFor collects only this transfer's
        // diagnostics.
        testing::internal::CaptureStderr();
        transfer.Get(url);
        transfer.WaitFor();
        return testing::internal::GetCapturedStderr();
    }
    // https://<host>:<port of the secure server><path>
    std::string SecureURL(const std::string& host, const std::string& path) const {
        return "https://" + host + ":" + std::to_string(secure.Port()) + path;
    }

    // Members are built in declaration order, so certificates exists before secure takes its
    // server certificate from it; secure serves over TLS and plain serves over plain HTTP.
    const NetTest::TestCertificates& certificates = NetTest::MakeTestCertificates();
    LoopbackHttpServer secure{certificates.server};
    LoopbackHttpServer plain;
    HTTPTransfer transfer;
};

// A server whose certificate does not verify gets no request: the transfer fails with a line
// that says why, and tries nothing else (one connection, no plain HTTP after it).
TEST_F(HTTPTransferHttpsTest, TheCertificateMustVerifyAgainstTheTrustedAuthorities) {
    struct Case {
        const char* what;
        std::string trusted;  // empty: the system's authorities
        const char* host;
        int result;
    } cases[] = {
        {"the test authority is trusted", certificates.authorityFile, "127.0.0.1",
         HTTP_RESULT_DONE},
        {"the system's authorities do not know it", "", "127.0.0.1", HTTP_RESULT_INSECURE},
        {"another authority is trusted", certificates.otherAuthorityFile, "127.0.0.1",
         HTTP_RESULT_INSECURE},
        {"the name is not the certificate's", certificates.authorityFile, "localhost",
         HTTP_RESULT_INSECURE},
    };
    // Running counts across the cases: each case must add exactly one connection to the secure
    // server, and only the verified case may add a request.
    int connections = 0, requests = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty file falls back to the system's authorities, which do not know the test
        // authority.
        transfer.trustedCertificatesFile = c.trusted;
        std::string logged = TransferLogging(SecureURL(c.host, "/page"));
        ASSERT_EQ(transfer.GetResultCode(), c.result);
        // The server may count the connection after the transfer has ended, so the count is
        // polled.
        EXPECT_TRUE(NetTest::WaitUntil([&] { return secure.Connections() == connections + 1; }));
        connections = secure.Connections();
        if (c.result == HTTP_RESULT_DONE) {
            EXPECT_EQ(transfer.GetContent(), "secret");
            EXPECT_EQ(logged, "");
            ++requests;
        } else {
            EXPECT_EQ(transfer.GetContent(), "");
            EXPECT_NE(logged.find("HTTP transfer of '" + SecureURL(c.host, "/page") +
                                  "' failed: the server's identity could not be verified"),
                      std::string::npos)
                << logged;
            // The failure is logged as exactly one line.
            EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
        }
        EXPECT_EQ(int(secure.Requests().size()), requests);
    }
    // No case fell back to plain HTTP.
    EXPECT_TRUE(plain.Requests().empty());
}

// Redirects may lead from http:// up to https://, never from https:// down to http://.
TEST_F(HTTPTransferHttpsTest, RedirectsNeverLeaveHttps) {
    transfer.trustedCertificatesFile = certificates.authorityFile;
    // /up on the plain server redirects to the secure /page; /down on the secure server redirects
    // to the plain /page.
    plain.Serve("/up", {"HTTP/1.1 302 Found\r\nLocation: " + SecureURL("127.0.0.1", "/page") +
                        "\r\nContent-Length: 0\r\n\r\n"});
    plain.Serve("/page", {LoopbackHttpServer::Response("HTTP/1.1 200 OK", "in the clear")});
    secure.Serve("/down", {"HTTP/1.1 302 Found\r\nLocation: " + plain.BaseURL() +
                           "/page\r\nContent-Length: 0\r\n\r\n"});

    transfer.Get(plain.BaseURL() + "/up");
    EXPECT_EQ(WaitForResult(transfer), HTTP_RESULT_DONE);
    // Going up to https succeeds and yields the secure body.
    EXPECT_EQ(transfer.GetContent(), "secret");

    std::string logged = TransferLogging(SecureURL("127.0.0.1", "/down"));
    EXPECT_NE(transfer.GetResultCode(), HTTP_RESULT_DONE);
    EXPECT_EQ(transfer.GetContent(), "");
    // The plain server saw only /up, so the redirect from https down to http was never followed.
    EXPECT_EQ(plain.RequestedPaths(), std::vector<std::string>{"/up"});
    EXPECT_NE(logged.find("HTTP transfer of '" + SecureURL("127.0.0.1", "/down") + "' failed: "),
              std::string::npos)
        << logged;
}

TEST_F(HTTPTransferHttpsTest, AbortEndsAStalledSecureReceive) {
    transfer.trustedCertificatesFile = certificates.authorityFile;
    // The stall happens inside a TLS session; Abort must end it just as it does over plain HTTP.
    secure.Serve("/slow", {"HTTP/1.0 200 OK\r\n\r\npart", true});
    transfer.Get(SecureURL("127.0.0.1", "/slow"));
    ASSERT_TRUE(NetTest::WaitUntil([&] { return secure.StalledConnections() == 1; }));
    transfer.Abort();
    EXPECT_EQ(WaitForResult(transfer, std::chrono::seconds(2)), HTTP_RESULT_ABORTED);
    // The stalled count reaching zero shows that the aborted secure connection was closed.
    EXPECT_TRUE(NetTest::WaitUntil([&] { return secure.StalledConnections() == 0; }));
}

}  // namespace
}  // namespace Vela
