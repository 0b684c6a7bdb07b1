// Colour packing and component access; rectangle intersection and containment.
#include <gtest/gtest.h>

#include "graphics/Color.h"
#include "graphics/Rect.h"

namespace Vela {
namespace {

// Red goes in the lowest byte and alpha in the highest, so (1,2,3,4) packs to 0x04030201. Three
// components give alpha 255, and so does the default colour.
TEST(ColorTest, PacksAndUnpacksAsAabbggrr) {
    EXPECT_EQ(Color(1, 2, 3, 4).ToInt(), 0x04030201u);
    EXPECT_EQ(Color(0x04030201u), Color(1, 2, 3, 4));
    EXPECT_EQ(Color(7, 8, 9).alpha, 255);
    EXPECT_EQ(Color(0), Color(0, 0, 0, 0));  // a literal 0 is the packed colour, not an array
    EXPECT_EQ(Color(), Color(0, 0, 0, 255));
    EXPECT_EQ(Color::Black, Color(0, 0, 0, 255));
    EXPECT_EQ(Color::White, Color(255, 255, 255, 255));
    const unsigned char bytes[] = {10, 20, 30};
    const int ints[] = {40, 50, 60};
    EXPECT_EQ(Color(bytes), Color(10, 20, 30, 255));
    EXPECT_EQ(Color(ints), Color(40, 50, 60, 255));
    EXPECT_NE(Color(1, 2, 3, 4), Color(1, 2, 3, 5));
}

// An index outside 0 to 3 reads 0. A write through it goes to one shared scratch integer and
// leaves every component as it was.
TEST(ColorTest, IndexOutsideComponentsIsHarmless) {
    Color c(1, 2, 3, 4);
    const Color& constC = c;
    EXPECT_EQ(constC[0], 1);
    EXPECT_EQ(constC[3], 4);
    EXPECT_EQ(constC[4], 0);
    EXPECT_EQ(constC[-1], 0);
    c[2] = 99;
    EXPECT_EQ(c.blue, 99);
    c[7] = 5;  // the shared scratch integer, not a component
    EXPECT_EQ(c, Color(1, 2, 99, 4));
}

// Each case is checked both ways round. Edges that touch give width 0 but keep x = 10; rectangles
// that are apart give all zeros.
TEST(RectTest, IntersectionFollowsTheClippingRule) {
    struct Case {
        TRect<int> a, b, expected;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {10, 0, 5, 5}, {10, 0, 0, 5}},  // touching: empty, position kept
        {{0, 0, 10, 10}, {11, 0, 5, 5}, {0, 0, 0, 0}},   // apart: all zero
        {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
        {{0, 0, 10, 10}, {-5, 2, 8, 3}, {0, 2, 3, 3}},
        {{0, 0, 10, 10}, {2, 2, 3, 3}, {2, 2, 3, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.Intersection(c.b), c.expected);
        EXPECT_EQ(c.b.Intersection(c.a), c.expected);
    }
}

// The right and bottom edges are not inside: a width of 5 from x = 10 covers 10 to 14.
TEST(RectTest, ContainmentIsHalfOpen) {
    TRect<int> r(10, 20, 5, 5);
    EXPECT_TRUE(r.Contains(10, 20));
    EXPECT_TRUE(r.Contains(14, 24));
    EXPECT_FALSE(r.Contains(15, 20));
    EXPECT_FALSE(r.Contains(10, 25));
    EXPECT_FALSE(r.Contains(9, 20));
}

}  // namespace
}  // namespace Vela
