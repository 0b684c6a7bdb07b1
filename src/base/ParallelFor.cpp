// ParallelFor: a shared counter hands out the indices, so a slow piece holds up only its
// own thread.
#include "base/ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace Vela {

namespace {

std::atomic<unsigned> coreLimit{0};

}  // namespace

unsigned CoreCount() {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned limit = coreLimit.load();
    return limit ? std::min(cores, limit) : cores;
}

void SetCoreLimit(unsigned cores) {
    coreLimit = cores;
}

void ParallelFor(int count, const std::function<void(int)>& work, unsigned threads) {
    if (count <= 0)
        return;
    if (threads == 0)
        threads = CoreCount();
    const unsigned used = std::min(threads, unsigned(count));
    std::atomic<int> next{0};
    auto run = [&] {
        for (int i = next++; i < count; i = next++) work(i);
    };
    std::vector<std::thread> helpers;
    helpers.reserve(used - 1);
    try {
        for (unsigned t = 1; t < used; ++t) helpers.emplace_back(run);
    } catch (const std::system_error&) {
        // Fewer helpers, or none: the caller's thread takes what they would have done.
    }
    run();
    for (std::thread& helper : helpers) helper.join();
}

}  // namespace Vela
