// The HTTP response parser: status lines and the end of the headers.
#include "net/HttpResponse.h"

#include "net/HttpResult.h"

namespace Vela {

namespace {

// The result a status line gives, or DONE for a 200.
int StatusLineResult(std::string_view line) {
    std::string_view status = line.size() > 9 ? line.substr(9, 3) : std::string_view();
    if (status == "404")
        return HTTP_RESULT_NOT_FOUND;
    return status == "200" ? HTTP_RESULT_DONE : HTTP_RESULT_BAD_STATUS;
}

}  // namespace

HttpResponseParse ParseHttpResponse(std::string_view response) {
    HttpResponseParse parse{HTTP_RESULT_DONE, 0};
    while (true) {
        std::size_t end = response.find("\r\n", parse.bodyStart);
        if (end == std::string_view::npos)
            break;
        std::string_view line = response.substr(parse.bodyStart, end - parse.bodyStart);
        parse.bodyStart = end + 2;
        if (line.empty())
            break;
        if (line.substr(0, 7) == "HTTP/1.") {
            int result = StatusLineResult(line);
            // A 404 followed by another bad status reports the later one, as a failure
            // overwrites the one before; a 200 never clears an earlier failure.
            if (result != HTTP_RESULT_DONE)
                parse.result = result;
        }
    }
    return parse;
}

}  // namespace Vela
