// Geometry value types: TRect (half-open rectangles and their intersection), TPoint,
// Insets (border widths) and Span (one horizontal run for scan-line filling).
#pragma once

#include <algorithm>

namespace Vela {

template <typename T>
class TRect {
public:
    T x = 0;
    T y = 0;
    T width = 0;
    T height = 0;

    constexpr TRect() = default;
    constexpr TRect(T x, T y, T width, T height) : x(x), y(y), width(width), height(height) {}

    // The overlap of two rectangles. A result of zero width or height keeps its position;
    // rectangles that do not touch give (0, 0, 0, 0).
    constexpr TRect Intersection(const TRect& other) const {
        T left = std::max(x, other.x);
        T right = std::min(x + width, other.x + other.width);
        T top = std::max(y, other.y);
        T bottom = std::min(y + height, other.y + other.height);
        if (right - left < 0 || bottom - top < 0)
            return TRect();
        return TRect(left, top, right - left, bottom - top);
    }

    constexpr bool Intersects(const TRect& other) const {
        return x < other.x + other.width && other.x < x + width && y < other.y + other.height &&
               other.y < y + height;
    }

    // Half-open: the right and bottom edges lie outside.
    constexpr bool Contains(T px, T py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }

    constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }

    constexpr bool operator==(const TRect& other) const = default;
};

template <typename T>
class TPoint {
public:
    T x = 0;
    T y = 0;

    constexpr TPoint() = default;
    constexpr TPoint(T x, T y) : x(x), y(y) {}

    constexpr bool operator==(const TPoint& other) const = default;
};

class Insets {
public:
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr Insets() = default;
    constexpr Insets(int left, int top, int right, int bottom)
        : left(left), top(top), right(right), bottom(bottom) {}

    constexpr bool operator==(const Insets& other) const = default;
};

// One horizontal run of pixels: width pixels from (x, y).
struct Span {
    int y = 0;
    int x = 0;
    int width = 0;
};

using Rect = TRect<int>;
using FRect = TRect<double>;
using Point = TPoint<int>;

}  // namespace Vela
