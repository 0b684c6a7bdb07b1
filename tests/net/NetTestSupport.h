// Helpers of the net tests: bounded waits for transfers and downloads, and a temporary
// folder that is removed afterwards.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "net/HTTPTransfer.h"
#include "support/ReadFile.h"
#include "support/TempFolder.h"

namespace Vela::NetTest {

// Polls `done` every millisecond until it holds or `limit` has passed; returns its last
// answer.
inline bool WaitUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The transfer's result once it has left IN_PROGRESS, or IN_PROGRESS after `limit`.
inline int WaitForResult(const HTTPTransfer& transfer,
                         std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    WaitUntil([&] { return transfer.GetResultCode() != HTTP_RESULT_IN_PROGRESS; }, limit);
    return transfer.GetResultCode();
}

void WriteFile(const std::string& path, const std::string& data);
bool FileExists(const std::string& path);

}  // namespace Vela::NetTest
