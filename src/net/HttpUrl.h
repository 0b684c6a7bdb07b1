// URL handling of the HTTP transfer: resolving a name against a base URL, and splitting a URL
// into protocol, host, port and path.
#pragma once

#include <string>

namespace Vela {

constexpr int HTTP_DEFAULT_PORT = 80;
constexpr int HTTPS_DEFAULT_PORT = 443;

struct HttpUrlParts {
    std::string protocol;  // the text before "//" less its last character: "http", "https"
    std::string host;      // name or address as written, without the port (IPv6 in brackets)
    int port = HTTP_DEFAULT_PORT;  // 443 for "https" unless the URL names one
    std::string path;              // from the first "/" after the host on; "/" when there is none
};

// An absolute "http://" or "https://" name as it is; a name starting with "/" on the base's host;
// anything else beside the base's last path component (or under the bare host).
std::string ResolveRelativeURL(const std::string& base, const std::string& rel);

// Splits a URL. An explicit port ("host:8080", "[::1]:8080") is taken out of the host when it
// is a number from 1 to 65535; anything else after a colon stays part of the host.
HttpUrlParts SplitURL(const std::string& url);

}  // namespace Vela
