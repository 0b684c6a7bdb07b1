// The test application and its fixture.
#include "TestApp.h"

#include <stdlib.h>

#include <filesystem>
#include <thread>

#include "framework/app/SettingsStore.h"
#include "platform/null/NullPlatform.h"

namespace Vela {

namespace {
// The id of the thread that runs static initialisation, taken as the main thread's.
std::thread::id gMainThread = std::this_thread::get_id();
}

void TestApp::LoadingThreadProc() {
    if (loadingWork)
        loadingWork(*this);
}

void TestApp::LoadingThreadCompleted() {
    ++loadingCompletedCount;
    // True when the hook ran on any thread other than that one.
    completedOnLoadingThread = std::this_thread::get_id() != gMainThread;
}

void TestApp::WriteToRegistry() {
    ++writeToRegistryCount;
    VelaApp::WriteToRegistry();
}

void AppTest::SetUp() {
    NullPlatform::Reset();
    settingsDir = settingsFolder.Path().string();
    // Stops the test before the shared store is pointed at a path with no folder.
    ASSERT_FALSE(settingsDir.empty());
    SettingsStore::Shared().SetPath(settingsDir + "/settings");
}

void AppTest::TearDown() {
    // Moves the shared store off the settings file onto another name in the same folder.
    SettingsStore::Shared().SetPath(settingsDir + "/unused");
}

}  // namespace Vela
