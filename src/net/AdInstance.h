// One advertisement of the ad list: its two numbers, its files and its shown-or-not state.
#pragma once

#include <string>
#include <vector>

namespace Vela {

struct AdInstance {
    // The two numbers that open its line; kept and written back, not used otherwise.
    int intA = 0;
    int intB = 0;
    // File names relative to the user library directory.
    std::vector<std::string> files;
    // Every file exists (set by InternetManager::CheckAdResources).
    bool resourcesPresent = false;
    // The ad has not been shown yet.
    bool isNew = false;
};

}  // namespace Vela
