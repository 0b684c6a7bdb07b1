// Debug output and the reports of missing operations and fatal conditions.
#pragma once

namespace Vela {

// One line of debug output (standard error unless the backend records it).
void OutputDebugString(const char* text);
// Reports an operation this platform lacks; the ninth report ends the process.
void _LINUX_UNIMPLEMENTED(const char* what, const char* file, int line);
// Reports a fatal condition and ends the process at once with a failure status.
[[noreturn]] void _LINUX_CRASH(const char* what, const char* file, int line, const char* reason);

}  // namespace Vela
