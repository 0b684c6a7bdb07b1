// One HTTP/1.0 GET on a thread of its own, the response body kept in memory. The caller
// starts a transfer and polls its result code; nothing blocks the caller except WaitFor and
// the destructor, which abort a running transfer and wait for its thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>

#include "net/HttpResult.h"

namespace Vela {

class HTTPTransfer {
public:
    // The largest response kept in memory; a larger one ends with HTTP_RESULT_BAD_STATUS.
    static constexpr std::size_t MAX_RESPONSE_BYTES = 16u * 1024 * 1024;

    HTTPTransfer() = default;
    HTTPTransfer(const HTTPTransfer&) = delete;
    HTTPTransfer& operator=(const HTTPTransfer&) = delete;
    // Aborts a running transfer, waits for its thread and closes the socket.
    ~HTTPTransfer();

    // Starts fetching `url`; a transfer still running is aborted and awaited first.
    void Get(const std::string& url);
    // Starts fetching `rel` resolved against `base` (see ResolveRelativeURL).
    void Get(const std::string& base, const std::string& rel);
    // Stops sending and receiving; a running transfer then ends with HTTP_RESULT_ABORTED.
    // Shutting the socket down ends a blocking receive at once.
    void Abort();
    // Returns when no transfer is running.
    void WaitFor();
    int GetResultCode() const { return result; }
    // The response body once the result has left HTTP_RESULT_IN_PROGRESS (also after a
    // status other than 200); empty while the transfer runs.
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

private:
    static void TransferThreadProc(void* transfer);
    void GetHelper(const std::string& fullURL);
    void RunTransfer();
    bool Connect();
    void Receive(std::string& response);
    void Finish();
    void Fail(int code);
    void SetSocket(int fd);
    void CloseSocket();

    // The connection, handed between the transfer thread (which opens it) and Abort (which
    // shuts it down) under socketLock; closed only while no thread runs.
    int socket = -1;
    std::mutex socketLock;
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
