// Settings the platform layer reads itself when it makes a window.
#pragma once

namespace Vela {

// The boolean "ShowFrameRate" of the settings store (false when absent).
bool ReadShowFrameRateSetting();

}  // namespace Vela
