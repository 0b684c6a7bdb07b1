// The millisecond clock and sleeping, under the names the framework is written against.
// The installed system backend (SystemBackend.h) answers them.
#pragma once

#include <functional>

#include "base/Thread.h"

namespace Vela {

// Milliseconds of a monotonic clock, in wrapping 32-bit arithmetic.
unsigned GetTickCount();
// The same value as GetTickCount().
unsigned timeGetTime();
// Installs a tick source for GetTickCount/timeGetTime (tests); an empty one restores the
// backend's clock.
void LinuxSetTickSource(std::function<unsigned()> source);
// Sleeps the calling thread.
void LinuxSleep(unsigned microseconds);

}  // namespace Vela
