// URL resolving and splitting, and the request text of the HTTP transfer.
#include "net/HttpUrl.h"

#include <cstdio>

namespace Vela {

namespace {

// The "http://" prefix is seven bytes: slashes before this index belong to it.
constexpr std::size_t SCHEME_END = 7;

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// A decimal port from 1 to 65535, or 0 when `text` is not one.
int ParsePort(const std::string& text) {
    if (text.empty() || text.size() > 5)
        return 0;
    int port = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return 0;
        port = port * 10 + (c - '0');
    }
    return port <= 65535 ? port : 0;
}

// Takes a valid ":port" off the end of `host`; leaves anything else alone.
void SplitPort(HttpUrlParts& parts) {
    std::string& host = parts.host;
    std::size_t colon;
    if (!host.empty() && host[0] == '[') {
        std::size_t close = host.find(']');
        if (close == std::string::npos || close + 1 == host.size() || host[close + 1] != ':')
            return;
        colon = close + 1;
    } else {
        colon = host.find(':');
        if (colon == std::string::npos || host.find(':', colon + 1) != std::string::npos)
            return;
    }
    int port = ParsePort(host.substr(colon + 1));
    if (port == 0)
        return;
    parts.port = port;
    host.erase(colon);
}

}  // namespace

std::string ResolveRelativeURL(const std::string& base, const std::string& rel) {
    if (StartsWith(rel, "http://"))
        return rel;
    if (StartsWith(rel, "/")) {
        std::size_t hostEnd = base.find('/', SCHEME_END);
        return (hostEnd == std::string::npos ? base : base.substr(0, hostEnd)) + rel;
    }
    std::size_t lastSlash = base.rfind('/');
    if (lastSlash == std::string::npos || lastSlash < SCHEME_END)
        return base + "/" + rel;
    return base.substr(0, lastSlash + 1) + rel;
}

HttpUrlParts SplitURL(const std::string& url) {
    HttpUrlParts parts;
    std::size_t hostStart = 0;
    std::size_t slashes = url.find("//");
    if (slashes != std::string::npos) {
        parts.protocol = slashes > 0 ? url.substr(0, slashes - 1) : std::string();
        hostStart = slashes + 2;
    }
    std::size_t pathStart = url.find('/', hostStart);
    if (pathStart == std::string::npos) {
        parts.host = url.substr(hostStart);
        parts.path = "/";
    } else {
        parts.host = url.substr(hostStart, pathStart - hostStart);
        parts.path = url.substr(pathStart);
    }
    SplitPort(parts);
    return parts;
}

std::string HostToResolve(const std::string& host) {
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        return host.substr(1, host.size() - 2);
    return host;
}

std::string HostHeader(const HttpUrlParts& parts) {
    if (parts.port == HTTP_DEFAULT_PORT)
        return parts.host;
    return parts.host + ":" + std::to_string(parts.port);
}

std::string BuildGetRequest(const std::string& path, const std::string& hostHeader) {
    std::string request = "GET ";
    for (unsigned char c : path) {
        if (c <= ' ' || c == 0x7f) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            request += escaped;
        } else {
            request += static_cast<char>(c);
        }
    }
    request += " HTTP/1.0\r\nAgent: Mozilla/4.0 (compatible; pelwick)\r\nHost: ";
    request += hostHeader;
    request += "\r\n\r\n";
    return request;
}

}  // namespace Vela
