// Independent pieces of work spread over the machine's cores: the loaders decode their
// files this way.
#pragma once

#include <functional>

namespace Vela {

// Calls work(i) once for every i in [0, count), on up to `threads` threads (the caller's
// among them; 0 means one per core), and returns when all calls have returned. The calls
// may run in any order and at the same time, so `work` must touch only what belongs to
// its own i, or guard what is shared.
void ParallelFor(int count, const std::function<void(int)>& work, unsigned threads = 0);

// The threads ParallelFor uses when asked for 0: one per core, or fewer under a limit.
unsigned CoreCount();
// Limits CoreCount to `cores` (0: no limit), for measuring the loaders on fewer cores.
void SetCoreLimit(unsigned cores);

}  // namespace Vela
