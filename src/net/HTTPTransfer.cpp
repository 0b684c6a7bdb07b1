// The HTTP transfer's life cycle and its thread, which hands the request to libcurl and
// turns its outcome into the result code.
#include "net/HTTPTransfer.h"

#include <cstdio>

#include "base/Thread.h"
#include "net/HttpUrl.h"

namespace Vela {

HTTPTransfer::~HTTPTransfer() {
    Abort();
    WaitFor();
}

void HTTPTransfer::Get(const std::string& fullURL) {
    specifiedBaseURL.clear();
    specifiedRelURL = fullURL;
    GetHelper(fullURL);
}

void HTTPTransfer::Get(const std::string& base, const std::string& rel) {
    specifiedBaseURL = base;
    specifiedRelURL = rel;
    GetHelper(ResolveRelativeURL(base, rel));
}

void HTTPTransfer::GetHelper(const std::string& fullURL) {
    if (transferPending) {
        Abort();
        WaitFor();
    }
    url = fullURL;
    transferPending = true;
    aborted = false;
    exiting = false;
    content.clear();
    result = HTTP_RESULT_IN_PROGRESS;
    HttpUrlParts parts = SplitURL(url);
    protocol = parts.protocol;
    host = parts.host;
    port = parts.port;
    path = parts.path;
    _beginthread(&HTTPTransfer::TransferThreadProc, 0, this);
}

void HTTPTransfer::Abort() {
    exiting = true;
    aborted = true;
    session.Wake();
}

void HTTPTransfer::WaitFor() {
    std::unique_lock<std::mutex> hold(doneLock);
    doneSignal.wait(hold, [this] { return !transferPending; });
}

std::string HTTPTransfer::GetContent() const {
    // The thread writes the body before it leaves IN_PROGRESS and never after.
    if (result == HTTP_RESULT_IN_PROGRESS)
        return std::string();
    return content;
}

void HTTPTransfer::Fail(int code) {
    result = code;
    exiting = true;
}

// --- The transfer thread ------------------------------------------------------------------

void HTTPTransfer::TransferThreadProc(void* transfer) {
    static_cast<HTTPTransfer*>(transfer)->RunTransfer();
}

void HTTPTransfer::RunTransfer() {
    if (!exiting) {
        CurlOutcome outcome =
            session.Run({url, maxResponseBytes, trustedCertificatesFile}, exiting);
        content = std::move(outcome.body);
        // Standard error takes a line from any thread whole.
        if (!outcome.diagnostic.empty())
            std::fprintf(stderr, "%s\n", outcome.diagnostic.c_str());
        if (outcome.result != HTTP_RESULT_DONE)
            Fail(outcome.result);
    }
    Finish();
}

// The thread's last step: nothing touches the object after WaitFor may return.
void HTTPTransfer::Finish() {
    if (aborted)
        Fail(HTTP_RESULT_ABORTED);
    else if (result == HTTP_RESULT_IN_PROGRESS)
        result = HTTP_RESULT_DONE;
    std::lock_guard<std::mutex> hold(doneLock);
    transferPending = false;
    doneSignal.notify_all();
}

}  // namespace Vela
