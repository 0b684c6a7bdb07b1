// The entry of the game's end-to-end tests: the SDL platform (run on SDL's dummy video and
// audio drivers), then GoogleTest.
#include <gmock/gmock.h>

#include "platform/LinuxPlatform.h"

int main(int argc, char** argv) {
    Vela::InstallLinuxPlatform();
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
