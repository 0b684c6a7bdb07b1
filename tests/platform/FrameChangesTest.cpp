// The present step's change detection: which bands of a picture differ from the last one.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/FrameChanges.h"

namespace Vela {
namespace {

constexpr unsigned kW = 64;
constexpr unsigned kH = 100;

std::vector<SDL_Rect> Bands(FrameChanges& changes, const std::vector<unsigned>& picture,
                            unsigned width = kW, unsigned height = kH) {
    return changes.Compare(picture.data(), width, height);
}

// A black picture that changes has already seen, with the given pixels turned white.
std::vector<unsigned> ChangedPicture(FrameChanges& changes,
                                     const std::vector<std::pair<unsigned, unsigned>>& pixels) {
    std::vector<unsigned> picture(kW * kH, 0);
    Bands(changes, picture);
    for (auto [x, y] : pixels) picture[y * kW + x] = 0xFFFFFF;
    return picture;
}

bool Same(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

void ExpectBands(const std::vector<SDL_Rect>& got, const std::vector<SDL_Rect>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(Same(got[i], want[i])) << i;
}

TEST(FrameChanges, FirstPictureAndNewSizesAreWhollyChanged) {
    FrameChanges changes;
    std::vector<unsigned> picture(kW * kH, 0x123456);
    auto bands = Bands(changes, picture);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_TRUE(Same(bands[0], SDL_Rect{0, 0, int(kW), int(kH)}));
    EXPECT_TRUE(Bands(changes, picture).empty()) << "the same picture again";

    std::vector<unsigned> smaller(32 * 20, 0x123456);
    bands = Bands(changes, smaller, 32, 20);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_TRUE(Same(bands[0], SDL_Rect{0, 0, 32, 20}));

    changes.Forget();
    EXPECT_EQ(Bands(changes, smaller, 32, 20).size(), 1u);
}

TEST(FrameChanges, ChangedPixelsGiveTheirBands) {
    struct Case {
        const char* what;
        std::vector<std::pair<unsigned, unsigned>> pixels;  // (x, y) changed
        std::vector<SDL_Rect> bands;
    };
    const Case cases[] = {
        {"one pixel", {{5, 7}}, {{5, 7, 1, 1}}},
        {"a row's ends", {{0, 3}, {63, 3}}, {{0, 3, 64, 1}}},
        // kMergeGap - 1 unchanged rows between: one band.
        {"near rows merge",
         {{10, 20}, {30, 20 + FrameChanges::kMergeGap}},
         {{10, 20, 21, FrameChanges::kMergeGap + 1}}},
        {"far rows stay apart",
         {{10, 20}, {30, 21 + FrameChanges::kMergeGap}},
         {{10, 20, 1, 1}, {30, 21 + FrameChanges::kMergeGap, 1, 1}}},
        {"last row", {{63, 99}}, {{63, 99, 1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameChanges changes;
        const std::vector<unsigned> picture = ChangedPicture(changes, c.pixels);
        ExpectBands(Bands(changes, picture), c.bands);
        EXPECT_TRUE(Bands(changes, picture).empty()) << "the change was remembered";
    }
}

// Given the parts a frame may have changed, only they are compared. A change elsewhere is
// not reported, and must not be taken into the remembered picture either: the next full
// comparison reports it.
TEST(FrameChanges, ComparesOnlyTheGivenParts) {
    using Rects = std::vector<TRect<int>>;
    struct Case {
        const char* what;
        std::vector<std::pair<unsigned, unsigned>> pixels;  // (x, y) changed
        Rects parts;
        std::vector<SDL_Rect> bands;
        std::vector<SDL_Rect> later;  // what a full comparison then finds
    };
    const Case cases[] = {
        {"inside a part", {{5, 7}}, {{0, 0, 20, 20}}, {{5, 7, 1, 1}}, {}},
        {"outside every part", {{40, 60}}, {{0, 0, 20, 20}}, {}, {{40, 60, 1, 1}}},
        {"inside and outside",
         {{5, 7}, {40, 60}},
         {{0, 0, 20, 20}},
         {{5, 7, 1, 1}},
         {{40, 60, 1, 1}}},
        // The row is compared from the part's left edge, and only the part's pixels are taken.
        {"a row crossing the part",
         {{5, 3}, {15, 3}, {25, 3}},
         {{10, 0, 10, 10}},
         {{15, 3, 1, 1}},
         {{5, 3, 21, 1}}},
        {"overlapping parts report it once",
         {{15, 5}},
         {{0, 0, 20, 20}, {10, 0, 20, 20}},
         {{15, 5, 1, 1}},
         {}},
        {"the same part twice", {{3, 3}}, {{0, 0, 8, 8}, {0, 0, 8, 8}}, {{3, 3, 1, 1}}, {}},
        {"parts cut to the picture",
         {{0, 0}, {63, 99}},
         {{-10, -10, 30, 30}, {50, 90, 100, 100}, {200, 300, 5, 5}, {-20, 40, 10, 10}},
         {{0, 0, 1, 1}, {63, 99, 1, 1}},
         {}},
        {"empty parts", {{5, 7}}, {{5, 7, 0, 4}, {5, 7, 4, -1}}, {}, {{5, 7, 1, 1}}},
        {"no parts", {{5, 7}, {63, 99}}, {}, {}, {{5, 7, 1, 1}, {63, 99, 1, 1}}},
        // Near rows of one part merge as in a full comparison; those of two parts never do.
        {"near rows of a part merge",
         {{10, 20}, {30, 25}},
         {{0, 0, 64, 50}},
         {{10, 20, 21, 6}},
         {}},
        {"near rows of two parts stay apart",
         {{5, 10}, {35, 12}},
         {{0, 0, 20, 50}, {30, 0, 20, 50}},
         {{5, 10, 1, 1}, {35, 12, 1, 1}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameChanges changes;
        const std::vector<unsigned> picture = ChangedPicture(changes, c.pixels);
        ExpectBands(changes.Compare(picture.data(), kW, kH, &c.parts), c.bands);
        ExpectBands(Bands(changes, picture), c.later);
    }
}

// A first picture, a new size or a forgotten picture is wholly changed: there is nothing to
// compare the parts with.
TEST(FrameChanges, PartsDoNotNarrowAWhollyChangedPicture) {
    const std::vector<TRect<int>> noParts;
    FrameChanges changes;
    std::vector<unsigned> picture(kW * kH, 0x123456);
    auto whole = [&](unsigned width, unsigned height) {
        const std::vector<SDL_Rect>& bands =
            changes.Compare(picture.data(), width, height, &noParts);
        return bands.size() == 1 && Same(bands[0], SDL_Rect{0, 0, int(width), int(height)});
    };
    EXPECT_TRUE(whole(kW, kH)) << "first picture";
    EXPECT_TRUE(whole(32, 20)) << "new size";
    changes.Forget();
    EXPECT_TRUE(whole(32, 20)) << "after Forget";
}

}  // namespace
}  // namespace Vela
