// Fuzz target: splitting a URL and resolving a name against a base, on arbitrary bytes. A
// split always gives a path that starts with "/" and a port from 1 to 65535.
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/HttpUrl.h"

using namespace Vela;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    HttpUrlParts parts = SplitURL(bytes);
    if (parts.path.empty() || parts.path[0] != '/' || parts.port < 1 || parts.port > 65535)
        __builtin_trap();
    std::string resolved = ResolveRelativeURL(bytes.substr(0, size / 2), bytes.substr(size / 2));
    SplitURL(resolved);
    return 0;
}
