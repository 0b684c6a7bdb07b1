// The display format, the add tables and the life of the screen image.
#include "graphics/DDInterface.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "graphics/DDImage.h"
#include "graphics/GraphicsHost.h"
#include "graphics/LinuxSurface.h"

namespace Vela {

namespace {

// The display this platform presents on is always 32-bit 0x00RRGGBB.
void GetContextDesc(DDSURFACEDESC* desc) {
    // Only the format is filled in: pitch and pixels stay empty because this description does not
    // stand for any one surface.
    desc->bitsPerPixel = 32;
    desc->redMask = 0x00FF0000;
    desc->greenMask = 0x0000FF00;
    desc->blueMask = 0x000000FF;
    desc->pitch = 0;
    desc->pixels = nullptr;
}

// A zero mask gives shift 0; for 0x00FF0000 the shift is 16.
int LowestSetBit(uint32_t mask) {
    return mask ? std::countr_zero(mask) : 0;
}

// Counts the run of set bits starting at the shift, so 0x0000FF00 with shift 8 gives 8 bits.
int ConsecutiveBits(uint32_t mask, int shift) {
    return mask ? std::countr_one(mask >> shift) : 0;
}

// For 8 bits, max is 255 and the table has 511 entries, so the sum of two full channels (510) can
// index it directly; entry 300 holds 255.
std::vector<int> AddTable(int bits) {
    int max = (1 << bits) - 1;
    std::vector<int> table(size_t(2 * max + 1));
    for (int j = 0; j <= 2 * max; ++j) table[size_t(j)] = std::min(j, max);
    return table;
}

}  // namespace

DDInterface::DDInterface(GraphicsHost* owner) : app(owner) {}

DDInterface::~DDInterface() {
    Cleanup();
    ddImages.clear();
}

std::string DDInterface::ResultToString(int result) {
    static const char* const kNames[] = {"RESULT_OK",
                                         "RESULT_FAIL",
                                         "RESULT_DD_CREATE_FAIL",
                                         "RESULT_SURFACE_FAIL",
                                         "RESULT_EXCLUSIVE_FAIL",
                                         "RESULT_DISPCHANGE_FAIL",
                                         "RESULT_INVALID_COLORDEPTH"};
    // Keeps the index inside kNames, whose seven names follow the RESULT_ values 0 to 6 in order.
    if (result < 0 || result > RESULT_INVALID_COLORDEPTH)
        return "RESULT_UNKNOWN";
    return kNames[result];
}

int DDInterface::Init(void* newWindow, bool windowed) {
    // Stays false until the rebuild completes, so Redraw refuses to present while surfaces are
    // gone.
    initialized = false;
    std::vector<DDImage*> withSurfaces;
    // Only images that had a surface are remembered; they lose it now and get it back once the new
    // format is known.
    for (DDImage* image : ddImages) {
        if (!image->surface)
            continue;
        image->DeleteDDSurface();
        withSurfaces.push_back(image);
    }
    Cleanup();
    window = newWindow;
    isWindowed = windowed;
    if (app) {
        width = app->ScreenWidth();
        height = app->ScreenHeight();
    }
    DDSURFACEDESC desc;
    GetContextDesc(&desc);
    if (desc.bitsPerPixel != 16 && desc.bitsPerPixel != 32)
        return RESULT_INVALID_COLORDEPTH;
    colorDepth = desc.bitsPerPixel;
    redMask = desc.redMask;
    greenMask = desc.greenMask;
    blueMask = desc.blueMask;
    redShift = LowestSetBit(redMask);
    greenShift = LowestSetBit(greenMask);
    blueShift = LowestSetBit(blueMask);
    redBits = ConsecutiveBits(redMask, redShift);
    greenBits = ConsecutiveBits(greenMask, greenShift);
    blueBits = ConsecutiveBits(blueMask, blueShift);
    redAddTable = AddTable(redBits);
    greenAddTable = AddTable(greenBits);
    blueAddTable = AddTable(blueBits);
    // An image that has left the set since being remembered is skipped.
    for (DDImage* image : withSurfaces)
        if (ddImages.count(image))
            image->GenerateDDSurface();
    // Rebuilds the screen image at the new width and height, keeping the current video-only
    // setting.
    SetVideoOnlyDraw(videoOnlyDraw);
    initialized = true;
    return RESULT_OK;
}

void DDInterface::SetVideoOnlyDraw(bool videoOnly) {
    videoOnlyDraw = videoOnly;
    delete screenImage;
    screenImage = new DDImage(this);
    screenImage->Create(width, height);
    // The screen is opaque: without this, its first drawing would take the way of images
    // with transparency and round colours differently from every drawing after it.
    screenImage->SetImageMode(false, false);
    screenImage->surfaceOnly = videoOnly;
    screenImage->wantVideoMemory = videoOnly;
    // With no surface the screen image is not attached, and Redraw will then return false.
    LinuxSurface* surface = screenImage->GetSurface();
    if (surface)
        surface->AttachToWindow(window);
}

uint32_t DDInterface::GetColorRef(uint32_t packed) const {
    // Scales a 0–255 value to the mask's range in 64 bits: 128 with mask 0xFF00 gives
    // 128*65280/255 = 32768, which is 0x8000.
    auto channel = [](uint32_t c, uint32_t mask) {
        return uint32_t((uint64_t(c) * mask / 255) & mask);
    };
    // Red comes from the lowest byte, green from the next and blue from the third.
    return channel(packed & 0xFF, redMask) | channel(packed >> 8 & 0xFF, greenMask) |
           channel(packed >> 16 & 0xFF, blueMask);
}

void DDInterface::Cleanup() {
    initialized = false;
    delete screenImage;
    screenImage = nullptr;
}

bool DDInterface::Redraw(ChangedParts changed) {
    // False before a successful Init, after Cleanup, or while Init runs.
    if (!initialized || !screenImage)
        return false;
    LinuxSurface* surface = screenImage->GetSurface();
    if (!surface)
        return false;
    surface->CopyToFramebuffer(window, changed);
    return true;
}

}  // namespace Vela
