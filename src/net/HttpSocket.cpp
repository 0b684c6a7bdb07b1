// Resolving, connecting and sending for the HTTP transfer.
#include "net/HttpSocket.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Vela {

namespace {

// How long one wait for a connection lasts before the stop flag is looked at again.
constexpr int CONNECT_POLL_MS = 20;

// Reads the descriptor's flags, then clears or sets only O_NONBLOCK and writes them back; false
// when either fcntl call fails.
bool SetBlocking(int fd, bool blocking) {
    int flags = fcntl(fd, F_GETFL, 0);
    if (flags < 0)
        return false;
    flags = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
    return fcntl(fd, F_SETFL, flags) == 0;
}

// Waits for a non-blocking connect to finish; false on failure or when stopped.
bool FinishConnect(int fd, const std::atomic<bool>& stop) {
    // The stop flag is looked at before each wait of at most CONNECT_POLL_MS, so a stop set while
    // connecting returns false within about that time.
    while (!stop) {
        pollfd entry{fd, POLLOUT, 0};
        int ready = poll(&entry, 1, CONNECT_POLL_MS);
        // An interrupted poll is treated like a timeout and the loop waits again.
        if (ready < 0 && errno != EINTR)
            return false;
        if (ready <= 0)
            continue;
        int error = 0;
        socklen_t length = sizeof error;
        // POLLOUT only says the connect has ended; SO_ERROR holds how it ended, so a refused
        // connection leaves a nonzero error and gives false.
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
            return false;
        return error == 0;
    }
    return false;
}

}  // namespace

bool ResolveHost(const std::string& host, int port, std::vector<SocketAddress>& out) {
    out.clear();
    if (host.empty())
        return false;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    std::string service = std::to_string(port);
    // The port goes to getaddrinfo as a decimal service string, for example 8080 becomes "8080".
    if (getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || !found)
        return false;
    for (addrinfo* entry = found; entry; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET && entry->ai_family != AF_INET6)
            continue;
        // Entries whose address would not fit into the sockaddr_storage are skipped.
        if (entry->ai_addrlen > sizeof(sockaddr_storage))
            continue;
        SocketAddress address;
        std::memcpy(&address.address, entry->ai_addr, entry->ai_addrlen);
        address.length = entry->ai_addrlen;
        address.family = entry->ai_family;
        out.push_back(address);
    }
    freeaddrinfo(found);
    // The partition is stable, so each family keeps the resolver's order: [v6a, v4a, v6b, v4b]
    // becomes [v4a, v4b, v6a, v6b].
    std::stable_partition(out.begin(), out.end(),
                          [](const SocketAddress& a) { return a.family == AF_INET; });
    return !out.empty();
}

bool ConnectUnlessStopped(int fd, const SocketAddress& to, const std::atomic<bool>& stop) {
    if (stop || !SetBlocking(fd, false))
        return false;
    bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&to.address), to.length) == 0;
    // An interrupted connect goes on in the background, so it is waited for just like EINPROGRESS.
    if (!connected && (errno == EINPROGRESS || errno == EINTR))
        connected = FinishConnect(fd, stop);
    // Blocking mode is restored even after a failed connect; a failure to restore it also makes
    // the result false.
    return SetBlocking(fd, true) && connected;
}

bool SendAll(int fd, std::string_view data, const std::atomic<bool>& stop) {
    std::size_t sent = 0;
    while (sent < data.size() && !stop) {
        // MSG_NOSIGNAL turns a closed peer into an EPIPE error instead of a SIGPIPE.
        ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        // A zero-byte send also counts as failure, which keeps the loop from spinning.
        if (n < 1)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    // Reached both when every byte has been sent and when stop ended the loop early.
    return true;
}

}  // namespace Vela
