// The libcurl side of the HTTP transfer: the options every transfer runs with, the wait that
// a stop can break, and the result codes libcurl's outcomes become.
#include "net/CurlSession.h"

#include <curl/curl.h>
#include <strings.h>

#include <cstdio>

#include "net/CurlLibrary.h"
#include "net/HttpResult.h"

namespace Vela {

namespace {

// A server that does not answer the connection (TLS handshake included) within this fails
// the transfer; once connected, a transfer runs until it ends or is stopped.
constexpr long CONNECT_TIMEOUT_MS = 30000;
constexpr long MAX_REDIRECTS = 5;
// The longest wait between looks at the stop flag when nobody calls Wake.
constexpr int WAIT_SLICE_MS = 1000;
const char* const AGENT_HEADER = "Agent: Mozilla/4.0 (compatible; pelwick)";

CURLM* Multi(void* handle) {
    return static_cast<CURLM*>(handle);
}

struct BodySink {
    std::string body;
    std::size_t limit = 0;
    bool overflowed = false;
};

std::size_t KeepBody(char* data, std::size_t size, std::size_t count, void* sinkPointer) {
    auto* sink = static_cast<BodySink*>(sinkPointer);
    std::size_t bytes = size * count;
    if (bytes > sink->limit - sink->body.size()) {
        sink->overflowed = true;
        return 0;  // fewer bytes than given: libcurl ends the transfer
    }
    sink->body.append(data, bytes);
    return bytes;
}

bool IsSecure(const std::string& url) {
    return strncasecmp(url.c_str(), "https://", 8) == 0;
}

bool IsSecurityFailure(CURLcode code) {
    switch (code) {
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_USE_SSL_FAILED:
            return true;
        default:
            return false;
    }
}

int ResultOfFailure(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_URL_MALFORMAT:
            return HTTP_RESULT_CANNOT_RESOLVE;
        case CURLE_COULDNT_CONNECT:
        case CURLE_OPERATION_TIMEDOUT:
            return HTTP_RESULT_CONNECT_FAILED;
        case CURLE_SEND_ERROR:
            return HTTP_RESULT_SEND_FAILED;
        case CURLE_FAILED_INIT:
        case CURLE_OUT_OF_MEMORY:
            return HTTP_RESULT_NO_SOCKET;
        default:
            // Too large, too many redirects, a redirect that is not allowed, a reply that is
            // not HTTP or ends early.
            return IsSecurityFailure(code) ? HTTP_RESULT_INSECURE : HTTP_RESULT_BAD_STATUS;
    }
}

int ResultOfStatus(long status) {
    if (status == 200)
        return HTTP_RESULT_DONE;
    return status == 404 ? HTTP_RESULT_NOT_FOUND : HTTP_RESULT_BAD_STATUS;
}

// The URL as one printable line: control bytes written as %XX.
std::string Printable(const std::string& url) {
    std::string shown;
    for (unsigned char c : url) {
        if (c < ' ' || c == 0x7f) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            shown += escaped;
        } else {
            shown += char(c);
        }
    }
    return shown;
}

std::string Describe(const CurlLibrary& curl, const std::string& url, CURLcode code,
                     const char* detail, const BodySink& sink) {
    std::string line = "HTTP transfer of '" + Printable(url) + "' failed: ";
    if (sink.overflowed || code == CURLE_FILESIZE_EXCEEDED)
        return line + "the response is larger than " + std::to_string(sink.limit) + " bytes";
    if (IsSecurityFailure(code))
        line += "the server's identity could not be verified: ";
    line += curl.easy_strerror(code);
    if (detail[0] != '\0')
        line += std::string(" (") + detail + ")";
    return line;
}

void Configure(const CurlLibrary& curl, CURL* easy, const CurlRequest& request, BodySink& sink,
               char* errorText, curl_slist* headers) {
    curl.easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Once secure, always secure: a redirect from https:// may only lead to https://.
    curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR,
                     IsSecure(request.url) ? "https" : "http,https");
    curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl.easy_setopt(easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.trustedCertificatesFile.empty()) {
        curl.easy_setopt(easy, CURLOPT_CAINFO, request.trustedCertificatesFile.c_str());
        curl.easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    }
    curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, CONNECT_TIMEOUT_MS);
    curl.easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.maxBodyBytes));
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &KeepBody);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl.easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Every transfer on a connection of its own, closed when it ends.
    curl.easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
    curl.easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
}

}  // namespace

CurlSession::CurlSession() = default;

CurlSession::~CurlSession() {
    if (void* handle = multi.load())
        CurlLibrary::Get()->multi_cleanup(Multi(handle));
}

void CurlSession::Wake() {
    if (void* handle = multi.load())
        CurlLibrary::Get()->multi_wakeup(Multi(handle));
}

CurlOutcome CurlSession::Run(const CurlRequest& request, const std::atomic<bool>& stop) {
    CurlOutcome outcome;
    const CurlLibrary* library = CurlLibrary::Get();
    if (library && !multi.load())
        multi = library->multi_init();
    CURLM* waitOn = Multi(multi.load());
    CURL* easy = waitOn ? library->easy_init() : nullptr;
    if (!easy) {
        outcome.result = HTTP_RESULT_NO_SOCKET;
        outcome.diagnostic =
            "HTTP transfer of '" + Printable(request.url) + "' failed: libcurl cannot start";
        return outcome;
    }
    BodySink sink;
    sink.limit = request.maxBodyBytes;
    const CurlLibrary& curl = *library;
    char errorText[CURL_ERROR_SIZE] = "";
    curl_slist* headers = curl.slist_append(nullptr, AGENT_HEADER);
    Configure(curl, easy, request, sink, errorText, headers);
    curl.multi_add_handle(waitOn, easy);

    CURLcode code = CURLE_OK;
    bool ended = false;
    while (!ended && !stop) {
        int running = 0;
        if (curl.multi_perform(waitOn, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        int queued = 0;
        while (CURLMsg* message = curl.multi_info_read(waitOn, &queued)) {
            if (message->msg == CURLMSG_DONE) {
                code = message->data.result;
                ended = true;
            }
        }
        if (!ended)
            curl.multi_poll(waitOn, nullptr, 0, WAIT_SLICE_MS, nullptr);
    }
    long status = 0;
    curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl.multi_remove_handle(waitOn, easy);
    curl.easy_cleanup(easy);
    curl.slist_free_all(headers);

    if (!ended && stop) {
        outcome.result = HTTP_RESULT_ABORTED;
        outcome.body = std::move(sink.body);
    } else if (code == CURLE_OK) {
        outcome.result = ResultOfStatus(status);
        outcome.body = std::move(sink.body);
    } else {
        outcome.result = ResultOfFailure(code);
        outcome.diagnostic = Describe(curl, request.url, code, errorText, sink);
        // Nothing of a failed transfer is kept: a half body must never look whole.
    }
    return outcome;
}

}  // namespace Vela
