// One HTTP or HTTPS GET on a thread of its own, the response body kept in memory. The caller
// starts a transfer and polls its result code; nothing blocks the caller except WaitFor and
// the destructor, which abort a running transfer and wait for its thread. https:// addresses
// are verified against the system's certificates; one that does not verify fails with
// HTTP_RESULT_INSECURE, never falling back to plain HTTP.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>

#include "net/CurlSession.h"
#include "net/HttpResult.h"

namespace Vela {

class HTTPTransfer {
public:
    // The largest response body kept in memory; a larger one ends with HTTP_RESULT_BAD_STATUS.
    static constexpr std::size_t MAX_RESPONSE_BYTES = 16u * 1024 * 1024;

    HTTPTransfer() = default;
    HTTPTransfer(const HTTPTransfer&) = delete;
    HTTPTransfer& operator=(const HTTPTransfer&) = delete;
    // Aborts a running transfer and waits for its thread.
    ~HTTPTransfer();

    // Starts fetching `url`; a transfer still running is aborted and awaited first.
    void Get(const std::string& url);
    // Starts fetching `rel` resolved against `base` (see ResolveRelativeURL).
    void Get(const std::string& base, const std::string& rel);
    // Stops the transfer at once; a running transfer then ends with HTTP_RESULT_ABORTED.
    void Abort();
    // Returns when no transfer is running.
    void WaitFor();
    int GetResultCode() const { return result; }
    // The response body once the result has left HTTP_RESULT_IN_PROGRESS (also after a
    // status other than 200, and what came before an abort); empty while the transfer runs
    // and after any other failure.
    std::string GetContent() const;

    // Set by Get before the thread starts and read-only while it runs.
    std::string specifiedBaseURL;
    std::string specifiedRelURL;
    std::string url;
    std::string protocol;
    std::string host;
    int port = 80;
    std::string path;
    // Responses larger than this fail; tests lower it.
    std::size_t maxResponseBytes = MAX_RESPONSE_BYTES;
    // Certificates (a PEM file) trusted in place of the system's; only tests set it.
    std::string trustedCertificatesFile;

private:
    static void TransferThreadProc(void* transfer);
    void GetHelper(const std::string& fullURL);
    void RunTransfer();
    void Finish();
    void Fail(int code);

    CurlSession session;
    std::string content;
    std::atomic<bool> transferPending{false};
    std::atomic<bool> exiting{false};
    std::atomic<bool> aborted{false};
    std::atomic<int> result{HTTP_RESULT_NOT_STARTED};
    // Signals the end of the thread to WaitFor.
    std::mutex doneLock;
    std::condition_variable doneSignal;
};

}  // namespace Vela
