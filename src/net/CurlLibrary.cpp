// Opening libcurl by its run-time name and looking its functions up.
#include "net/CurlLibrary.h"

#include <cstdio>
#include <mutex>

#include "base/RuntimeLibrary.h"

namespace Vela {

namespace {

// The library's name for programs built against its version 4 interface, which every
// libcurl since 7.16 keeps.
const char kLibraryName[] = "libcurl.so.4";

// Ending for the failure messages of the runtime-library helpers, naming what is lost when libcurl
// is missing.
const char kWithout[] = "the internet services are off";

// Stores the looked-up symbol in `function`; false when the library lacks it.
template <typename Function>
bool Find(void* library, const char* name, Function& function) {
    return FindRuntimeFunction(library, kLibraryName, name, kWithout, function);
}

// The && chain stops at the first missing symbol, leaving that pointer and every later one null,
// which is why Get then gives no table at all.
bool Open(CurlLibrary& curl) {
    void* library = OpenRuntimeLibrary(kLibraryName, kWithout);
    if (!library)
        return false;
    // Kept open to the end of the process: libcurl's global state may not be unloaded.
    bool found = Find(library, "curl_global_init", curl.global_init) &&
                 Find(library, "curl_multi_init", curl.multi_init) &&
                 Find(library, "curl_multi_cleanup", curl.multi_cleanup) &&
                 Find(library, "curl_multi_wakeup", curl.multi_wakeup) &&
                 Find(library, "curl_multi_add_handle", curl.multi_add_handle) &&
                 Find(library, "curl_multi_remove_handle", curl.multi_remove_handle) &&
                 Find(library, "curl_multi_perform", curl.multi_perform) &&
                 Find(library, "curl_multi_info_read", curl.multi_info_read) &&
                 Find(library, "curl_multi_poll", curl.multi_poll) &&
                 Find(library, "curl_easy_init", curl.easy_init) &&
                 Find(library, "curl_easy_cleanup", curl.easy_cleanup) &&
                 Find(library, "curl_easy_setopt", curl.easy_setopt) &&
                 Find(library, "curl_easy_getinfo", curl.easy_getinfo) &&
                 Find(library, "curl_easy_strerror", curl.easy_strerror) &&
                 Find(library, "curl_slist_append", curl.slist_append) &&
                 Find(library, "curl_slist_free_all", curl.slist_free_all);
    // global_init runs only once every symbol is found, and once per process, before any other
    // libcurl call, because Open runs only inside Get's call_once.
    if (found && curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        std::fprintf(stderr, "%s could not start: the internet services are off.\n", kLibraryName);
        found = false;
    }
    return found;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    static CurlLibrary curl;
    static bool usable = false;
    static std::once_flag once;
    // Concurrent first callers wait until Open returns; a failure is never retried, so later calls
    // get null without further messages.
    std::call_once(once, [] { usable = Open(curl); });
    return usable ? &curl : nullptr;
}

}  // namespace Vela
