// Fixtures for the control tests: an application that records the button ids it is told
// about, a font with fixed metrics that records where it draws, and a manager to route
// real mouse and key input through.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/app/VelaApp.h"
#include "framework/widgets/WidgetManager.h"
#include "graphics/Font.h"
#include "graphics/MemoryImage.h"
#include "platform/null/NullPlatform.h"

namespace Vela {

// Every character is charWidth pixels wide; ascent and height are given.
class FixedFont : public Font {
public:
    FixedFont(int ascentPx, int heightPx, int charWidthPx = 6) : charWidth(charWidthPx) {
        ascent = ascentPx;
        height = heightPx;
    }
    int StringWidth(const std::string& text) override {
        return charWidth * static_cast<int>(text.size());
    }
    void DrawString(Graphics*, int x, int y, const std::string& text, const Color&,
                    const TRect<int>&) override {
        draws->push_back(Draw{x, y, text});
    }
    Font* Duplicate() override { return new FixedFont(*this); }

    struct Draw {
        int x;
        int y;
        std::string text;
    };
    int charWidth = 6;
    // Shared by duplicates, so a widget's own copy reports here too.
    std::shared_ptr<std::vector<Draw>> draws = std::make_shared<std::vector<Draw>>();
};

class RecordingApp : public VelaApp {
public:
    void ButtonPress(int id) override { log.push_back("press " + std::to_string(id)); }
    void ButtonDepress(int id) override { log.push_back("depress " + std::to_string(id)); }
    void ButtonDownTick(int id) override { log.push_back("tick " + std::to_string(id)); }
    std::vector<std::string> log;
};

class WidgetFixture {
public:
    WidgetFixture() {
        NullPlatform::Reset();
        manager.Resize(640, 480);
    }

    // A left click: press and release at the same point.
    void Click(int x, int y) {
        manager.MouseMove(x, y);
        manager.MouseDown(x, y, 1);
        manager.MouseUp(x, y);
    }
    void Key(KeyCode key) {
        manager.KeyDown(key);
        manager.KeyUp(key);
    }
    void Type(const std::string& text) {
        for (char c : text) manager.KeyChar(c);
    }
    // Holds a modifier (16 Shift, 17 Control) around one key press.
    void KeyWith(KeyCode modifier, KeyCode key) {
        manager.KeyDown(modifier);
        Key(key);
        manager.KeyUp(modifier);
    }

    RecordingApp app;
    WidgetManager manager{&app};
};

// A solid image of the given size and colour.
inline std::unique_ptr<MemoryImage> SolidImage(int width, int height, uint32_t pixel = 0xFF808080) {
    auto image = std::make_unique<MemoryImage>(nullptr);
    image->Create(width, height);
    uint32_t* bits = image->GetBits();
    for (int i = 0; i < width * height; ++i) bits[i] = pixel;
    image->BitsChanged();
    return image;
}

}  // namespace Vela

namespace Vela {
// Compares packed pixels allowing one step per channel: the blenders' fixed-point
// arithmetic draws opaque 255 as 254.
inline ::testing::AssertionResult PixelNear(uint32_t actual, uint32_t expected) {
    for (int shift = 0; shift < 32; shift += 8) {
        int a = static_cast<int>((actual >> shift) & 0xFF);
        int e = static_cast<int>((expected >> shift) & 0xFF);
        if (a - e > 1 || e - a > 1) {
            return ::testing::AssertionFailure()
                   << std::hex << "0x" << actual << " is not near 0x" << expected;
        }
    }
    return ::testing::AssertionSuccess();
}
}  // namespace Vela
