// DDInterface: owner of the screen image; knows the display's pixel format and keeps the
// set of every DDImage so that their surfaces can be rebuilt when the display changes.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "graphics/ScreenOutput.h"

namespace Vela {

class DDImage;
class GraphicsHost;

class DDInterface {
public:
    // Results of Init and their names (ResultToString).
    static constexpr int RESULT_OK = 0;
    static constexpr int RESULT_FAIL = 1;
    static constexpr int RESULT_DD_CREATE_FAIL = 2;
    static constexpr int RESULT_SURFACE_FAIL = 3;
    static constexpr int RESULT_EXCLUSIVE_FAIL = 4;
    static constexpr int RESULT_DISPCHANGE_FAIL = 5;
    static constexpr int RESULT_INVALID_COLORDEPTH = 6;

    GraphicsHost* app = nullptr;
    int width = 0;
    int height = 0;
    int colorDepth = 0;
    uint32_t redMask = 0;
    uint32_t greenMask = 0;
    uint32_t blueMask = 0;
    int redBits = 0;
    int greenBits = 0;
    int blueBits = 0;
    int redShift = 0;
    int greenShift = 0;
    int blueShift = 0;
    // Saturating add of two channel values: entry j = min(j, 2^bits - 1), j <= 2 * max.
    std::vector<int> redAddTable;
    std::vector<int> greenAddTable;
    std::vector<int> blueAddTable;
    bool initialized = false;
    void* window = nullptr;
    bool isWindowed = true;
    DDImage* screenImage = nullptr;  // owned
    std::set<DDImage*> ddImages;
    bool videoOnlyDraw = false;

    explicit DDInterface(GraphicsHost* app);
    DDInterface(const DDInterface&) = delete;
    DDInterface& operator=(const DDInterface&) = delete;
    ~DDInterface();

    static std::string ResultToString(int result);

    // Tears down the screen image and every surface, reads the display format and builds
    // them again. RESULT_OK, or RESULT_INVALID_COLORDEPTH for a depth other than 16 or 32.
    int Init(void* window, bool isWindowed);
    DDImage* GetScreenImage() { return screenImage; }
    // Replaces the screen image by a new black one drawn only through its surface when set.
    void SetVideoOnlyDraw(bool videoOnly);
    // A packed 0xAABBGGRR colour in the display's format (alpha dropped).
    uint32_t GetColorRef(uint32_t packed) const;
    void AddDDImage(DDImage* image) { ddImages.insert(image); }
    void RemoveDDImage(DDImage* image) { ddImages.erase(image); }
    void Cleanup();
    // Presents the screen image; false while not initialized.
    bool Redraw(ChangedParts changed = nullptr);
};

}  // namespace Vela
