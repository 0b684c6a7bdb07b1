// Reference frames of the drawing tests: whole screens compared pixel by pixel with the
// pictures stored under tests/board/reference/.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "GameArt.h"

namespace Vela {

// True when the screen equals tests/board/reference/<name>.png in every pixel. On a
// difference it writes <name>.actual.png and <name>.diff.png (differing pixels red over
// a dimmed copy of the picture) into reference-failures/ of the working directory.
// With SALTREACH_REWRITE_REFERENCES=1 set it stores the screen as the new reference.
::testing::AssertionResult MatchesReference(TestScreen& screen, const std::string& name);

// Writes packed 0xAABBGGRR pixels as an RGB PNG; false when the file cannot be written.
bool WriteTestPNG(const std::string& path, const uint32_t* pixels, int width, int height);

}  // namespace Vela
