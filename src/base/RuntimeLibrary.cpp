// dlopen and dlsym with the program's messages.
#include "base/RuntimeLibrary.h"

#include <dlfcn.h>

#include <cctype>
#include <cstdio>
#include <string>

namespace Vela {

void* OpenRuntimeLibrary(const char* name, const char* without) {
    // RTLD_NOW resolves every symbol now, so unresolved dependencies fail here rather than at a
    // later call; RTLD_LOCAL keeps its symbols from serving libraries opened later.
    void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::string sentence(without);
        // Only the first byte is capitalised, turning `without` into a sentence's start; an empty
        // one prints as ": reason".
        if (!sentence.empty())
            sentence[0] = char(std::toupper(static_cast<unsigned char>(sentence[0])));
        std::fprintf(stderr, "%s: %s\n", sentence.c_str(), dlerror());
    }
    return library;
}

void* FindRuntimeFunction(void* library, const char* name, const char* symbol,
                          const char* without) {
    void* function = dlsym(library, symbol);
    if (!function)
        std::fprintf(stderr, "%s has no %s: %s.\n", name, symbol, without);
    return function;
}

}  // namespace Vela
