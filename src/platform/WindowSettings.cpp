// Window sizing and letterboxing arithmetic, and the settings the platform layer keeps:
// "ShowFrameRate" (read only; nothing in the program writes it) and the window's size.
#include "platform/WindowSettings.h"

#include <algorithm>

#include "framework/app/SettingsStore.h"

namespace Vela {

namespace {

// Room kept free around a first window chosen by the program: its frame, and panels that
// the desktop's usable area may not subtract.
constexpr int kComfortWidth = 32;
constexpr int kComfortHeight = 80;

const char kWidthKey[] = "WindowWidth";
const char kHeightKey[] = "WindowHeight";

// Zero means no factor was asked for. Negative input is clamped to zero on entry.
int requestedScale = 0;
bool acceleratedPresent = false;

WindowSize Scaled(WindowSize picture, int scale) {
    return WindowSize{picture.width * scale, picture.height * scale};
}

// Text values, zero and negative numbers all count as absent.
std::optional<int> StoredPositiveNumber(const char* name) {
    const SettingsStore::Value* value = SettingsStore::Shared().Find(name);
    if (!value || value->kind != SettingsStore::Value::NUMBER || value->number <= 0)
        return std::nullopt;
    return value->number;
}

}  // namespace

int WholeScaleThatFits(WindowSize area, WindowSize picture) {
    // Non-positive sizes return 0 rather than dividing by zero or giving a negative factor.
    if (picture.width <= 0 || picture.height <= 0 || area.width <= 0 || area.height <= 0)
        return 0;
    // For example, an area of 1920 x 1080 and a picture of 640 x 480 give min(3, 2) = 2.
    return std::min(area.width / picture.width, area.height / picture.height);
}

PictureArea LetterboxedArea(WindowSize window, WindowSize picture) {
    PictureArea area;
    // At least 1 even when the window is smaller than the picture. The offsets then go negative,
    // centring the overflow: a 600 x 400 window with a 640 x 480 picture gives x = -20, y = -40.
    area.scale = std::max(1, WholeScaleThatFits(window, picture));
    area.width = picture.width * area.scale;
    area.height = picture.height * area.scale;
    area.x = (window.width - area.width) / 2;
    area.y = (window.height - area.height) / 2;
    return area;
}

void WindowPointToPicture(const PictureArea& area, int windowX, int windowY, int* pictureX,
                          int* pictureY) {
    int scale = std::max(1, area.scale);
    auto floorDiv = [scale](int value) {
        // Plain integer division truncates toward zero, so -1 / 3 would give 0 and put a border
        // point inside the picture. This rounds down instead: -1 becomes -1 at scale 3.
        return value >= 0 ? value / scale : -((-value + scale - 1) / scale);
    };
    *pictureX = floorDiv(windowX - area.x);
    *pictureY = floorDiv(windowY - area.y);
}

WindowSize FirstWindowSize(WindowSize picture, WindowSize usable, int requestedScale,
                           std::optional<WindowSize> remembered, bool* reduced) {
    if (reduced)
        *reduced = false;
    bool knowDesktop = usable.width > 0 && usable.height > 0;
    // A requested factor takes precedence over any remembered size.
    if (requestedScale > 0) {
        int scale = requestedScale;
        if (knowDesktop)
            scale = std::min(scale, std::max(1, WholeScaleThatFits(usable, picture)));
        if (reduced)
            *reduced = scale != requestedScale;
        return Scaled(picture, scale);
    }
    if (remembered && remembered->width > 0 && remembered->height > 0) {
        WindowSize size = *remembered;
        if (knowDesktop) {
            // The size is capped at the usable area, but never below the picture. The next lines
            // then raise it to the picture's size, so the result is never smaller than the
            // picture.
            size.width = std::min(size.width, std::max(usable.width, picture.width));
            size.height = std::min(size.height, std::max(usable.height, picture.height));
        }
        size.width = std::max(size.width, picture.width);
        size.height = std::max(size.height, picture.height);
        return size;
    }
    // With no remembered size and no desktop size, the window opens at factor 1.
    if (!knowDesktop)
        return picture;
    // For a 640 x 480 picture on a 1920 x 1080 desktop, the room left is 1888 x 1000, giving
    // min(2, 2) = 2.
    WindowSize roomy{usable.width - kComfortWidth, usable.height - kComfortHeight};
    return Scaled(picture, std::max(1, WholeScaleThatFits(roomy, picture)));
}

bool ReadShowFrameRateSetting() {
    const SettingsStore::Value* value = SettingsStore::Shared().Find("ShowFrameRate");
    if (!value)
        return false;
    if (value->kind == SettingsStore::Value::NUMBER)
        return value->number != 0;
    // Only these three spellings count as true; "True", "yes" or any other text is false.
    return value->text == "1" || value->text == "true" || value->text == "YES";
}

std::optional<WindowSize> ReadRememberedWindowSize() {
    std::optional<int> width = StoredPositiveNumber(kWidthKey);
    std::optional<int> height = StoredPositiveNumber(kHeightKey);
    // Both keys must hold positive numbers; one alone is ignored.
    if (!width || !height)
        return std::nullopt;
    return WindowSize{*width, *height};
}

void RememberWindowSize(WindowSize size) {
    if (size.width <= 0 || size.height <= 0)
        return;
    std::optional<WindowSize> kept = ReadRememberedWindowSize();
    // An unchanged size is not written again, so remembering the same size repeatedly leaves the
    // store untouched.
    if (kept && *kept == size)
        return;
    SettingsStore::Shared().SetNumber(kWidthKey, size.width);
    SettingsStore::Shared().SetNumber(kHeightKey, size.height);
}

void SetRequestedWindowScale(int scale) {
    requestedScale = std::max(0, scale);
}

int RequestedWindowScale() {
    return requestedScale;
}

void SetAcceleratedPresent(bool accelerated) {
    acceleratedPresent = accelerated;
}

bool AcceleratedPresent() {
    return acceleratedPresent;
}

}  // namespace Vela
