// Helpers for the font tests: an application that records its pop-ups instead of
// showing them, files in a scratch folder, and the committed glyph strip fixture.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/app/VelaApp.h"
#include "support/TempFolder.h"

namespace Vela::FontTest {

class PopupRecorder : public VelaApp {
public:
    void Popup(const std::string& text) override { popups.push_back(text); }
    std::vector<std::string> popups;
};

inline std::string WriteTemp(const std::string& dir, const std::string& name,
                             const std::string& text) {
    std::ofstream(dir + name, std::ios::binary) << text;
    return dir + name;
}

// 32 x 10 pixels: four 8-pixel cells, white, red, green and blue, all opaque.
inline std::string GlyphStripPath() {
    return std::string(SALTREACH_TEST_DIR) + "fonts/data/glyphs";
}

}  // namespace Vela::FontTest
