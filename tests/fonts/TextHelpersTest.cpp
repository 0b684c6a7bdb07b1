// Text layout helpers: colour codes, justification, word wrapping, centred lines and
// digit strips, measured with a font of fixed-width characters.
#include <gtest/gtest.h>

#include <climits>

#include "framework/widgets/TextHelpers.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"

namespace Vela {
namespace {

// Every character 6 pixels wide; ascent 8, height 12. Records each draw.
class RecordingFont : public Font {
public:
    // Ascent 8 and height 12 leave 4 pixels below the baseline. The height expectations below are
    // built from these: 8 + 4 for one line, plus 12 for each further line.
    RecordingFont() {
        ascent = 8;
        height = 12;
    }
    // Widths depend only on character count. Every expected width below is 6 times the number of
    // characters actually drawn, so skipped colour codes add nothing.
    int StringWidth(const std::string& text) override { return 6 * int(text.size()); }
    void DrawString(Graphics*, int x, int y, const std::string& text, const Color& color,
                    const TRect<int>&) override {
        // Records the text, position and colour of each call. The Graphics pointer and clip
        // rectangle are ignored, so the tests see output only through this list.
        draws.push_back({text, x, y, color});
    }
    Font* Duplicate() override { return new RecordingFont(*this); }

    struct Draw {
        std::string text;
        int x, y;
        Color color;
        // Defaulted equality lets EXPECT_EQ compare whole vectors of draws, and the printer below
        // makes mismatches readable.
        bool operator==(const Draw&) const = default;
    };
    std::vector<Draw> draws;
};

std::ostream& operator<<(std::ostream& out, const RecordingFont::Draw& d) {
    return out << "'" << d.text << "' at " << d.x << "," << d.y << " colour " << d.color.red << "/"
               << d.color.green << "/" << d.color.blue;
}

class TextHelpersTest : public ::testing::Test {
protected:
    // Blue is the colour in effect before any colour code, so the tests can tell whether a helper
    // leaves the code's colour selected or restores the earlier one.
    TextHelpersTest() {
        g.SetFont(&font);
        g.SetColor(kBlue);
    }
    // Texts keeps empty draws, unlike Visible, so the wrap tests can check blank lines and exact
    // segment order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& d : font.draws) texts.push_back(d.text);
        return texts;
    }
    // Non-empty draws only: the helpers may draw empty segments.
    std::vector<RecordingFont::Draw> Visible() const {
        std::vector<RecordingFont::Draw> out;
        for (const auto& d : font.draws)
            if (!d.text.empty())
                out.push_back(d);
        return out;
    }

    static constexpr Color kBlue{0, 0, 255};
    static constexpr Color kRed{255, 0, 0};
    RecordingFont font;
    // Built with no image; the tests observe drawing only through the recording font.
    Graphics g{nullptr};
};

TEST_F(TextHelpersTest, ColourCodeSwitchesColourForTheRest) {
    // The 8-character code "^FF0000^" takes no width, so only A and B count: width 12, and B
    // starts at 10 + 6 = 16 in red while A keeps the blue set by the fixture.
    EXPECT_EQ(WriteString(&g, "A^FF0000^B", 10, 20, 0, JUSTIFY_LEFT, true), 12);
    EXPECT_EQ(Visible(),
              (std::vector<RecordingFont::Draw>{{"A", 10, 20, kBlue}, {"B", 16, 20, kRed}}));
    EXPECT_EQ(g.GetColor(), kRed);  // the code's colour stays selected
}

TEST_F(TextHelpersTest, ColourCodesReadHexDigitsOfEitherCase) {
    struct Case {
        const char* text;
        Color color;
    };
    const Case cases[] = {
        {"^ff0000^B", kRed},
        {"^FF0000^B", kRed},
        {"^1a2B3c^B", Color(0x1A, 0x2B, 0x3C)},
        {"^GZ00x0^B", Color(0, 0, 0)},  // other characters count 0
    };
    // Draws are cleared per case so Visible holds only this case's single character. A width of 6
    // shows the code itself was consumed.
    for (const Case& c : cases) {
        font.draws.clear();
        EXPECT_EQ(WriteString(&g, c.text, 0, 0, 0, JUSTIFY_LEFT, true), 6) << c.text;
        ASSERT_EQ(Visible().size(), 1u) << c.text;
        EXPECT_EQ(Visible()[0].color, c.color) << c.text;
    }
}

TEST_F(TextHelpersTest, CaretsNearTheEndAreLiteral) {
    struct Case {
        const char* text;
        const char* drawn;
    };
    // A doubled caret collapses to one when enough text follows, as in the first case. Too close
    // to the end, as in the other two, carets and codes are drawn as written and counted in the
    // width.
    const Case cases[] = {
        {"a^^bcdefghij", "a^bcdefghij"},
        {"a^^b", "a^^b"},
        {"x^FF0000^", "x^FF0000^"},
    };
    for (const Case& c : cases) {
        font.draws.clear();
        int width = WriteString(&g, c.text, 0, 0, 0, JUSTIFY_LEFT, true);
        EXPECT_EQ(Texts(), std::vector<std::string>{c.drawn}) << c.text;
        EXPECT_EQ(width, 6 * int(std::string(c.drawn).size())) << c.text;
    }
}

TEST_F(TextHelpersTest, JustificationShiftsTheLine) {
    struct Case {
        int justification;
        int x;
    };
    // "abc" is 18 wide in a 45-wide line starting at x 5. Centre adds (45 - 18) / 2 = 13 with
    // truncation, right adds 27, and the unknown value 7 behaves like left.
    for (Case c : {Case{JUSTIFY_LEFT, 5}, Case{JUSTIFY_CENTER, 5 + 13}, Case{JUSTIFY_RIGHT, 5 + 27},
                   Case{7, 5}}) {
        font.draws.clear();
        WriteString(&g, "abc", 5, 9, 45, c.justification, true);
        ASSERT_EQ(Visible().size(), 1u);
        EXPECT_EQ(Visible()[0].x, c.x) << c.justification;
    }
}

TEST_F(TextHelpersTest, MeasuringDrawsNothing) {
    // Four visible characters give 24, while the false flag draws nothing and leaves the blue
    // colour selected although a code was read.
    EXPECT_EQ(WriteString(&g, "ab^FF0000^cd", 0, 0, 100, JUSTIFY_CENTER, false), 24);
    EXPECT_TRUE(font.draws.empty());
    EXPECT_EQ(g.GetColor(), kBlue);
}

TEST_F(TextHelpersTest, CentredLinesWithAndWithoutShadow) {
    // The first argument is the width centred over, so a 30-wide text in 100 starts at (100 - 30)
    // / 2 = 35. With no colours given, the current blue is used.
    WriteCenteredLine(&g, 100, 30, "abcde");  // 30 wide
    WriteCenteredLine(&g, 101, 40, "abc", kRed, Color::Black);
    // With a shadow colour, the shadow is drawn first, 1 right and 2 down at 42,42, then the text
    // at (101 - 18) / 2 = 41. The text colour stays selected.
    EXPECT_EQ(font.draws,
              (std::vector<RecordingFont::Draw>{
                  {"abcde", 35, 30, kBlue}, {"abc", 42, 42, Color::Black}, {"abc", 41, 40, kRed}}));
    EXPECT_EQ(g.GetColor(), kRed);
}

TEST_F(TextHelpersTest, WordWrapBreaksBetweenWords) {
    // 60 pixels hold 10 characters.
    int used = WriteWordWrapped(&g, TRect<int>(3, 100, 60, 0), "the quick brown fox jumps", -1,
                                JUSTIFY_LEFT);
    // "the quick" is 9 characters (54 pixels). Adding " brown" would need 90, so the line breaks
    // at the space, which is not drawn.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"the quick", "brown fox", "jumps"}));
    // The first baseline is the rectangle's top plus the ascent, 100 + 8. Each further line is one
    // height, 12, lower.
    EXPECT_EQ(font.draws[0].y, 108);
    EXPECT_EQ(font.draws[1].y, 120);
    EXPECT_EQ(font.draws[2].y, 132);
    EXPECT_EQ(font.draws[0].x, 3);
    // Three lines use ascent plus descent for the first, plus 12 for each of the other two: 36.
    EXPECT_EQ(used, 8 + 4 + 2 * 12);
}

TEST_F(TextHelpersTest, TwoLinesMeasureAscentDescentAndOneLineHeight) {
    // The line feed forces a second line even though both words would fit in 60 pixels, giving 8 +
    // 4 + 12 = 24.
    EXPECT_EQ(WriteWordWrapped(&g, TRect<int>(0, 0, 60, 0), "first\nsecond", -1, JUSTIFY_LEFT),
              8 + 4 + 12);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"first", "second"}));
    font.draws.clear();
    EXPECT_EQ(WriteWordWrapped(&g, TRect<int>(0, 0, 60, 0), "one", 20, JUSTIFY_LEFT), 8 + 4);
}

TEST_F(TextHelpersTest, WideWordIsBrokenAtTheWidestPrefixThatFits) {
    WriteWordWrapped(&g, TRect<int>(0, 0, 30, 0), "ab abcdefghijkl cd", -1, JUSTIFY_LEFT);
    // Width 30 holds 5 characters. The 12-letter word gets lines of its own cut into 5-character
    // pieces, and its 2-letter remainder shares a line with the next word.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"ab", "abcde", "fghij", "kl cd"}));
}

// Spaces in front of a line feed are dropped rather than starting a phantom line.
TEST_F(TextHelpersTest, LineFeedsBreakLinesAndBlankLinesStay) {
    WriteWordWrapped(&g, TRect<int>(0, 0, 100, 0), "a\n\nb \nc", -1, JUSTIFY_LEFT);
    // The empty string is the line between the two feeds. The space after b does not add a line.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"a", "", "b", "c"}));
}

TEST_F(TextHelpersTest, WordWrapKeepsColourCodesAndRestoresTheColour) {
    WriteWordWrapped(&g, TRect<int>(0, 0, 100, 0), "x ^FF0000^red", -1, JUSTIFY_CENTER);
    EXPECT_EQ(g.GetColor(), kBlue);
    ASSERT_EQ(Visible().size(), 2u);
    EXPECT_EQ(Visible()[1].color, kRed);
    // Centring measures the visible "x red" as 30 pixels, ignoring the code, so the first segment
    // starts at 35. The colour is restored to blue afterwards, unlike WriteString.
    EXPECT_EQ(Visible()[0].x, (100 - 30) / 2);
}

TEST_F(TextHelpersTest, WrappedHeightMeasuresWithTheSameRules) {
    EXPECT_EQ(GetWordWrappedHeight(&g, 60, "the quick brown fox jumps", -1), 8 + 4 + 2 * 12);
    // Empty text has no lines, so the result is one line height less than a single line's 8 + 4,
    // which is zero.
    EXPECT_EQ(GetWordWrappedHeight(&g, 60, "", -1), 8 + 4 - 12);
    EXPECT_EQ(GetWordWrappedHeight(&g, 60, "one two", 30), 8 + 4);
    EXPECT_EQ(g.GetColor(), kBlue);
}

TEST(TextHelpers, NumberOfDigits) {
    struct Case {
        int number;
        int digits;
    };
    // The sign of a negative number is not counted, and INT_MAX has 10 digits.
    for (Case c : {Case{0, 1}, Case{9, 1}, Case{10, 2}, Case{99, 2}, Case{100, 3}, Case{-5, 1},
                   Case{INT_MAX, 10}})
        EXPECT_EQ(GetNumDigits(c.number), c.digits) << c.number;
}

TEST(TextHelpers, NumberFromStripShowsOneCellPerDigit) {
    MemoryImage strip(nullptr);
    // Each pixel's low byte encodes its 5-wide cell index d as 10 + 20d, with the top byte opaque.
    strip.Create(50, 4);  // cells 5 wide; cell d has red = d * 20 + 10
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 50; ++x)
            strip.GetBits()[y * 50 + x] = 0xFF000000u | uint32_t((x / 5) * 20 + 10);
    strip.BitsChanged();
    MemoryImage canvas(nullptr);
    canvas.Create(40, 10);
    Graphics g(&canvas);
    // Row 3 lies inside the drawn digits. An untouched pixel stays 0 and maps to -1; otherwise the
    // encoding is inverted to a digit.
    auto digitAt = [&](int x) {
        uint32_t p = canvas.GetBits()[3 * 40 + x];
        return p == 0 ? -1
                      : int(((p & 0xFF) + 1 - 10) / 20);  // the blend rounds 10 + 20d down by one
    };
    // Digits step 6 columns, a 5-wide cell plus one spacing column: 1 at 2..6, 2 at 8..12, 0 at
    // 14..18 and 5 at 20..24. Columns 7 and 25 stay empty.
    WriteNumberFromStrip(&g, 1205, 2, 1, &strip, 1);
    EXPECT_EQ(digitAt(2), 1);
    EXPECT_EQ(digitAt(6), 1);
    EXPECT_EQ(digitAt(7), -1);  // the spacing column
    EXPECT_EQ(digitAt(8), 2);
    EXPECT_EQ(digitAt(14), 0);
    EXPECT_EQ(digitAt(20), 5);
    EXPECT_EQ(digitAt(25), -1);
    EXPECT_EQ(canvas.GetBits()[0], 0u);  // nothing above the strip's row

    MemoryImage zero(nullptr);
    zero.Create(40, 10);
    Graphics gz(&zero);
    // Zero is still drawn as one digit. Its cell covers columns 0..4, so pixel 5 of the top row
    // stays untouched.
    WriteNumberFromStrip(&gz, 0, 0, 0, &strip, 1);
    EXPECT_NE(zero.GetBits()[0], 0u);
    EXPECT_EQ(zero.GetBits()[5], 0u);
}

}  // namespace
}  // namespace Vela
