// The loopback HTTP server of the net tests.
#include "net/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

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

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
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
}

std::string LoopbackHttpServer::BaseURL() const {
    return "http://127.0.0.1:" + std::to_string(port);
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
    std::string request = ReadRequest(fd);
    Reply reply{"HTTP/1.0 404 Not Found\r\n\r\n", false};
    {
        std::lock_guard<std::mutex> hold(lock);
        requests.push_back(request);
        auto found = replies.find(PathOf(request));
        if (found != replies.end())
            reply = found->second;
    }
    if (SendBytes(fd, reply.bytes) && reply.stall)
        HoldOpen(fd);
    close(fd);
}

// Reads until the blank line that ends the request's headers, the client closes, or time
// runs out.
std::string LoopbackHttpServer::ReadRequest(int fd) {
    std::string request;
    auto deadline = Clock::now() + REQUEST_LIMIT;
    while (!stopping && Clock::now() < deadline && request.find("\r\n\r\n") == std::string::npos &&
           request.size() < MAX_REQUEST_BYTES) {
        if (!WaitFor(fd, POLLIN))
            continue;
        char chunk[1024];
        ssize_t got = recv(fd, chunk, sizeof chunk, 0);
        if (got <= 0)
            break;
        request.append(chunk, static_cast<std::size_t>(got));
    }
    return request;
}

// Sends without ever blocking longer than a slice, so a client that stops reading cannot
// hold the server.
bool LoopbackHttpServer::SendBytes(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    auto deadline = Clock::now() + SEND_LIMIT;
    while (sent < bytes.size() && !stopping && Clock::now() < deadline) {
        if (!WaitFor(fd, POLLOUT))
            continue;
        ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return sent == bytes.size();
}

// Keeps a connection open until the client shuts it down, the server stops, or the limit.
void LoopbackHttpServer::HoldOpen(int fd) {
    ++stalled;
    auto deadline = Clock::now() + STALL_LIMIT;
    while (!stopping && Clock::now() < deadline) {
        if (!WaitFor(fd, POLLIN))
            continue;
        char chunk[256];
        if (recv(fd, chunk, sizeof chunk, 0) <= 0)
            break;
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
