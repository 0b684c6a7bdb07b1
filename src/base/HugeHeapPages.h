// Huge pages for the settled heap. The pictures live in the heap in 4 KiB pages, so every
// row of a drawn area is in a page of its own; after each idle sleep the processor has to
// look all those pages up again, and where addresses are translated twice (a virtual
// machine) those look-ups cost more than drawing the rows. Folded into 2 MiB pages, a whole
// picture needs one or two.
#pragma once

#include <cstddef>
#include <cstdint>
#include <future>
#include <vector>

namespace Vela {

struct MemoryStretch {
    uintptr_t start = 0;
    uintptr_t end = 0;
    bool operator==(const MemoryStretch& other) const {
        return start == other.start && end == other.end;
    }
};

// The whole huge pages inside [start, end) whose small pages are nearly all in use:
// `inUse` holds one flag per small page from `start` (as mincore reports them). Folding
// such a stretch adds at most a few unused small pages to the memory in use; sparse
// stretches (parts handed back to the system) are left as they are.
std::vector<MemoryStretch> DenseHugeStretches(uintptr_t start, uintptr_t end, size_t smallPage,
                                              size_t hugePage,
                                              const std::vector<unsigned char>& inUse);

// Watches the heap from the main loop and folds it once it has stopped growing: after the
// loading, and again after a new screen has built what it draws from.
class HugeHeapPages {
public:
    // Milliseconds the heap keeps one size before it counts as settled.
    static constexpr unsigned kSettleMs = 2000;

    HugeHeapPages() = default;
    HugeHeapPages(const HugeHeapPages&) = delete;
    HugeHeapPages& operator=(const HugeHeapPages&) = delete;
    // Waits for a fold under way.
    ~HugeHeapPages();

    // Called once a pass with the clock: folds the heap on a thread of its own when it has
    // just settled.
    void Update(unsigned now);

    // True when the heap, ending at `heapEnd`, has just settled at a size not folded before.
    bool Settled(unsigned now, uintptr_t heapEnd);

    // Folds the dense stretches of this process's heap into huge pages. The system may
    // refuse (no huge pages to spare, an older kernel): the heap then stays as it is.
    static void Fold();

private:
    uintptr_t seenEnd = 0;
    unsigned seenSince = 0;
    uintptr_t foldedEnd = 0;
    std::future<void> folding;
};

}  // namespace Vela
