// Detached threads, under the name the framework is written against. The installed system
// backend (SystemBackend.h) starts them.
#pragma once

namespace Vela {

// Starts a detached thread running body(arg); the stack size is ignored. Returns 0.
int _beginthread(void (*body)(void*), unsigned stackSize, void* arg);

}  // namespace Vela
