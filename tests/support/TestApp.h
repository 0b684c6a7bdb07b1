// Helpers for tests of the application object: a VelaApp that counts its hooks, and a
// fixture that resets the fake platform and keeps the settings in a private file.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>

#include "framework/app/VelaApp.h"
#include "support/TempFolder.h"

namespace Vela {

class TestApp : public VelaApp {
public:
    void LoadingThreadProc() override;
    void LoadingThreadCompleted() override;
    void WriteToRegistry() override;
    void ModalOpen() override { ++modalOpenCount; }
    void ModalClose() override { ++modalCloseCount; }

    std::function<void(TestApp&)> loadingWork;
    std::atomic<bool> completedOnLoadingThread{false};
    int loadingCompletedCount = 0;
    int writeToRegistryCount = 0;
    int modalOpenCount = 0;
    int modalCloseCount = 0;
};

class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TempFolder settingsFolder{"saltreach-app-"};
    std::string settingsDir;  // settingsFolder's path
};

}  // namespace Vela
