// String and path helpers: the worked examples and junk input.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "base/StringUtil.h"

namespace Vela {
namespace {

// The neighbours bracket each range: '/' and ':' around '0' to '9', '@' and 'G' around 'A' to 'F',
// '`' and 'g' around 'a' to 'f'. The int cast prints bytes above 0x7F as numbers, negative where
// char is signed.
TEST(HexDigitValue, DigitsOfEitherCaseAndMinusOneForAnythingElse) {
    const std::pair<char, int> cases[] = {
        {'0', 0},
        {'9', 9},
        {'A', 10},
        {'F', 15},
        {'a', 10},
        {'f', 15},
        // The neighbours of each digit range, letters past F, and bytes outside ASCII.
        {'/', -1},
        {':', -1},
        {'@', -1},
        {'G', -1},
        {'`', -1},
        {'g', -1},
        {'x', -1},
        {' ', -1},
        {'\0', -1},
        {'\x80', -1},
        {'\xff', -1},
    };
    for (const auto& [c, value] : cases)
        EXPECT_EQ(HexDigitValue(c), value) << "character " << static_cast<int>(c);
}

struct IntCase {
    const char* text;
    bool ok;
    int value;
};

TEST(StringToInt, DecimalHexAndJunk) {
    // A bare "0x" or "-" reads as 0 and succeeds, while a sign before a hex prefix fails. The last
    // row writes INT_MIN as the cast of 0x80000000.
    const IntCase cases[] = {
        {"0", true, 0},
        {"42", true, 42},
        {"-17", true, -17},
        {"0xff", true, 255},
        {"0x1F", true, 31},
        {"0XfF", true, 255},
        {"0x", true, 0},
        {"-", true, 0},
        {"-0x10", false, 0},
        {"", false, 0},
        {"12a", false, 0},
        {"1x2", false, 0},
        {"0x0x", false, 0},
        {"0x1g", false, 0},
        {"0x:", false, 0},
        {" 1", false, 0},
        {"1.5", false, 0},
        {"abc", false, 0},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, static_cast<int>(0x80000000u)},
    };
    for (const auto& c : cases) {
        // Starts at 12345 so each row shows what a failed call writes: 0, not the old value.
        int value = 12345;
        EXPECT_EQ(StringToInt(c.text, &value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

// Out-of-range input still succeeds and wraps: twenty hex f's come out as -1.
TEST(StringToInt, HugeNumbersWrapInsteadOfOverflowing) {
    int value = 0;
    EXPECT_TRUE(StringToInt("99999999999999999999999999", &value));
    EXPECT_TRUE(StringToInt("0xffffffffffffffffffff", &value));
    EXPECT_EQ(value, -1);
}

struct DoubleCase {
    const char* text;
    bool ok;
    double value;
};

TEST(StringToDouble, FractionsAndJunk) {
    // Only digits with at most one point are taken, so ".5" and "2." pass. An exponent, a plus
    // sign, a comma or a second point fails and writes 0.0 over the preset 99.
    const DoubleCase cases[] = {
        {"-1.25", true, -1.25}, {"3", true, 3.0},    {"0.5", true, 0.5}, {".5", true, 0.5},
        {"2.", true, 2.0},      {"1e3", false, 0.0}, {"", false, 0.0},   {"1.2.3", false, 0.0},
        {"--1", false, 0.0},    {"1,5", false, 0.0}, {"+1", false, 0.0}, {"12.5x", false, 0.0},
    };
    for (const auto& c : cases) {
        double value = 99.0;
        EXPECT_EQ(StringToDouble(c.text, &value), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
}

TEST(URLEncode, EscapesReservedBytesAndSpaces) {
    // A space becomes '+', and reserved bytes become '%' with two upper-case hex digits; letters,
    // digits, '-', '_' and '.' pass through.
    EXPECT_EQ(URLEncode("a b&c"), "a+b%26c");
    EXPECT_EQ(URLEncode("%+?\t\r\n"), "%25%2B%3F%09%0D%0A");
    EXPECT_EQ(URLEncode("plain-text_1.2"), "plain-text_1.2");
    EXPECT_EQ(URLEncode(""), "");
}

TEST(StringCase, MapsEveryByte) {
    EXPECT_EQ(StringToUpper("abc XYZ 12"), "ABC XYZ 12");
    EXPECT_EQ(StringToLower("abc XYZ 12"), "abc xyz 12");
    // An explicit length keeps the zero byte, which must pass through with the string's length
    // unchanged.
    EXPECT_EQ(StringToUpper(std::string("a\0b", 3)), std::string("A\0B", 3));
}

TEST(GetFileDir, UpToTheLastSeparator) {
    // Everything up to and including the last '/' or '\\', whichever comes later; no separator
    // gives an empty string.
    EXPECT_EQ(GetFileDir("data/fonts/a.txt"), "data/fonts/");
    EXPECT_EQ(GetFileDir("a.txt"), "");
    EXPECT_EQ(GetFileDir("data\\fonts/x\\a.txt"), "data\\fonts/x\\");
    EXPECT_EQ(GetFileDir("/"), "/");
    EXPECT_EQ(GetFileDir(""), "");
}

struct PathCase {
    const char* relPath;
    const char* dir;
    const char* expected;
};

TEST(GetPathFrom, ResolvesLeadingDotComponents) {
    // Each leading ".." drops the last component of dir, e.g. "../../c" from "/a/b/x" drops x and
    // b to give "/a/c". Only leading components are resolved, and absolute and drive paths come
    // back unchanged. A dir that is itself ".." is not climbed.
    const PathCase cases[] = {
        {"../b/c", "a/x", "a/b/c"},
        {"./c", "/d", "/d/c"},
        {"x/../y", "/d", "/d/x/../y"},
        {"../../c", "/a/b/x", "/a/c"},
        {"c", "/d/", "/d/c"},
        {"/etc/x", "/d", "/etc/x"},
        {"c:\\x", "/d", "c:\\x"},
        {"..\\b", "C:\\a\\x", "C:\\a\\b"},
        {"../b", "a\\x", "a\\b"},
        {"../b", "../x", "../b"},
        {"../../b", "..", "../../../b"},
        {"b", "", "b"},
        {"", "/d", "/d/"},
        {"..", "/d", "/d/.."},
        {"../", "/", ""},
        {"../x", "/", "x"},
        {"../x", "c:", "c:../x"},
        {"./", "a", "a/"},
        {"//", "a", "//"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetPathFrom(c.relPath, c.dir), c.expected) << c.relPath << " from " << c.dir;
}

TEST(GetPathFrom, OddInputsNeverCrash) {
    // Every pair of odd inputs is run only to check that it does not crash; the result is ignored.
    const char* inputs[] = {"",   "/",  "\\", "..",         "../..", ":",
                            "a:", "::", ".",  "./..//\\..", "\\\\",  "a/../.."};
    for (const char* rel : inputs)
        for (const char* dir : inputs) (void)GetPathFrom(rel, dir);
    std::string longPath;
    for (int i = 0; i < 2000; ++i) longPath += "../";
    // Three ".." use up "/a/b/"; the walk stops and the rest is kept as it is.
    EXPECT_EQ(GetPathFrom(longPath + "x", "/a/b"), longPath.substr(9) + "x");
}

TEST(GetFullPath, ResolvesAgainstTheCurrentDirectory) {
    std::string current = GetCurDir();
    ASSERT_FALSE(current.empty());
    // The result joins the current directory and the name with one '/', added only when the
    // directory is not "/".
    EXPECT_EQ(GetFullPath("name.txt"), (current == "/" ? current : current + "/") + "name.txt");
}

}  // namespace
}  // namespace Vela
