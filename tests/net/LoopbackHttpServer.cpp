// The loopback HTTP and HTTPS server of the net tests.
#include "net/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>

namespace Vela::NetTest {

namespace {

using Clock = std::chrono::steady_clock;

// Bounds of every wait: one poll slice, reading a request, sending, holding a stall.
constexpr int POLL_SLICE_MS = 20;
constexpr auto REQUEST_LIMIT = std::chrono::seconds(5);
constexpr auto SEND_LIMIT = std::chrono::seconds(10);
constexpr auto STALL_LIMIT = std::chrono::seconds(20);
constexpr std::size_t MAX_REQUEST_BYTES = 64 * 1024;

int BindLoopback(int& boundPort) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(fd);
        return -1;
    }
    boundPort = ntohs(address.sin_port);
    return fd;
}

// Waits up to one slice for `events` on `fd`; true when they are there.
bool WaitFor(int fd, short events) {
    pollfd entry{fd, events, 0};
    return poll(&entry, 1, POLL_SLICE_MS) > 0;
}

std::string PathOf(const std::string& request) {
    if (request.rfind("GET ", 0) != 0)
        return std::string();
    std::size_t end = request.find(' ', 4);
    return request.substr(4, end == std::string::npos ? std::string::npos : end - 4);
}

SSL_CTX* TlsContext(void* context) {
    return static_cast<SSL_CTX*>(context);
}

}  // namespace

// One accepted connection, plain or TLS, on a non-blocking socket. Read and Write return the
// bytes moved, 0 when the connection is closed or broken, and -1 when they must wait.
class LoopbackHttpServer::Connection {
public:
    Connection(int fd, void* tlsContext, const std::atomic<bool>& stopping) : fd(fd) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
        if (tlsContext) {
            ssl = SSL_new(TlsContext(tlsContext));
            open = ssl && SSL_set_fd(ssl, fd) == 1 && Handshake(stopping);
        }
    }
    ~Connection() {
        if (ssl) {
            if (open)
                SSL_shutdown(ssl);
            SSL_free(ssl);
        }
        close(fd);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool IsOpen() const { return open; }
    int Fd() const { return fd; }

    ssize_t Read(char* buffer, std::size_t size) {
        if (ssl)
            return TlsOutcome(SSL_read(ssl, buffer, int(size)));
        return PlainOutcome(recv(fd, buffer, size, MSG_DONTWAIT));
    }
    ssize_t Write(const char* data, std::size_t size) {
        if (ssl)
            return TlsOutcome(SSL_write(ssl, data, int(size)));
        return PlainOutcome(send(fd, data, size, MSG_NOSIGNAL | MSG_DONTWAIT));
    }

private:
    bool Handshake(const std::atomic<bool>& stopping) {
        auto deadline = Clock::now() + REQUEST_LIMIT;
        while (!stopping && Clock::now() < deadline) {
            int done = SSL_accept(ssl);
            if (done == 1)
                return true;
            int error = SSL_get_error(ssl, done);
            if (error == SSL_ERROR_WANT_READ)
                WaitFor(fd, POLLIN);
            else if (error == SSL_ERROR_WANT_WRITE)
                WaitFor(fd, POLLOUT);
            else
                return false;  // the client refused the certificate, or spoke no TLS
        }
        return false;
    }
    ssize_t TlsOutcome(int moved) {
        if (moved > 0)
            return moved;
        int error = SSL_get_error(ssl, moved);
        return error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE ? -1 : 0;
    }
    static ssize_t PlainOutcome(ssize_t moved) {
        if (moved >= 0)
            return moved;
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? -1 : 0;
    }

    int fd;
    SSL* ssl = nullptr;
    bool open = true;
};

LoopbackHttpServer::LoopbackHttpServer() {
    Listen();
}

LoopbackHttpServer::LoopbackHttpServer(const TlsIdentity& tls) {
    // A client that hangs up while TLS writes must not end the test process.
    std::signal(SIGPIPE, SIG_IGN);
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    if (!context)
        return;
    tlsContext = context;
    if (SSL_CTX_use_certificate_chain_file(context, tls.certificateFile.c_str()) == 1 &&
        SSL_CTX_use_PrivateKey_file(context, tls.keyFile.c_str(), SSL_FILETYPE_PEM) == 1) {
        SSL_CTX_set_mode(context,
                         SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
        Listen();
    }
}

void LoopbackHttpServer::Listen() {
    listenFd = BindLoopback(port);
    if (listenFd >= 0 && listen(listenFd, 16) == 0)
        acceptThread = std::thread(&LoopbackHttpServer::AcceptLoop, this);
}

LoopbackHttpServer::~LoopbackHttpServer() {
    stopping = true;
    if (acceptThread.joinable())
        acceptThread.join();
    for (std::thread& handler : handlers) handler.join();
    if (listenFd >= 0)
        close(listenFd);
    if (tlsContext)
        SSL_CTX_free(TlsContext(tlsContext));
}

std::string LoopbackHttpServer::BaseURL() const {
    return (tlsContext ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port);
}

void LoopbackHttpServer::Serve(const std::string& path, Reply reply) {
    std::lock_guard<std::mutex> hold(lock);
    replies[path] = std::move(reply);
}

std::string LoopbackHttpServer::Response(const std::string& statusLine, const std::string& body) {
    return statusLine +
           "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

std::vector<std::string> LoopbackHttpServer::Requests() const {
    std::lock_guard<std::mutex> hold(lock);
    return requests;
}

std::vector<std::string> LoopbackHttpServer::RequestedPaths() const {
    std::vector<std::string> paths;
    for (const std::string& request : Requests()) paths.push_back(PathOf(request));
    return paths;
}

// Accepts until stopped; each connection gets a thread of its own, joined at destruction.
void LoopbackHttpServer::AcceptLoop() {
    while (!stopping) {
        if (!WaitFor(listenFd, POLLIN))
            continue;
        int fd = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        std::lock_guard<std::mutex> hold(lock);
        handlers.emplace_back(&LoopbackHttpServer::Handle, this, fd);
    }
}

void LoopbackHttpServer::Handle(int fd) {
    ++connections;
    Connection connection(fd, tlsContext, stopping);
    if (!connection.IsOpen())
        return;
    std::string request = ReadRequest(connection);
    if (request.empty())
        return;  // the client hung up without asking (a refused certificate, say)
    Reply reply{"HTTP/1.0 404 Not Found\r\n\r\n", false};
    {
        std::lock_guard<std::mutex> hold(lock);
        requests.push_back(request);
        auto found = replies.find(PathOf(request));
        if (found != replies.end())
            reply = found->second;
    }
    if (SendBytes(connection, reply.bytes) && reply.stall)
        HoldOpen(connection);
}

// Reads until the blank line that ends the request's headers, the client closes, or time
// runs out.
std::string LoopbackHttpServer::ReadRequest(Connection& connection) {
    std::string request;
    auto deadline = Clock::now() + REQUEST_LIMIT;
    while (!stopping && Clock::now() < deadline && request.find("\r\n\r\n") == std::string::npos &&
           request.size() < MAX_REQUEST_BYTES) {
        char chunk[1024];
        ssize_t got = connection.Read(chunk, sizeof chunk);
        if (got == 0)
            break;
        if (got < 0)
            WaitFor(connection.Fd(), POLLIN);
        else
            request.append(chunk, static_cast<std::size_t>(got));
    }
    return request;
}

// Sends without ever blocking longer than a slice, so a client that stops reading cannot
// hold the server.
bool LoopbackHttpServer::SendBytes(Connection& connection, const std::string& bytes) {
    std::size_t sent = 0;
    auto deadline = Clock::now() + SEND_LIMIT;
    while (sent < bytes.size() && !stopping && Clock::now() < deadline) {
        ssize_t n = connection.Write(bytes.data() + sent, bytes.size() - sent);
        if (n == 0)
            return false;
        if (n < 0)
            WaitFor(connection.Fd(), POLLOUT);
        else
            sent += static_cast<std::size_t>(n);
    }
    return sent == bytes.size();
}

// Keeps a connection open until the client shuts it down, the server stops, or the limit.
void LoopbackHttpServer::HoldOpen(Connection& connection) {
    ++stalled;
    auto deadline = Clock::now() + STALL_LIMIT;
    while (!stopping && Clock::now() < deadline) {
        char chunk[256];
        ssize_t got = connection.Read(chunk, sizeof chunk);
        if (got == 0)
            break;
        if (got < 0)
            WaitFor(connection.Fd(), POLLIN);
    }
    --stalled;
}

int UnusedLoopbackPort() {
    int port = 0;
    int fd = BindLoopback(port);
    if (fd >= 0)
        close(fd);
    return port;
}

}  // namespace Vela::NetTest
