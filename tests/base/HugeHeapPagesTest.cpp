#include "base/HugeHeapPages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace Vela {
namespace {

constexpr size_t kSmall = 4096;
constexpr size_t kHuge = size_t(2) << 20;
constexpr size_t kPerHuge = kHuge / kSmall;

// Flags for `hugePages` whole huge pages from an aligned start, all in use.
std::vector<unsigned char> AllInUse(size_t hugePages) {
    return std::vector<unsigned char>(hugePages * kPerHuge, 1);
}

// `count` small pages from `first`.
std::vector<size_t> Pages(size_t first, size_t count) {
    std::vector<size_t> pages(count);
    for (size_t i = 0; i < count; ++i) pages[i] = first + i;
    return pages;
}

TEST(DenseHugeStretchesTest, FoldsOnlyWholeHugePagesThatAreNearlyAllInUse) {
    const uintptr_t base = 16 * kHuge;
    struct Case {
        const char* what;
        uintptr_t start;
        size_t pages;  // small pages from start
        std::vector<size_t> unused;
        std::vector<MemoryStretch> folded;
    };
    const std::vector<Case> cases = {
        {"neighbours in one request", base, 3 * kPerHuge, {}, {{base, base + 3 * kHuge}}},
        {"16 unused pages still fold", base, kPerHuge, Pages(1, 16), {{base, base + kHuge}}},
        {"17 do not", base, kPerHuge, Pages(1, 17), {}},
        {"a sparse middle splits the rest",
         base,
         3 * kPerHuge,
         Pages(kPerHuge + 100, 17),
         {{base, base + kHuge}, {base + 2 * kHuge, base + 3 * kHuge}}},
        // The heap's ends rarely fall on huge pages: the partial ones at either end stay.
        {"partial ends left", base + kSmall, 3 * kPerHuge, {}, {{base + kHuge, base + 3 * kHuge}}},
        {"less than one huge page", base, kPerHuge - 1, {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> inUse(c.pages, 1);
        for (size_t page : c.unused) inUse[page] = 0;
        EXPECT_EQ(DenseHugeStretches(c.start, c.start + c.pages * kSmall, kSmall, kHuge, inUse),
                  c.folded)
            << c.what;
    }
}

TEST(DenseHugeStretchesTest, ReadsOnlyTheInUseBitOfEachFlag) {
    // The other bits of mincore's flags are reserved: set, they mean nothing.
    std::vector<unsigned char> inUse = AllInUse(1);
    for (size_t i = 0; i < 100; ++i) inUse[i] = 0xFE;
    EXPECT_TRUE(DenseHugeStretches(0, kHuge, kSmall, kHuge, inUse).empty());
}

TEST(DenseHugeStretchesTest, FlagsShorterThanTheStretchEndTheSearch) {
    const std::vector<unsigned char> inUse = AllInUse(1);
    EXPECT_EQ(DenseHugeStretches(0, 4 * kHuge, kSmall, kHuge, inUse),
              (std::vector<MemoryStretch>{{0, kHuge}}));
}

TEST(HugeHeapPagesTest, SettlesOnceForEachSizeAfterItStopsGrowing) {
    HugeHeapPages pages;
    const unsigned wait = HugeHeapPages::kSettleMs;
    EXPECT_FALSE(pages.Settled(1000, 0x1000));
    EXPECT_FALSE(pages.Settled(1000 + wait - 1, 0x1000));
    // Growth starts the wait again.
    EXPECT_FALSE(pages.Settled(1000 + wait - 1, 0x2000));
    EXPECT_FALSE(pages.Settled(1000 + wait, 0x2000));
    EXPECT_TRUE(pages.Settled(1000 + 2 * wait - 1, 0x2000));
    // Folded at that size: not again while it stays.
    EXPECT_FALSE(pages.Settled(1000 + 10 * wait, 0x2000));
    // A new size (the heap handed memory back) settles in its turn.
    EXPECT_FALSE(pages.Settled(1000 + 10 * wait, 0x1800));
    EXPECT_TRUE(pages.Settled(1000 + 11 * wait, 0x1800));
}

TEST(HugeHeapPagesTest, TheClockWrappingAroundDoesNotHoldTheFoldBack) {
    HugeHeapPages pages;
    EXPECT_FALSE(pages.Settled(0xFFFFFF00u, 0x1000));
    EXPECT_TRUE(pages.Settled(0xFFFFFF00u + HugeHeapPages::kSettleMs, 0x1000));
}

TEST(HugeHeapPagesTest, FoldingKeepsWhatTheHeapHolds) {
    // Blocks small enough to come from the heap itself, filled with a pattern, folded,
    // read back: the system moves the pages, their contents stay.
    std::vector<std::vector<unsigned>> blocks;
    for (unsigned b = 0; b < 64; ++b) blocks.emplace_back(16 * 1024, b * 2654435761u);
    HugeHeapPages::Fold();
    for (unsigned b = 0; b < 64; ++b)
        EXPECT_EQ(blocks[b], std::vector<unsigned>(16 * 1024, b * 2654435761u)) << b;
}

}  // namespace
}  // namespace Vela
