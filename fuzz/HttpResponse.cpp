// Fuzz target: the HTTP response parser, and the URL splitting and request text, on
// arbitrary bytes. The body always starts inside the response right after a line end, and a
// request always ends at its first blank line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/HttpResponse.h"
#include "net/HttpResult.h"
#include "net/HttpUrl.h"

using namespace Vela;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    HttpResponseParse parse = ParseHttpResponse(bytes);
    if (parse.result != HTTP_RESULT_DONE && parse.result != HTTP_RESULT_NOT_FOUND &&
        parse.result != HTTP_RESULT_BAD_STATUS)
        __builtin_trap();
    if (parse.bodyStart > size ||
        (parse.bodyStart > 0 && bytes.compare(parse.bodyStart - 2, 2, "\r\n") != 0))
        __builtin_trap();

    HttpUrlParts parts = SplitURL(bytes);
    if (parts.path.empty() || parts.path[0] != '/' || parts.port < 1 || parts.port > 65535)
        __builtin_trap();
    std::string request = BuildGetRequest(parts.path, "h");
    if (request.find("\r\n\r\n") != request.size() - 4 ||
        request.find("\r\n") != request.find(" HTTP/1.0\r\n") + 9)
        __builtin_trap();
    ResolveRelativeURL(bytes.substr(0, size / 2), bytes.substr(size / 2));
    return 0;
}
