// The entry of every test executable except the SDL layer's: the null platform, then
// GoogleTest.
#include <gmock/gmock.h>

#include "platform/null/NullPlatform.h"

int main(int argc, char** argv) {
    Vela::InstallNullPlatform();
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
