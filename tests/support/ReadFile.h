// The whole of a file as bytes, for tests that compare or inspect what was written.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace Vela {

// Empty when the file cannot be read.
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

}  // namespace Vela
