// The game's real art (images, fonts, move arrows, animations) loaded for the drawing
// tests and benchmarks, and the 640 x 480 screen image the game draws into.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "FakeGameApp.h"
#include "game/board/Anim.h"
#include "game/board/GameIds.h"

namespace Vela {

class DDImage;
class DDInterface;
class ImageFont;
class MemoryImage;
class Widget;

// The images (by id, as the game loads them: decoded, then given a screen surface when
// they have no partial transparency), the seven fonts, the eight move arrows and the
// animations of resources/. Loaded on first use and kept for the life of the test binary.
class GameArt {
public:
    static GameArt& Get();

    // Hands every resource to the fake application, as the game application does.
    void InstallInto(FakeGameApp& app);

    DDInterface& Interface() { return *iface; }
    bool Complete() const { return missing.empty(); }
    std::string missing;  // names that could not be loaded

    // The image "images/<name>", loaded once; null when it cannot be loaded.
    DDImage* Load(const std::string& name);

private:
    GameArt();

    std::unique_ptr<DDInterface> iface;
    std::map<std::string, std::unique_ptr<DDImage>> byName;
    DDImage* images[IMAGE_COUNT] = {};
    std::unique_ptr<MemoryImage> arrows[3][3];
    std::map<std::string, std::unique_ptr<ImageFont>> fonts;
    std::map<std::string, Anim> anims;
};

// The game's screen: a screen-surface image of 640 x 480 made as the game makes it.
// Widgets are drawn into it the way the widget manager draws them.
class TestScreen {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    TestScreen();
    ~TestScreen();

    void Clear();
    // The widget's Draw through a context translated to it and clipped to its rectangle.
    void DrawWidget(Widget& widget);
    // 0x00RRGGBB as shown.
    uint32_t Pixel(int x, int y);
    DDImage& ScreenImage();
    // Every pixel as 0xAABBGGRR (alpha 255), row by row.
    const uint32_t* Pixels();

private:
    std::unique_ptr<DDInterface> iface;
};

}  // namespace Vela
