// One GET through libcurl, run to its end on the calling thread while another thread may stop
// it at once. https:// is verified against the system's certificates (or a file a test
// names), redirects are followed within the same limits and never from https:// to anything
// else, and the body is kept in memory up to a limit.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>

namespace Vela {

struct CurlRequest {
    std::string url;
    std::size_t maxBodyBytes = 0;
    // Certificates (PEM) to trust in place of the system's; empty for the system's.
    std::string trustedCertificatesFile;
};

struct CurlOutcome {
    int result = 0;    // an HttpResult; ABORTED only when stopped
    std::string body;  // what came, also after a status other than 200 or a stop
    // One line that says why the transfer failed; empty when it did not.
    std::string diagnostic;
};

class CurlSession {
public:
    CurlSession();
    ~CurlSession();
    CurlSession(const CurlSession&) = delete;
    CurlSession& operator=(const CurlSession&) = delete;

    // Runs `request` until it ends, or until `stop` is set and Wake is called.
    CurlOutcome Run(const CurlRequest& request, const std::atomic<bool>& stop);
    // Ends a wait of Run at once; any thread may call it at any time.
    void Wake();

private:
    // libcurl's multi handle, made by the first Run (which opens libcurl): Run waits on it
    // and Wake breaks that wait. A Wake before it exists needs no handle: the stop it
    // follows is seen before Run first waits.
    std::atomic<void*> multi{nullptr};
};

}  // namespace Vela
