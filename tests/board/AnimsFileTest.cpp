// Reading the animation file: frames, continuation, garbage and bad lines.
#include <gtest/gtest.h>

#include <sstream>

#include "game/board/AnimsFile.h"

using namespace Vela;

namespace {

// Parse fills anims and sends warnings and errors to the warnings stream. The image callback
// records every name it is asked for in asked, and it returns null only for "missing"; every other
// name gets the same image pointer.
struct AnimsFileTest : ::testing::Test {
    std::map<std::string, Anim> anims;
    std::ostringstream warnings;
    Image* image = reinterpret_cast<Image*>(&anims);  // any non-null address
    std::vector<std::string> asked;

    AnimsFile::Result Parse(const std::string& text) {
        return AnimsFile::Parse(
            text, anims,
            [this](const std::string& name) -> Image* {
                asked.push_back(name);
                return name == "missing" ? nullptr : image;
            },
            warnings);
    }
};

}  // namespace

TEST_F(AnimsFileTest, HeaderWithTwoRowsGivesTheRowsInOrder) {
    // A header "name image a b c" is followed by rows "hr count x y w h duration". A row's frames
    // step right by w from x at height y, so the first row gives x 0, 40 and 80. The second row
    // gives two frames at y 40, 30 wide, starting at x 0 and 30. A blank line ends the animation.
    auto r = Parse("EXPLODE explode 0 0 0\nhr 3 0 0 40 40 5\nhr 2 0 40 30 20 7\n\n");
    EXPECT_TRUE(r.ok);
    ASSERT_EQ(anims.count("EXPLODE"), 1u);
    const Anim& a = anims["EXPLODE"];
    ASSERT_EQ(a.frames.size(), 5u);
    EXPECT_EQ(a.frames[0].x, 0);
    EXPECT_EQ(a.frames[1].x, 40);
    EXPECT_EQ(a.frames[2].x, 80);
    EXPECT_EQ(a.frames[2].w, 40);
    EXPECT_EQ(a.frames[2].duration, 5);
    EXPECT_EQ(a.frames[3].y, 40);
    EXPECT_EQ(a.frames[4].x, 30);
    EXPECT_EQ(a.frames[4].h, 20);
    EXPECT_EQ(a.image, image);
    EXPECT_FALSE(a.loop);
    // With loop clear and frames present, the animation counts as blocking.
    EXPECT_TRUE(a.Blocks());
    EXPECT_EQ(warnings.str(), "");
}

TEST_F(AnimsFileTest, LoopIsTheLowestBitAndCrlfIsStripped) {
    // The header's first number becomes alignX, and the lowest bit of its third number sets loop:
    // 3 loops, 2 does not. CRLF line ends read like plain ones and raise no warning.
    Parse("WAKE wake 1 0 3\r\nhr 1 0 0 8 8 2\r\n\r\nSPARK spark 2 2 2\nhr 1 0 0 8 8 2\n");
    EXPECT_TRUE(anims["WAKE"].loop);
    EXPECT_EQ(anims["WAKE"].alignX, 1);
    EXPECT_FALSE(anims["SPARK"].loop);
    EXPECT_EQ(warnings.str(), "");
}

TEST_F(AnimsFileTest, RepeatedNameContinuesTheAnimation) {
    // A second header with an existing name appends its frames to A, and its numbers replace
    // alignX and loop.
    Parse("A img 0 0 0\nhr 1 0 0 4 4 1\n\nA img2 1 1 1\nhr 1 4 0 4 4 1\n");
    EXPECT_EQ(anims["A"].frames.size(), 2u);
    EXPECT_EQ(anims["A"].alignX, 1);
    EXPECT_TRUE(anims["A"].loop);
}

TEST_F(AnimsFileTest, GarbageLinesAreReportedWithTheirFirstWord) {
    // "HR" is refused because the keyword is case-sensitive, and "hr 1 0 0 4" is refused because
    // it has too few numbers. Each refused line is warned with its first word and skipped, and the
    // good row after it is still read.
    Parse("A img 0 0 0\nHR 1 0 0 4 4 1\nhr 1 0 0 4\nhr 1 0 0 4 4 1\n");
    EXPECT_EQ(anims["A"].frames.size(), 1u);
    EXPECT_EQ(warnings.str(),
              "Warning, garbage in anims.txt: 'HR'\nWarning, garbage in anims.txt: 'hr'\n");
}

TEST_F(AnimsFileTest, ShortHeaderAndOverlongLinesAreSkipped) {
    // The long line is 12 + 300 = 312 characters. Both it and the three-word header "A img 0" are
    // skipped with a warning naming their first word, and neither makes an animation. The header C
    // after them reads normally.
    std::string longLine = "B img 0 0 0 " + std::string(300, 'x');
    Parse("A img 0\n" + longLine + "\nC img 0 0 0\nhr 1 0 0 4 4 1");
    EXPECT_EQ(anims.count("A"), 0u);
    EXPECT_EQ(anims.count("B"), 0u);
    EXPECT_EQ(anims["C"].frames.size(), 1u);
    EXPECT_EQ(warnings.str(),
              "Warning, garbage in anims.txt: 'A'\nWarning, garbage in anims.txt: 'B'\n");
}

// Repeats `line` n times, each followed by a newline.
std::string Lines(const std::string& line, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += line + "\n";
    return text;
}

// A 71-byte file whose second line asks for 910,000 frames.
const std::string kHugeRowFile =
    "EXPLODE fxexplode 0 0 0\nhr 910000 0 0 64 64 4\n\nSPLASH fxsplash 0 0 0\n\n\n";

// Every count of the format has a limit; a file that reaches it is read, one that passes
// it is refused at that line, keeping what came before.
TEST_F(AnimsFileTest, CountsUpToTheirLimitsAreReadAndBeyondThemRefusedWithTheLine) {
    const std::string header = "A img 0 0 0\n";
    std::string manyAnims;
    for (int i = 0; i <= AnimsFile::kMaxAnims; ++i)
        manyAnims += "N" + std::to_string(i) + " img 0 0 0\nhr 1 0 0 4 4 1\n\n";
    struct Case {
        const char* what;
        std::string text;
        int failedLine;  // 0: read whole
        const char* error;
    };
    const Case cases[] = {
        {"a row at the limit", header + "hr 256 0 0 4 4 1\n", 0, ""},
        {"a row past it", header + "hr 257 0 0 4 4 1\n", 2,
         "anims.txt line 2: a row of 257 frames (at most 256)"},
        {"the 71-byte file", kHugeRowFile, 2,
         "anims.txt line 2: a row of 910000 frames (at most 256)"},
        {"a row whose count overflows", header + "hr 99999999999 0 0 4 4 1\n", 2,
         "anims.txt line 2: a row of 2147483647 frames (at most 256)"},
        {"rows at the limit", header + Lines("hr 1 0 0 4 4 1", 64), 0, ""},
        {"a row too many", header + Lines("hr 1 0 0 4 4 1", 65), 66,
         "anims.txt line 66: a row more than an animation may have (at most 64)"},
        {"frames at the limit", header + Lines("hr 256 0 0 4 4 1", 4), 0, ""},
        {"frames past it", header + Lines("hr 256 0 0 4 4 1", 4) + "hr 1 0 0 4 4 1\n", 6,
         "anims.txt line 6: an animation of 1025 frames (at most 1024)"},
        {"frames past it over continuations",
         header + "hr 256 0 0 4 4 1\n\n" + header + Lines("hr 256 0 0 4 4 1", 3) + "\n" + header +
             "hr 1 0 0 4 4 1\n",
         10, "anims.txt line 10: an animation of 1025 frames (at most 1024)"},
        {"continuations at the limit", Lines("A img 0 0 0\n", 16), 0, ""},
        {"a continuation too many", Lines("A img 0 0 0\n", 17), 33,
         "anims.txt line 33: animation A continued too often (at most 16)"},
        {"an animation too many", manyAnims, 3 * 256 + 1,
         "anims.txt line 769: an animation more than a file may have (at most 256)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        anims.clear();
        warnings.str("");
        AnimsFile::Result result = Parse(c.text);
        // ok is true exactly when no line was refused. A refusal is also written to warnings with
        // an "Error, " prefix, and failedImage stays empty because no image was missing.
        EXPECT_EQ(result.ok, c.failedLine == 0);
        EXPECT_EQ(result.failedLine, c.failedLine);
        EXPECT_EQ(result.error, c.error);
        if (c.failedLine != 0) {
            EXPECT_EQ(warnings.str(), "Error, " + std::string(c.error) + "\n");
            EXPECT_TRUE(result.failedImage.empty());
        }
        // Even when a line is refused, no animation ever holds more than kMaxFramesPerAnim frames,
        // so the refused line adds no frames.
        for (const auto& [name, anim] : anims)
            EXPECT_LE(anim.frames.size(), size_t(AnimsFile::kMaxFramesPerAnim)) << name;
    }
    anims.clear();
    EXPECT_EQ(Parse("B img 0 0 0\nhr 2 0 0 4 4 1\nhr 999 0 0 4 4 1\n").failedLine, 3);
    EXPECT_EQ(anims["B"].frames.size(), 2u) << "what came before the refused line stays";
}

TEST_F(AnimsFileTest, RowsPastTheCoordinateRangeOrNegativeAreSkipped) {
    // Three frames at x 2147483647 with width 2147483647 would reach past the int range, so the
    // row is skipped with the one warning shown. The count -5 is dropped without a warning, and
    // the result stays ok.
    AnimsFile::Result result =
        Parse("A img 0 0 0\nhr 3 2147483647 0 2147483647 4 1\nhr -5 0 0 4 4 1\nhr 1 0 0 4 4 1\n");
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(anims["A"].frames.size(), 1u);
    EXPECT_EQ(warnings.str(), "Warning, anims.txt: 'hr' row reaches past the largest coordinate\n");
}

TEST_F(AnimsFileTest, MissingImageStopsReadingAndKeepsWhatCameBefore) {
    // When the loader returns null, reading stops and failedImage names the image. A, read before
    // it, stays, while B and everything after it are not added.
    auto r =
        Parse("A img 0 0 0\nhr 1 0 0 4 4 1\n\nB missing 0 0 0\nhr 1 0 0 4 4 1\n\nC img 0 0 0\n");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failedImage, "missing");
    EXPECT_EQ(anims.count("A"), 1u);
    EXPECT_EQ(anims.count("B"), 0u);
    EXPECT_EQ(anims.count("C"), 0u);
}
