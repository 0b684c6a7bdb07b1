// File helpers of the net tests.
#include "net/NetTestSupport.h"

#include <fstream>

namespace Vela::NetTest {

// Any missing parent folders are created first, so a path into a new folder works; the stream
// replaces an existing file and writes the bytes in binary mode.
void WriteFile(const std::string& path, const std::string& data) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << data;
}

bool FileExists(const std::string& path) {
    std::error_code ignored;
    // symlink_status counts a dangling symlink as existing, and any error leaves false.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

}  // namespace Vela::NetTest
