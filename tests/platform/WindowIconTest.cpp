// The window icon compiled into the program: the desktop icon's 64-pixel picture, a rounded
// tile whose corners are transparent.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/WindowIcon.h"

namespace Vela {
namespace {

TEST(WindowIcon, DecodesTheDesktopIconsSixtyFourPixelPicture) {
    std::vector<uint32_t> pixels;
    int size = 0;
    ASSERT_TRUE(DecodeWindowIcon(&pixels, &size));
    ASSERT_EQ(size, 64);
    ASSERT_EQ(pixels.size(), 64u * 64u);
    auto alpha = [&](int x, int y) { return pixels[size_t(y) * 64 + x] >> 24; };
    for (int corner : {0, 63}) {
        EXPECT_EQ(alpha(corner, 0), 0u);
        EXPECT_EQ(alpha(corner, 63), 0u);
    }
    EXPECT_EQ(alpha(32, 32), 255u);
    EXPECT_EQ(alpha(32, 4), 255u);
}

}  // namespace
}  // namespace Vela
