// The SDL platform as the program installs it, seen without SDL.
#pragma once

namespace Vela {

// Makes the SDL layer answer the platform calls and installs its audio device. The
// program calls it first thing in main; tests of the SDL layer call it in theirs.
void InstallLinuxPlatform();

}  // namespace Vela
