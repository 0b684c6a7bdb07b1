// Percent-escaping of addresses for the browser.
#include "platform/UrlEscaping.h"

#include <cstring>

#include "platform/Latin1Text.h"

namespace Vela {

namespace {

bool AllowedInUrl(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    // '%' is allowed, so an already escaped "%20" passes through unchanged rather than becoming
    // "%2520". The c != 0 test is needed because strchr would otherwise match the string's
    // terminator.
    return c != 0 && std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr;
}

std::string PercentEscaped(const std::string& utf8) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : utf8) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (AllowedInUrl(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            // Each byte of a multi-byte UTF-8 character is escaped on its own: é (C3 A9) becomes
            // "%C3%A9".
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

}  // namespace

std::string BrowserAddressFor(const std::string& urlOrPath) {
    std::string escaped = PercentEscaped(Latin1ToUtf8(urlOrPath));
    // Tested on the unconverted string. '/' is allowed, so the escaped text still begins with it.
    if (!urlOrPath.empty() && urlOrPath[0] == '/')
        return "file://" + escaped;
    return escaped;
}

}  // namespace Vela
