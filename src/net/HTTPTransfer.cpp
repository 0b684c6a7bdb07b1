// The HTTP transfer's life cycle and its thread: connect, send the request, receive until
// the server closes, parse the response.
#include "net/HTTPTransfer.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "base/Thread.h"
#include "net/HttpResponse.h"
#include "net/HttpSocket.h"
#include "net/HttpUrl.h"

namespace Vela {

namespace {

constexpr std::size_t RECEIVE_CHUNK = 4096;

}  // namespace

HTTPTransfer::~HTTPTransfer() {
    Abort();
    WaitFor();
    CloseSocket();
}

void HTTPTransfer::Get(const std::string& fullURL) {
    specifiedBaseURL.clear();
    specifiedRelURL = fullURL;
    GetHelper(fullURL);
}

void HTTPTransfer::Get(const std::string& base, const std::string& rel) {
    specifiedBaseURL = base;
    specifiedRelURL = rel;
    GetHelper(ResolveRelativeURL(base, rel));
}

void HTTPTransfer::GetHelper(const std::string& fullURL) {
    if (transferPending) {
        Abort();
        WaitFor();
    }
    url = fullURL;
    transferPending = true;
    aborted = false;
    exiting = false;
    content.clear();
    result = HTTP_RESULT_IN_PROGRESS;
    HttpUrlParts parts = SplitURL(url);
    protocol = parts.protocol;
    host = parts.host;
    port = parts.port;
    path = parts.path;
    CloseSocket();
    _beginthread(&HTTPTransfer::TransferThreadProc, 0, this);
}

void HTTPTransfer::Abort() {
    exiting = true;
    aborted = true;
    std::lock_guard<std::mutex> hold(socketLock);
    if (socket >= 0)
        shutdown(socket, SHUT_RDWR);
}

void HTTPTransfer::WaitFor() {
    std::unique_lock<std::mutex> hold(doneLock);
    doneSignal.wait(hold, [this] { return !transferPending; });
}

std::string HTTPTransfer::GetContent() const {
    // The thread writes the body before it leaves IN_PROGRESS and never after.
    if (result == HTTP_RESULT_IN_PROGRESS)
        return std::string();
    return content;
}

void HTTPTransfer::Fail(int code) {
    result = code;
    exiting = true;
}

// --- The transfer thread ------------------------------------------------------------------

void HTTPTransfer::TransferThreadProc(void* transfer) {
    static_cast<HTTPTransfer*>(transfer)->RunTransfer();
}

void HTTPTransfer::RunTransfer() {
    if (Connect()) {
        std::string request = BuildGetRequest(path, HostHeader({protocol, host, port, path}));
        if (!exiting && !SendAll(socket, request, exiting))
            Fail(HTTP_RESULT_SEND_FAILED);
        std::string response;
        if (!exiting)
            Receive(response);
        // A failure before this point leaves the body alone; an abort keeps what came.
        if (result == HTTP_RESULT_IN_PROGRESS) {
            HttpResponseParse parse = ParseHttpResponse(response);
            content = response.substr(parse.bodyStart);
            if (parse.result != HTTP_RESULT_DONE)
                Fail(parse.result);
        }
    }
    Finish();
}

// Resolves the host and connects to its first address that answers, IPv4 first.
bool HTTPTransfer::Connect() {
    if (exiting)
        return false;
    std::vector<SocketAddress> addresses;
    if (!ResolveHost(HostToResolve(host), port, addresses)) {
        Fail(HTTP_RESULT_CANNOT_RESOLVE);
        return false;
    }
    for (const SocketAddress& address : addresses) {
        int fd = ::socket(address.family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            Fail(HTTP_RESULT_NO_SOCKET);
            return false;
        }
        SetSocket(fd);
        if (ConnectUnlessStopped(fd, address, exiting))
            return true;
        CloseSocket();
        if (exiting)
            return false;
    }
    Fail(HTTP_RESULT_CONNECT_FAILED);
    return false;
}

// Reads until the server closes the connection, Abort shuts it down, or the response grows
// past the limit (then the result is BAD_STATUS and the memory is given back).
void HTTPTransfer::Receive(std::string& response) {
    char chunk[RECEIVE_CHUNK];
    while (!exiting) {
        ssize_t got = recv(socket, chunk, sizeof chunk, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 1)
            return;
        if (response.size() + static_cast<std::size_t>(got) > maxResponseBytes) {
            std::string().swap(response);
            Fail(HTTP_RESULT_BAD_STATUS);
            return;
        }
        response.append(chunk, static_cast<std::size_t>(got));
    }
}

// The thread's last step: nothing touches the object after WaitFor may return.
void HTTPTransfer::Finish() {
    if (aborted)
        Fail(HTTP_RESULT_ABORTED);
    else if (result == HTTP_RESULT_IN_PROGRESS)
        result = HTTP_RESULT_DONE;
    std::lock_guard<std::mutex> hold(doneLock);
    transferPending = false;
    doneSignal.notify_all();
}

void HTTPTransfer::SetSocket(int fd) {
    std::lock_guard<std::mutex> hold(socketLock);
    socket = fd;
    // An Abort that came before the socket existed could not shut it down.
    if (exiting)
        shutdown(fd, SHUT_RDWR);
}

void HTTPTransfer::CloseSocket() {
    std::lock_guard<std::mutex> hold(socketLock);
    if (socket >= 0)
        close(socket);
    socket = -1;
}

}  // namespace Vela
