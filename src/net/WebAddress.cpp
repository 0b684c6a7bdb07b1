// The configured web address.
#include "net/WebAddress.h"

namespace Vela {

// Written by the build into WebAddressData.cpp.
extern const char kProjectWebAddress[];

std::string ProjectWebAddress() {
    return kProjectWebAddress;
}

std::string VersionCheckURL(const std::string& webAddress) {
    if (webAddress.empty())
        return std::string();
    return webAddress + (webAddress.back() == '/' ? "" : "/") + "version.txt";
}

}  // namespace Vela
