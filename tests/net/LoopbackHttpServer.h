// A small HTTP server for the net tests: listens on 127.0.0.1 at a port the system picks,
// answers each request from a table of canned replies, and records every request's bytes.
// Given a certificate it speaks HTTPS instead. Every wait it makes is bounded, and the
// destructor stops and joins all its threads.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Vela::NetTest {

class LoopbackHttpServer {
public:
    struct Reply {
        std::string bytes;  // sent as they are, status line and headers included
        // Keep the connection open after sending, until the client shuts it down or the
        // server stops, instead of closing it.
        bool stall = false;
    };

    // The certificate (its chain, PEM) and key of an HTTPS server.
    struct TlsIdentity {
        std::string certificateFile;
        std::string keyFile;
    };

    LoopbackHttpServer();
    explicit LoopbackHttpServer(const TlsIdentity& tls);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return port; }
    // "http://127.0.0.1:<port>", or "https://…" for an HTTPS server.
    std::string BaseURL() const;

    // Answers GET requests for `path` (as sent, e.g. "/a/b.txt") with `reply`. Paths without
    // a reply get a 404.
    void Serve(const std::string& path, Reply reply);
    // A reply with `statusLine` (e.g. "HTTP/1.0 200 OK"), a Content-Length and `body`.
    static std::string Response(const std::string& statusLine, const std::string& body);

    // The bytes of every request received so far, in order of arrival.
    std::vector<std::string> Requests() const;
    // The paths requested so far.
    std::vector<std::string> RequestedPaths() const;
    // How many connections have been answered and are now held open.
    int StalledConnections() const { return stalled; }
    // How many connections were accepted, whether or not a request came on them.
    int Connections() const { return connections; }

private:
    class Connection;

    void Listen();
    void AcceptLoop();
    void Handle(int fd);
    std::string ReadRequest(Connection& connection);
    bool SendBytes(Connection& connection, const std::string& bytes);
    void HoldOpen(Connection& connection);

    // OpenSSL's server context (SSL_CTX) of an HTTPS server; null for plain HTTP.
    void* tlsContext = nullptr;
    int listenFd = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::atomic<int> stalled{0};
    std::atomic<int> connections{0};
    mutable std::mutex lock;
    std::map<std::string, Reply> replies;
    std::vector<std::string> requests;
    std::vector<std::thread> handlers;
    std::thread acceptThread;
};

// A loopback port that nothing listens on (it was free a moment ago).
int UnusedLoopbackPort();

}  // namespace Vela::NetTest
