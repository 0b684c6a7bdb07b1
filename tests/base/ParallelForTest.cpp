// ParallelFor: every index once, whatever the thread count, and nothing for no work.
#include "base/ParallelFor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace Vela {
namespace {

TEST(ParallelFor, CallsEveryIndexExactlyOnceOnAnyNumberOfThreads) {
    struct Case {
        int count;
        unsigned threads;
    };
    for (Case c : {Case{0, 0}, Case{-3, 2}, Case{1, 0}, Case{75, 1}, Case{75, 2}, Case{7, 16},
                   Case{1000, 0}}) {
        std::vector<std::atomic<int>> calls(size_t(c.count > 0 ? c.count : 0));
        ParallelFor(
            c.count, [&](int i) { ++calls[size_t(i)]; }, c.threads);
        for (size_t i = 0; i < calls.size(); ++i)
            EXPECT_EQ(calls[i].load(), 1)
                << "index " << i << " of " << c.count << ", " << c.threads << " threads";
    }
}

TEST(ParallelFor, UsesMoreThanOneThreadWhenAskedAndKeepsToTheCoreLimit) {
    std::atomic<int> running{0}, most{0};
    // Each call waits a while for company, so that two threads meet however busy the
    // machine is.
    auto work = [&](int) {
        int now = ++running;
        for (int seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);) {
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (most.load() < 2 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        --running;
    };
    ParallelFor(4, work, 2);
    EXPECT_EQ(most.load(), 2);

    SetCoreLimit(1);
    EXPECT_EQ(CoreCount(), 1u);
    running = 0;
    most = 0;
    ParallelFor(4, [&](int) {
        most = std::max(most.load(), ++running);
        --running;
    });
    EXPECT_EQ(most.load(), 1);
    SetCoreLimit(0);
    EXPECT_GE(CoreCount(), 1u);
}

// Plain (unsynchronised) results written by the workers, and a list they share under a
// lock, are complete and visible to the caller once ParallelFor returns.
TEST(ParallelFor, TheWorkersResultsAreTheCallersOnReturn) {
    constexpr int kCount = 2000;
    std::vector<long> squares(kCount, -1);
    std::vector<int> order;
    std::mutex orderLock;
    ParallelFor(
        kCount,
        [&](int i) {
            squares[size_t(i)] = long(i) * i;
            std::lock_guard<std::mutex> lock(orderLock);
            order.push_back(i);
        },
        4);
    for (int i = 0; i < kCount; ++i) ASSERT_EQ(squares[size_t(i)], long(i) * i) << i;
    std::sort(order.begin(), order.end());
    ASSERT_EQ(order.size(), size_t(kCount));
    for (int i = 0; i < kCount; ++i) ASSERT_EQ(order[size_t(i)], i);
}

}  // namespace
}  // namespace Vela
