// The response parser of the HTTP transfer: the status line decides the result, the body is
// what follows the headers.
#pragma once

#include <cstddef>
#include <string_view>

namespace Vela {

struct HttpResponseParse {
    int result;             // HTTP_RESULT_DONE, HTTP_RESULT_NOT_FOUND or HTTP_RESULT_BAD_STATUS
    std::size_t bodyStart;  // offset of the body; at most the response's size
};

// Walks the "\r\n"-terminated lines from the start up to and including the first empty one.
// Every line starting "HTTP/1." is a status line whose bytes 9 to 11 are the status: "404"
// gives HTTP_RESULT_NOT_FOUND, anything but "200" HTTP_RESULT_BAD_STATUS (a later status
// line can only make the result worse). The body starts after the last line end consumed.
HttpResponseParse ParseHttpResponse(std::string_view response);

}  // namespace Vela
