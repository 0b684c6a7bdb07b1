// The stick's eight sectors and the pad's menu keys.
#include "framework/app/PadMapping.h"

#include <cmath>
#include <cstdlib>

#include "framework/port/InputEvent.h"
#include "framework/widgets/KeyCode.h"

namespace Vela {

// The squared lengths are compared, so the dead zone is a circle. For example, (6000, 7000) has
// length about 9220, which is under 10000, so there is no direction.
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
    // Adding 22.5 centres each sector on a multiple of 45. For example, 30° gives floor(52.5/45) =
    // 1, north-east; 350° gives floor(372.5/45) = 8, which wraps to 0, east.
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

NavigationAction MenuStick::Moved(int x, int y) {
    const bool pushed = direction != NavigationAction::None;
    const StickDirection now =
        StickToDirection(x, y, pushed ? STICK_DEAD_ZONE / 2 : STICK_DEAD_ZONE);
    NavigationAction step = NavigationAction::None;
    // A diagonal is resolved by the raw axes, and an exact diagonal with |x| == |y| steps
    // vertically.
    if (now.dy == 0 || (now.dx != 0 && std::abs(x) > std::abs(y)))
        step = now.dx < 0 ? NavigationAction::Left : NavigationAction::Right;
    else
        step = now.dy < 0 ? NavigationAction::Up : NavigationAction::Down;
    // Back in the dead zone the direction becomes None, so the next push steps again at once.
    if (now == StickDirection{})
        step = NavigationAction::None;
    // Staying in the same direction keeps the hold timer and the spent flag.
    if (step == direction)
        return NavigationAction::None;
    direction = step;
    heldMs = 0;
    spent = false;
    return step;
}

NavigationAction MenuStick::Held(int ms) {
    if (direction == NavigationAction::None || spent)
        return NavigationAction::None;
    heldMs += ms;
    if (heldMs < kRepeatDelayMs)
        return NavigationAction::None;
    // Setting heldMs to 400 - 150 = 250 means the next repeat comes after 150 more ms.
    heldMs = kRepeatDelayMs - kRepeatEveryMs;
    return direction;
}

}  // namespace Vela
