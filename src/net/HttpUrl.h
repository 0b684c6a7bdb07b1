// URL handling of the HTTP transfer: resolving a name against a base URL, splitting a URL
// into protocol, host, port and path, and the text of the GET request sent for it.
#pragma once

#include <string>

namespace Vela {

constexpr int HTTP_DEFAULT_PORT = 80;

struct HttpUrlParts {
    std::string protocol;  // the text before "//" less its last character: "http"
    std::string host;      // name or address as written, without the port (IPv6 in brackets)
    int port = HTTP_DEFAULT_PORT;
    std::string path;  // from the first "/" after the host on; "/" when there is none
};

// An absolute "http://" name as it is; a name starting with "/" on the base's host;
// anything else beside the base's last path component (or under the bare host).
std::string ResolveRelativeURL(const std::string& base, const std::string& rel);

// Splits a URL. An explicit port ("host:8080", "[::1]:8080") is taken out of the host when it
// is a number from 1 to 65535; anything else after a colon stays part of the host.
HttpUrlParts SplitURL(const std::string& url);

// The host name to resolve: the host without the brackets of an IPv6 address.
std::string HostToResolve(const std::string& host);

// The value of the request's Host header: the host, with ":port" unless it is port 80.
std::string HostHeader(const HttpUrlParts& parts);

// The complete request text. Spaces and control bytes of the path are percent-escaped, so a
// name taken from a server's answer can never add lines to the request.
std::string BuildGetRequest(const std::string& path, const std::string& hostHeader);

}  // namespace Vela
