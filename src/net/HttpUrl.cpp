// URL resolving and splitting for the HTTP transfer.
#include "net/HttpUrl.h"

namespace Vela {

namespace {

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// Where the base's host begins: slashes before this index belong to "http://" or "https://".
std::size_t SchemeEnd(const std::string& base) {
    return StartsWith(base, "https://") ? 8 : 7;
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
    if (StartsWith(rel, "http://") || StartsWith(rel, "https://"))
        return rel;
    // The part of the base that is kept, then the name.
    std::string resolved;
    if (StartsWith(rel, "/")) {
        resolved.assign(base, 0, base.find('/', SchemeEnd(base)));
    } else {
        std::size_t lastSlash = base.rfind('/');
        if (lastSlash == std::string::npos || lastSlash < SchemeEnd(base))
            resolved.assign(base).push_back('/');
        else
            resolved.assign(base, 0, lastSlash + 1);
    }
    resolved.append(rel);
    return resolved;
}

HttpUrlParts SplitURL(const std::string& url) {
    HttpUrlParts parts;
    std::size_t hostStart = 0;
    std::size_t slashes = url.find("//");
    if (slashes != std::string::npos) {
        parts.protocol = slashes > 0 ? url.substr(0, slashes - 1) : std::string();
        hostStart = slashes + 2;
        if (parts.protocol == "https")
            parts.port = HTTPS_DEFAULT_PORT;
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

}  // namespace Vela
