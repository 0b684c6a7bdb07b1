// Ad lines, the version answer, and which downloaded names may be written.
#include <gtest/gtest.h>

#include <climits>

#include "net/AdListFormat.h"

namespace Vela {
namespace {

// The bars split the line into two numbers, a space-separated list of file names, and a flag.
TEST(AdListFormatTest, AdLineGivesNumbersFilesAndFlag) {
    AdLineFields fields = ParseAdLineFields("12 3 | ads/a.jpg ads/a.txt | 1");
    EXPECT_EQ(fields.intA, 12);
    EXPECT_EQ(fields.intB, 3);
    EXPECT_EQ(fields.files, (std::vector<std::string>{"ads/a.jpg", "ads/a.txt"}));
    EXPECT_TRUE(fields.hasNewFlag);
    EXPECT_TRUE(fields.isNew);
}

TEST(AdListFormatTest, OddAdLinesParseSafely) {
    struct Case {
        const char* line;
        int intA, intB;
        std::vector<std::string> files;
        bool hasNewFlag, isNew;
    } cases[] = {
        {"7 1 | x.jpg | 0", 7, 1, {"x.jpg"}, true, false},
        {"7 1 | x.jpg", 7, 1, {"x.jpg"}, false, false},
        {"7 1 9 9 | x.jpg", 7, 1, {"x.jpg"}, false, false},
        {"7 |  x.jpg  y.jpg |", 7, 0, {"x.jpg", "y.jpg"}, false, false},
        {"7 1 | | 5", 7, 1, {}, true, true},
        {"7 1 | a | 1 | b c", 7, 1, {"a"}, true, true},
        {"12abc -3x | a", 12, -3, {"a"}, false, false},
        {"99999999999 -99999999999 | a", INT_MAX, INT_MIN, {"a"}, false, false},
        {"x y | a|b", 0, 0, {"a|b"}, false, false},
        {"|", 0, 0, {}, false, false},
        {"", 0, 0, {}, false, false},
    };
    // The table pins how odd lines come out. A missing flag leaves both flag fields false, numbers
    // beyond the first two and text after a third bar are ignored, and a missing number is 0.
    // Digits are read up to the first non-digit, values past the int range clamp to INT_MAX or
    // INT_MIN, and a flag of 5 counts as new just like 1.
    for (const Case& c : cases) {
        AdLineFields fields = ParseAdLineFields(c.line);
        EXPECT_EQ(fields.intA, c.intA) << c.line;
        EXPECT_EQ(fields.intB, c.intB) << c.line;
        EXPECT_EQ(fields.files, c.files) << c.line;
        EXPECT_EQ(fields.hasNewFlag, c.hasNewFlag) << c.line;
        EXPECT_EQ(fields.isNew, c.isNew) << c.line;
    }
}

TEST(AdListFormatTest, FormattedLineReadsBackTheSame) {
    AdInstance ad;
    ad.intA = -4;
    ad.intB = 2;
    ad.files = {"ads/a.jpg", "b.txt"};
    ad.isNew = true;
    // The formatted line ends with a newline and writes the flag as 1 or 0; an empty file list
    // leaves an empty field between the bars.
    EXPECT_EQ(FormatAdLine(ad), "-4 2 | ads/a.jpg b.txt | 1\n");
    ad.files.clear();
    ad.isNew = false;
    EXPECT_EQ(FormatAdLine(ad), "-4 2 | | 0\n");
}

TEST(AdListFormatTest, VersionAnswerSkipsEmptyLinesAndStripsLineEnds) {
    // Empty lines are skipped. Of the rest, the first says whether the program is up to date, the
    // second is the update URL, and the others are ad lines; each has its trailing spaces and
    // carriage returns removed.
    VersionAnswer answer = ParseVersionAnswer(
        "\r\n0 \r\nhttp://example.com/update \r\r\n\n1 2 | a.jpg\r\n3 4 | b.jpg");
    EXPECT_FALSE(answer.upToDate);
    EXPECT_EQ(answer.updateURL, "http://example.com/update");
    EXPECT_EQ(answer.adLines, (std::vector<std::string>{"1 2 | a.jpg", "3 4 | b.jpg"}));

    EXPECT_TRUE(ParseVersionAnswer("1\n").upToDate);
    // An empty answer counts as up to date, while an unreadable first line does not.
    EXPECT_TRUE(ParseVersionAnswer("").upToDate);
    EXPECT_FALSE(ParseVersionAnswer("garbage\n").upToDate);
}

TEST(AdListFormatTest, OnlyPlainRelativeNamesMayBeWritten) {
    struct Case {
        const char* name;
        bool plain;
    } cases[] = {
        {"a.jpg", true},        {"ads/a.jpg", true}, {"./ads/a.jpg", true},  {"", false},
        {"/etc/passwd", false}, {"../a.jpg", false}, {"ads/../../a", false}, {"a..jpg", false},
        {"ads/", false},        {"a\nb", false},     {"a\x7f", false},
    };
    // A name is refused if it contains "..", is absolute, ends in a slash, is empty, or holds a
    // control character; a leading "./" is allowed.
    for (const Case& c : cases) EXPECT_EQ(IsPlainRelativeName(c.name), c.plain) << c.name;
}

TEST(AdListFormatTest, LongFileLinesArriveInPieces) {
    std::string longLine(5000, 'a');
    std::string text = "1 2 | x.jpg | 1\r\n" + longLine + "\n\n3 4 | y";
    // fmemopen reads the string as a file, so the line reader is tested without touching the disk.
    FILE* file = fmemopen(text.data(), text.size(), "rb");
    ASSERT_NE(file, nullptr);
    std::vector<std::string> lines;
    ForEachAdListLine(file, [&](const std::string& line) { lines.push_back(line); });
    std::fclose(file);
    // The 5000-character line arrives as 4095 characters and then the remaining 905. The blank
    // line comes through as an empty string, and the last line is delivered although no newline
    // ends it.
    EXPECT_EQ(lines, (std::vector<std::string>{"1 2 | x.jpg | 1", longLine.substr(0, 4095),
                                               longLine.substr(4095), "", "3 4 | y"}));
}

}  // namespace
}  // namespace Vela
