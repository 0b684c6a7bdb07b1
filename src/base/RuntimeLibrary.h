// Libraries opened when first wanted rather than linked: opening one by its run-time name
// and looking its functions up, each failure said once on standard error together with
// what the program then does without.
#pragma once

namespace Vela {

// The library, or null after "<Without>: <the loader's reason>" on standard error.
// `without` says what goes missing, as a sentence's end ("the internet services are off").
void* OpenRuntimeLibrary(const char* name, const char* without);
// The function `symbol` of the library, or null after "<name> has no <symbol>: <without>.".
void* FindRuntimeFunction(void* library, const char* name, const char* symbol, const char* without);

// FindRuntimeFunction into a typed function pointer; false when it is missing.
template <typename Function>
bool FindRuntimeFunction(void* library, const char* name, const char* symbol, const char* without,
                         Function& function) {
    function = reinterpret_cast<Function>(FindRuntimeFunction(library, name, symbol, without));
    return function != nullptr;
}

}  // namespace Vela
