// Reading the animation file: frames, continuation, garbage and bad lines.
#include <gtest/gtest.h>

#include <sstream>

#include "game/board/AnimsFile.h"

using namespace Vela;

namespace {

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
    EXPECT_TRUE(a.Blocks());
    EXPECT_EQ(warnings.str(), "");
}

TEST_F(AnimsFileTest, LoopIsTheLowestBitAndCrlfIsStripped) {
    Parse("WAKE wake 1 0 3\r\nhr 1 0 0 8 8 2\r\n\r\nSPARK spark 2 2 2\nhr 1 0 0 8 8 2\n");
    EXPECT_TRUE(anims["WAKE"].loop);
    EXPECT_EQ(anims["WAKE"].alignX, 1);
    EXPECT_FALSE(anims["SPARK"].loop);
    EXPECT_EQ(warnings.str(), "");
}

TEST_F(AnimsFileTest, RepeatedNameContinuesTheAnimation) {
    Parse("A img 0 0 0\nhr 1 0 0 4 4 1\n\nA img2 1 1 1\nhr 1 4 0 4 4 1\n");
    EXPECT_EQ(anims["A"].frames.size(), 2u);
    EXPECT_EQ(anims["A"].alignX, 1);
    EXPECT_TRUE(anims["A"].loop);
}

TEST_F(AnimsFileTest, GarbageLinesAreReportedWithTheirFirstWord) {
    Parse("A img 0 0 0\nHR 1 0 0 4 4 1\nhr 1 0 0 4\nhr 1 0 0 4 4 1\n");
    EXPECT_EQ(anims["A"].frames.size(), 1u);
    EXPECT_EQ(warnings.str(),
              "Warning, garbage in anims.txt: 'HR'\nWarning, garbage in anims.txt: 'hr'\n");
}

TEST_F(AnimsFileTest, ShortHeaderAndOverlongLinesAreSkipped) {
    std::string longLine = "B img 0 0 0 " + std::string(300, 'x');
    Parse("A img 0\n" + longLine + "\nC img 0 0 0\nhr 1 0 0 4 4 1");
    EXPECT_EQ(anims.count("A"), 0u);
    EXPECT_EQ(anims.count("B"), 0u);
    EXPECT_EQ(anims["C"].frames.size(), 1u);
    EXPECT_EQ(warnings.str(),
              "Warning, garbage in anims.txt: 'A'\nWarning, garbage in anims.txt: 'B'\n");
}

TEST_F(AnimsFileTest, HugeOrOverflowingRowsAreRefusedWithTheirReason) {
    Parse(
        "A img 0 0 0\nhr 99999999 0 0 4 4 1\nhr 3 2147483647 0 2147483647 4 1\nhr -5 0 0 4 4 1\n");
    EXPECT_TRUE(anims["A"].frames.empty());
    EXPECT_EQ(warnings.str(),
              "Warning, anims.txt: 'hr' row of 99999999 frames is too large (at most 4194304 "
              "frames in the file)\n"
              "Warning, anims.txt: 'hr' row reaches past the largest coordinate\n");
}

TEST_F(AnimsFileTest, LongWellFormedRowsKeepEveryFrame) {
    struct Case {
        const char* row;
        size_t frames;
    };
    for (Case c : {Case{"hr 1024 0 0 1 1 1", 1024}, Case{"hr 1025 0 0 1 1 1", 1025},
                   Case{"hr 1500 0 0 1 1 1", 1500}, Case{"hr 100000 0 0 2 2 1", 100000}}) {
        anims.clear();
        warnings.str("");
        Parse(std::string("A img 0 0 0\n") + c.row + "\n");
        EXPECT_EQ(anims["A"].frames.size(), c.frames) << c.row;
        EXPECT_EQ(warnings.str(), "") << c.row;
    }
    EXPECT_EQ(anims["A"].frames.back().x, 2 * 99999);
}

TEST_F(AnimsFileTest, MissingImageStopsReadingAndKeepsWhatCameBefore) {
    auto r =
        Parse("A img 0 0 0\nhr 1 0 0 4 4 1\n\nB missing 0 0 0\nhr 1 0 0 4 4 1\n\nC img 0 0 0\n");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failedImage, "missing");
    EXPECT_EQ(anims.count("A"), 1u);
    EXPECT_EQ(anims.count("B"), 0u);
    EXPECT_EQ(anims.count("C"), 0u);
}
