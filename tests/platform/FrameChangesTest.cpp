// The present step's change detection: which bands of a picture differ from the last one.
#include <gtest/gtest.h>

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

bool Same(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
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
        std::vector<unsigned> picture(kW * kH, 0);
        Bands(changes, picture);
        for (auto [x, y] : c.pixels) picture[y * kW + x] = 0xFFFFFF;
        auto bands = Bands(changes, picture);
        ASSERT_EQ(bands.size(), c.bands.size());
        for (size_t i = 0; i < bands.size(); ++i) EXPECT_TRUE(Same(bands[i], c.bands[i])) << i;
        EXPECT_TRUE(Bands(changes, picture).empty()) << "the change was remembered";
    }
}

}  // namespace
}  // namespace Vela
