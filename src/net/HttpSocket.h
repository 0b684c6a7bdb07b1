// The socket work of an HTTP transfer over POSIX sockets: resolving a host (IPv4 addresses
// first), connecting while watching a stop flag, and sending a whole request.
#pragma once

#include <sys/socket.h>

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

namespace Vela {

struct SocketAddress {
    sockaddr_storage address{};
    socklen_t length = 0;
    int family = 0;
};

// The addresses of `host` (a dotted or IPv6 address, or a name) on `port`, IPv4 ones first
// and each kind in the resolver's order. False when the host does not resolve.
// getaddrinfo is thread-safe; a name lookup may still take the resolver's own time.
bool ResolveHost(const std::string& host, int port, std::vector<SocketAddress>& out);

// Connects the blocking socket `fd`, waiting in short steps so that `stop` is seen within a
// few milliseconds. True when connected; the socket is blocking again afterwards.
bool ConnectUnlessStopped(int fd, const SocketAddress& to, const std::atomic<bool>& stop);

// Sends all of `data` unless `stop` is set first. False as soon as a send returns less
// than one byte (never raises SIGPIPE).
bool SendAll(int fd, std::string_view data, const std::atomic<bool>& stop);

}  // namespace Vela
