// The entry of the SDL layer's tests: the SDL platform, then GoogleTest.
#include <gmock/gmock.h>

#include "platform/LinuxPlatform.h"

int main(int argc, char** argv) {
    Vela::InstallLinuxPlatform();
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
