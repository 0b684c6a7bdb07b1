// The start-up splash: the maker's logo for 3.0 s (3.5 s full screen) or until a key,
// once per process, then the porting partner's logo until the game's first present.
#pragma once

namespace Vela {

class VelaApp;
struct LinuxWindow;

void ShowSplashIfFirstTime(VelaApp* app, LinuxWindow* window);

// Test hooks: how long the maker's logo stays, and whether the first splash is still due.
void LinuxSetSplashDurations(unsigned windowedMs, unsigned fullscreenMs);
void LinuxResetFirstSplash();

}  // namespace Vela
