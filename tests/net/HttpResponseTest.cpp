// The response parser: status lines, the end of the headers, and where the body starts.
#include <gtest/gtest.h>

#include "net/HttpResponse.h"
#include "net/HttpResult.h"

namespace Vela {
namespace {

// One raw response, the result code the parser must give, and the text that must remain when the
// response is cut at bodyStart; name labels each failure.
struct ResponseCase {
    const char* name;
    std::string response;
    int result;
    std::string body;
};

// The cases pin these rules. Only "HTTP/1.x NNN" before the first CRLF CRLF counts as a status
// line. A 404 gives NOT_FOUND, and any other non-200 or short status gives BAD_STATUS. When no
// blank line arrives, the body starts after the last CRLF, or at 0 if there is none. A later
// status line can turn a 404 into a failure, but it cannot turn it back into DONE.
TEST(HttpResponseTest, StatusDecidesTheResultAndTheBodyFollowsTheHeaders) {
    const ResponseCase cases[] = {
        {"200 with body", "HTTP/1.1 200 OK\r\nA: b\r\n\r\nhello\r\nworld", HTTP_RESULT_DONE,
         "hello\r\nworld"},
        {"404", "HTTP/1.0 404 Not Found\r\n\r\nmissing", HTTP_RESULT_NOT_FOUND, "missing"},
        {"500", "HTTP/1.0 500 Oops\r\n\r\n", HTTP_RESULT_BAD_STATUS, ""},
        {"301", "HTTP/1.1 301 Moved\r\nLocation: x\r\n\r\n", HTTP_RESULT_BAD_STATUS, ""},
        {"short status line", "HTTP/1.1 20\r\n\r\nx", HTTP_RESULT_BAD_STATUS, "x"},
        {"status line alone", "HTTP/1.1 200", HTTP_RESULT_DONE, "HTTP/1.1 200"},
        {"no status line", "Server: x\r\n\r\nbody", HTTP_RESULT_DONE, "body"},
        {"empty", "", HTTP_RESULT_DONE, ""},
        {"headers never end", "HTTP/1.0 200 OK\r\nA: b\r\npartial", HTTP_RESULT_DONE, "partial"},
        {"bare line feeds are not line ends", "HTTP/1.0 200 OK\n\nbody", HTTP_RESULT_DONE,
         "HTTP/1.0 200 OK\n\nbody"},
        {"status in the body is not read", "HTTP/1.0 200 OK\r\n\r\nHTTP/1.0 404 x\r\n",
         HTTP_RESULT_DONE, "HTTP/1.0 404 x\r\n"},
        {"a later 200 does not clear a 404", "HTTP/1.0 404 x\r\nHTTP/1.0 200 OK\r\n\r\n",
         HTTP_RESULT_NOT_FOUND, ""},
        {"a later failure replaces a 404", "HTTP/1.0 404 x\r\nHTTP/1.0 500 y\r\n\r\n",
         HTTP_RESULT_BAD_STATUS, ""},
        {"HTTP/2 is not a status line", "HTTP/2 404\r\n\r\nz", HTTP_RESULT_DONE, "z"},
    };
    for (const ResponseCase& c : cases) {
        HttpResponseParse parse = ParseHttpResponse(c.response);
        EXPECT_EQ(parse.result, c.result) << c.name;
        // substr throws when its start is past the end, so this assertion stops the test before an
        // out-of-range bodyStart can throw.
        ASSERT_LE(parse.bodyStart, c.response.size()) << c.name;
        EXPECT_EQ(c.response.substr(parse.bodyStart), c.body) << c.name;
    }
}

}  // namespace
}  // namespace Vela
