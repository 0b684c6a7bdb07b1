// How a URL or local path handed to SdlOpenURL is made into an address the browser takes.
#pragma once

#include <string>

namespace Vela {

// A string beginning with "/" is a local file (file:// address); any other is a URL. Both
// are converted from Latin-1 to UTF-8 and every byte not allowed in a URL is percent-escaped.
std::string BrowserAddressFor(const std::string& urlOrPath);

}  // namespace Vela
