// The stick's eight sectors and the pad's menu keys.
#include "framework/app/PadMapping.h"

#include <cmath>

#include "framework/port/InputEvent.h"
#include "framework/widgets/KeyCode.h"

namespace Vela {

StickDirection StickToDirection(int x, int y, int deadZone) {
    const double fx = x, fy = y;
    if (fx * fx + fy * fy < static_cast<double>(deadZone) * deadZone)
        return {};
    // Counter-clockwise from east, with north up: the pad's y runs down.
    double degrees = std::atan2(-fy, fx) * 180.0 / M_PI;
    if (degrees < 0)
        degrees += 360.0;
    static constexpr StickDirection kSectors[8] = {{1, 0},  {1, -1}, {0, -1}, {-1, -1},
                                                   {-1, 0}, {-1, 1}, {0, 1},  {1, 1}};
    const int sector = static_cast<int>(std::floor((degrees + 22.5) / 45.0)) % 8;
    return kSectors[sector];
}

int PadMenuKey(int padButton) {
    switch (padButton) {
        case PAD_BUTTON_DPAD_UP:
            return KEYCODE_UP;
        case PAD_BUTTON_DPAD_DOWN:
            return KEYCODE_DOWN;
        case PAD_BUTTON_DPAD_LEFT:
            return KEYCODE_LEFT;
        case PAD_BUTTON_DPAD_RIGHT:
            return KEYCODE_RIGHT;
        case PAD_BUTTON_A:
            return KEYCODE_RETURN;
        case PAD_BUTTON_B:
            return KEYCODE_ESCAPE;
        default:
            return 0;
    }
}

}  // namespace Vela
