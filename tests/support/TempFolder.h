// TempFolder: a fresh folder under /tmp that is removed, with everything in it, when the
// object goes. Held in a function-local static it serves a whole test process and is gone
// when the process ends normally, so that test runs leave nothing behind.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace Vela {

class TempFolder {
public:
    // A new folder named prefix followed by six random characters; an empty path when the
    // folder cannot be made.
    explicit TempFolder(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / prefix).string() + "XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr)
            path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

// A TempFolder for tests that join file names to its path: `path` is the folder's path
// ending in "/", empty when no folder could be made.
struct ScratchDir {
    explicit ScratchDir(const std::string& prefix = "saltreach-test-") : folder(prefix) {}
    TempFolder folder;
    const std::string path = folder.Path().empty() ? std::string() : folder.Path().string() + "/";
};

}  // namespace Vela
