// The result codes of an HTTP transfer, shared by the transfer, its libcurl session and the
// internet manager that polls them.
#pragma once

namespace Vela {

enum HttpResult {
    HTTP_RESULT_DONE = 0,         // the body is in the transfer's content
    HTTP_RESULT_NOT_STARTED = 1,  // no transfer was started yet
    HTTP_RESULT_IN_PROGRESS = 2,
    HTTP_RESULT_NOT_FOUND = 3,       // the server answered status 404
    HTTP_RESULT_BAD_STATUS = 4,      // any other status than 200 and 404, or a body too large
    HTTP_RESULT_ABORTED = 5,         // Abort was called
    HTTP_RESULT_NO_SOCKET = 6,       // no socket could be created
    HTTP_RESULT_CANNOT_RESOLVE = 7,  // the host name does not resolve
    HTTP_RESULT_CONNECT_FAILED = 8,
    HTTP_RESULT_SEND_FAILED = 9,
    HTTP_RESULT_INSECURE = 10,  // the server's certificate did not verify
};

}  // namespace Vela
