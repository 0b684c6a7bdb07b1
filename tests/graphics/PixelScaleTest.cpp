// Whole-factor enlargement: every target pixel of a factor x factor square is its source
// pixel, for widths that do and do not fill the vector steps, inside larger rows on both
// sides, and nothing outside the enlarged block is written.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "graphics/PixelScale.h"

namespace Vela {
namespace {

constexpr uint32_t kUntouched = 0xDEADBEEF;

struct Case {
    int width, height, factor;
};

class PixelScale : public testing::TestWithParam<Case> {};

TEST_P(PixelScale, EveryTargetPixelIsItsSourcePixel) {
    const Case c = GetParam();
    // The block lies at (3, 2) of a source and at (5, 1) of a target with spare room around.
    const int sourceStride = c.width + 7, targetStride = c.width * c.factor + 11;
    std::vector<uint32_t> source(size_t(sourceStride) * (c.height + 4));
    for (size_t i = 0; i < source.size(); ++i) source[i] = uint32_t(i * 2654435761u);
    std::vector<uint32_t> target(size_t(targetStride) * (c.height * c.factor + 3), kUntouched);
    const uint32_t* from = source.data() + 2 * sourceStride + 3;
    uint32_t* to = target.data() + 1 * targetStride + 5;
    ScalePixels({from, size_t(sourceStride) * 4}, {to, size_t(targetStride) * 4}, c.width, c.height,
                c.factor);

    int wrong = 0;
    for (int y = 0; y < c.height * c.factor + 3 && wrong < 5; ++y) {
        for (int x = 0; x < targetStride && wrong < 5; ++x) {
            const int bx = x - 5, by = y - 1;
            const bool inside =
                bx >= 0 && by >= 0 && bx < c.width * c.factor && by < c.height * c.factor;
            const uint32_t expected =
                inside ? from[size_t(by / c.factor) * sourceStride + bx / c.factor] : kUntouched;
            if (target[size_t(y) * targetStride + x] != expected) {
                ++wrong;
                ADD_FAILURE() << "target " << x << "," << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Blocks, PixelScale,
                         testing::Values(Case{1, 1, 2}, Case{3, 2, 2}, Case{4, 3, 2}, Case{9, 4, 2},
                                         Case{1, 2, 3}, Case{5, 3, 3}, Case{8, 2, 3},
                                         Case{13, 5, 3}, Case{7, 3, 1}, Case{6, 2, 4},
                                         Case{5, 2, 5}, Case{0, 3, 2}, Case{4, 0, 3}));

}  // namespace
}  // namespace Vela
