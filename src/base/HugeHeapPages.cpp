#include "base/HugeHeapPages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <system_error>

#ifndef MADV_COLLAPSE
#define MADV_COLLAPSE 25
#endif

namespace Vela {

namespace {

// Small pages of a huge page that may be unused for it to count as dense: 64 KiB of 2 MiB.
constexpr size_t kMostUnusedPerHugePage = 16;

// The heap's extent from the process's own map; empty when it has none (a sanitizer's
// allocator, say).
MemoryStretch FindHeap() {
    MemoryStretch heap;
    FILE* maps = std::fopen("/proc/self/maps", "r");
    if (!maps)
        return heap;
    char line[512];
    while (std::fgets(line, sizeof line, maps)) {
        if (!std::strstr(line, "[heap]"))
            continue;
        uintptr_t start = 0, end = 0;
        if (std::sscanf(line, "%" SCNxPTR "-%" SCNxPTR, &start, &end) != 2)
            continue;
        heap.start = heap.start == 0 ? start : std::min(heap.start, start);
        heap.end = std::max(heap.end, end);
    }
    std::fclose(maps);
    return heap;
}

// The heap's end now (the program break).
uintptr_t HeapEnd() {
    return reinterpret_cast<uintptr_t>(sbrk(0));
}

}  // namespace

std::vector<MemoryStretch> DenseHugeStretches(uintptr_t start, uintptr_t end, size_t smallPage,
                                              size_t hugePage,
                                              const std::vector<unsigned char>& inUse) {
    std::vector<MemoryStretch> dense;
    const size_t perHuge = hugePage / smallPage;
    for (uintptr_t huge = (start + hugePage - 1) / hugePage * hugePage; huge + hugePage <= end;
         huge += hugePage) {
        const size_t first = (huge - start) / smallPage;
        if (first + perHuge > inUse.size())
            break;
        size_t used = 0;
        for (size_t i = first; i < first + perHuge; ++i) used += inUse[i] & 1;
        if (used + kMostUnusedPerHugePage < perHuge)
            continue;
        // Neighbours are advised together: one request instead of one per huge page.
        if (!dense.empty() && dense.back().end == huge)
            dense.back().end = huge + hugePage;
        else
            dense.push_back(MemoryStretch{huge, huge + hugePage});
    }
    return dense;
}

HugeHeapPages::~HugeHeapPages() {
    if (folding.valid())
        folding.wait();
}

void HugeHeapPages::Update(unsigned now) {
    if (!Settled(now, HeapEnd()))
        return;
    // Folding copies the stretches: tens of milliseconds the animations should not wait for.
    // The system keeps the pages usable meanwhile.
    if (folding.valid() && folding.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    try {
        folding = std::async(std::launch::async, Fold);
    } catch (const std::system_error&) {
        // No thread to spare: the heap stays in small pages, which only costs time.
    }
}

bool HugeHeapPages::Settled(unsigned now, uintptr_t heapEnd) {
    if (heapEnd != seenEnd) {
        seenEnd = heapEnd;
        seenSince = now;
        return false;
    }
    if (heapEnd == foldedEnd || now - seenSince < kSettleMs)
        return false;
    foldedEnd = heapEnd;
    return true;
}

void HugeHeapPages::Fold() {
    const MemoryStretch heap = FindHeap();
    const long smallPage = sysconf(_SC_PAGESIZE);
    constexpr size_t kHugePage = size_t(2) << 20;
    if (heap.end <= heap.start || smallPage <= 0)
        return;
    std::vector<unsigned char> inUse((heap.end - heap.start) / size_t(smallPage));
    if (mincore(reinterpret_cast<void*>(heap.start), heap.end - heap.start, inUse.data()) != 0)
        return;
    for (const MemoryStretch& stretch :
         DenseHugeStretches(heap.start, heap.end, size_t(smallPage), kHugePage, inUse))
        madvise(reinterpret_cast<void*>(stretch.start), stretch.end - stretch.start, MADV_COLLAPSE);
}

}  // namespace Vela
