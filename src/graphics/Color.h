// Color: four int components (red, green, blue, alpha) and the packed 0xAABBGGRR
// pixel layout every memory image uses.
#pragma once

#include <cstdint>
#include <type_traits>

namespace Vela {

class Color {
public:
    int red = 0;
    int green = 0;
    int blue = 0;
    int alpha = 255;

    static const Color Black;
    static const Color White;

    constexpr Color() = default;
    // Unpacks 0xAABBGGRR. Implicit, so a packed pixel can stand wherever a colour does.
    constexpr Color(uint32_t packed)
        : red(static_cast<int>(packed & 0xFF)),
          green(static_cast<int>((packed >> 8) & 0xFF)),
          blue(static_cast<int>((packed >> 16) & 0xFF)),
          alpha(static_cast<int>(packed >> 24)) {}
    constexpr Color(int r, int g, int b) : red(r), green(g), blue(b) {}
    constexpr Color(int r, int g, int b, int a) : red(r), green(g), blue(b), alpha(a) {}
    // (rgb[0], rgb[1], rgb[2], 255) from unsigned char or int arrays. A template, so that
    // a literal 0 means the packed colour 0 rather than a null array.
    template <typename T>
    requires std::is_same_v<T, unsigned char> || std::is_same_v<T, int>
    explicit constexpr Color(const T* rgb) : red(rgb[0]), green(rgb[1]), blue(rgb[2]) {}

    constexpr int GetRed() const { return red; }
    constexpr int GetGreen() const { return green; }
    constexpr int GetBlue() const { return blue; }
    constexpr int GetAlpha() const { return alpha; }

    // 0 red, 1 green, 2 blue, 3 alpha; any other index reads 0 (const) or a shared
    // scratch integer (non-const), never memory outside the colour.
    int operator[](int index) const;
    int& operator[](int index);

    // alpha << 24 | blue << 16 | green << 8 | red, components not masked.
    constexpr uint32_t ToInt() const {
        return static_cast<uint32_t>(alpha) << 24 | static_cast<uint32_t>(blue) << 16 |
               static_cast<uint32_t>(green) << 8 | static_cast<uint32_t>(red);
    }

    constexpr bool operator==(const Color& other) const = default;
};

inline constexpr Color Color::Black{0, 0, 0, 255};
inline constexpr Color Color::White{255, 255, 255, 255};

}  // namespace Vela
