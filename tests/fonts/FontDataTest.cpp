// Font files: the metric-file loader and the descriptor language (statements,
// quoting, lists, defines, commands and every error text).
#include <gtest/gtest.h>

#include "fonts/FontData.h"
#include "fonts/FontTestSupport.h"
#include "graphics/MemoryImage.h"

namespace Vela {
namespace {

using FontTest::GlyphStripPath;
using FontTest::PopupRecorder;
using FontTest::WriteTemp;

// Each test gets its own scratch folder, a blank 13 x 20 strip and an unloaded FontData; 13 is
// exactly the 6 + 7 pixels that glyphs 'a' and 'b' take in the metric text used below.
class MetricFileTest : public ::testing::Test {
protected:
    MetricFileTest() { strip.Create(13, 20); }
    ScratchDir scratch{"saltreach-font-"};
    std::string dir = scratch.path;
    MemoryImage strip{nullptr};
    FontData data;
};

// The metric text reads as space width, ascent, then character and width pairs. Glyph cells are
// laid left to right across the strip: 'a' takes x 0 to 5 and 'b' starts at x 6 with width 7, both
// spanning the strip's full 20-pixel height.
TEST_F(MetricFileTest, ReadsSpaceAscentAndGlyphStrip) {
    ASSERT_TRUE(data.LoadLegacy(&strip, WriteTemp(dir, "font.txt", "5 12 a 6 b 7")));
    ASSERT_EQ(data.fontLayerList.size(), 1u);
    const FontLayer& layer = *data.fontLayerList[0];
    // A metric-file font has a single layer, filed under the empty name.
    EXPECT_EQ(data.fontLayerMap.at(""), &layer);
    EXPECT_EQ(layer.image, &strip);
    EXPECT_EQ(layer.charData[' '].width, 5);
    // The space gets an advance but no glyph cell in the strip.
    EXPECT_EQ(layer.charData[' '].imageRect, TRect<int>());
    EXPECT_EQ(layer.ascent, 12);
    EXPECT_EQ(layer.height, 20);
    EXPECT_EQ(layer.charData['a'].imageRect, TRect<int>(0, 0, 6, 20));
    EXPECT_EQ(layer.charData['a'].width, 6);
    EXPECT_EQ(layer.charData['b'].imageRect, TRect<int>(6, 0, 7, 20));
    // 'A' and 'B' fall back to the defined lower-case glyphs, while 'C' has no 'c' to fall back on
    // and so maps to itself.
    EXPECT_EQ(data.charMap['A'], 'a');
    EXPECT_EQ(data.charMap['B'], 'b');
    EXPECT_EQ(data.charMap['C'], 'C');
    EXPECT_EQ(data.charMap['a'], 'a');
    EXPECT_TRUE(data.loaded);
    // A FontData that has already loaded refuses a second load, even from the same file.
    EXPECT_FALSE(data.LoadLegacy(&strip, dir + "font.txt"));  // once only
}

// The fallback also runs the other way: a font with only 'Q' serves 'q' from it.
TEST_F(MetricFileTest, UpperCaseOnlyFontMapsLowerCaseUp) {
    ASSERT_TRUE(data.LoadLegacy(&strip, WriteTemp(dir, "font.txt", "4 9\nQ 3\n")));
    EXPECT_EQ(data.charMap['q'], 'Q');
    EXPECT_EQ(data.charMap['Q'], 'Q');
}

// The case fallback covers the whole alphabet, its first and last letters included.
TEST_F(MetricFileTest, CaseFallbackReachesBothEndsOfTheAlphabet) {
    // With A, Z, m and a defined, 'z' falls up to 'Z' and 'M' down to 'm', 'b' has no 'B' and
    // stays itself, and the four punctuation marks sit just outside the letter ranges in ASCII
    // ('@' before A, '[' after Z, '`' before a, '{' after z), so they must stay unmapped.
    ASSERT_TRUE(data.LoadLegacy(&strip, WriteTemp(dir, "font.txt", "4 9\nA 1 Z 1 m 1 a 1\n")));
    struct Case {
        unsigned char from, to;
    };
    for (Case c : {Case{'z', 'Z'}, Case{'A', 'A'}, Case{'a', 'a'}, Case{'M', 'm'}, Case{'Z', 'Z'},
                   Case{'b', 'b'}, Case{'[', '['}, Case{'{', '{'}, Case{'@', '@'}, Case{'`', '`'}})
        EXPECT_EQ(data.charMap[c.from], c.to) << c.from;
}

// A character with no width after it ends the list without failing the load; 'b' keeps the default
// width 0.
TEST_F(MetricFileTest, EarlyEndDefinesFewerCharacters) {
    ASSERT_TRUE(data.LoadLegacy(&strip, WriteTemp(dir, "font.txt", "5 12 a 6 b")));
    EXPECT_EQ(data.fontLayerList[0]->charData['a'].width, 6);
    EXPECT_EQ(data.fontLayerList[0]->charData['b'].width, 0);
}

// The -7 ends the list: neither 'b' nor the later 'c' gets a width, yet the load still succeeds.
TEST_F(MetricFileTest, NegativeOrHugeWidthsEndTheList) {
    ASSERT_TRUE(data.LoadLegacy(&strip, WriteTemp(dir, "font.txt", "5 12 a 6 b -7 c 3")));
    EXPECT_EQ(data.fontLayerList[0]->charData['b'].width, 0);
    EXPECT_EQ(data.fontLayerList[0]->charData['c'].width, 0);
}

// An unreadable metric file returns false and leaves loaded unset.
TEST_F(MetricFileTest, MissingFileLeavesTheFontUnloaded) {
    EXPECT_FALSE(data.LoadLegacy(&strip, dir + "absent.txt"));
    EXPECT_FALSE(data.loaded);
}

// Unquote drops the outer pair of quotes, of either kind, and collapses each doubled inner quote
// to one; unquoted text passes through unchanged.
TEST(FontDataValues, UnquoteKeepsADoubledQuote) {
    EXPECT_EQ(FontData::Unquote("'it''s'"), "it's");
    EXPECT_EQ(FontData::Unquote("\"say \"\"hi\"\"\""), "say \"hi\"");
    EXPECT_EQ(FontData::Unquote("'a'"), "a");
    EXPECT_EQ(FontData::Unquote("plain"), "plain");
    EXPECT_EQ(FontData::Unquote("''"), "'");  // the opening quote counts as removed
}

// Whether a token is immediate depends on its first character: a digit, either quote or a sign
// counts, while a letter, an underscore, a leading '.' or an empty token does not.
TEST(FontDataValues, ImmediateTokensStartWithDigitQuoteOrSign) {
    for (const char* text : {"3", "'a'", "\"b\"", "+1", "-2"})
        EXPECT_TRUE(FontData::IsImmediate(text)) << text;
    for (const char* text : {"Gap", "", "_x", ".5"})
        EXPECT_FALSE(FontData::IsImmediate(text)) << text;
}

// Commas and whitespace both split tokens, parentheses open nested lists, and quoted tokens keep
// their quotes, spaces and semicolons. The backslash-prefixed tail still comes out as a
// two-element list holding z and "q;r".
TEST(FontDataValues, ParseToListSplitsTokensListsAndEscapes) {
    FontData data;
    ListDataElement list;
    ASSERT_TRUE(data.ParseToList("Cmd a,b ('x y' (1 2)) \\(z \"q;r\"", &list, false, nullptr));
    EXPECT_EQ(FontData::DataElementToString(&list), "(Cmd, a, b, ('x y', (1, 2)), (z, \"q;r\")");
}

// LoadText writes the descriptor to font.txt and loads it through the recording application.
// Header is the prefix that every error pop-up starts with. Layer uses map at(), so a missing name
// throws rather than returning null; names are stored upper-cased, so tests look layers up as
// "MAIN" or "FACE".
class DescriptorTest : public ::testing::Test {
protected:
    bool LoadText(const std::string& text) {
        path = WriteTemp(dir, "font.txt", text);
        return data.Load(&app, path);
    }
    std::string Header() const { return "Font Descriptor Error in " + path + "\r\n"; }
    FontLayer* Layer(const std::string& name) { return data.fontLayerMap.at(name); }

    ScratchDir scratch{"saltreach-font-"};
    std::string dir = scratch.path;
    std::string path;
    PopupRecorder app;
    FontData data;
};

// A statement runs up to its ';' across line breaks, '#' lines are skipped, and the quoted ';'
// does not end the Define. Layer and define names match regardless of case, so "main", "semi" and
// "SEMI" all find their entries.
TEST_F(DescriptorTest, StatementsSpanLinesAndSkipComments) {
    ASSERT_TRUE(
        LoadText("# a comment\n"
                 "CreateLayer\n"
                 "    Main;\n"
                 "  # another comment\n"
                 "\tDefine Semi ';';\n"
                 "Define Gap 3; LayerSetSpacing main Gap;\n"))
        << (app.popups.empty() ? "" : app.popups[0]);
    EXPECT_TRUE(app.popups.empty());
    EXPECT_EQ(Layer("MAIN")->spacing, 3);
    ASSERT_NE(data.Dereference("semi"), nullptr);
    EXPECT_EQ(FontData::DataElementToString(data.Dereference("SEMI")), "';'");
    EXPECT_TRUE(data.loaded);
    // Once a descriptor has loaded, a second Load on the same data is refused.
    EXPECT_FALSE(data.Load(&app, path));
}

// The first list gives the starting rectangle (x y w h) and the second gives widths; each width
// replaces w and each rectangle starts where the previous one ended: x 10 width 3 gives (10 20 3
// 8), then x 13 width 4 gives (13 20 4 8).
TEST_F(DescriptorTest, HorizontalSpanRectList) {
    ASSERT_TRUE(LoadText("CreateHorzSpanRectList R (10 20 0 8) (3 4);"));
    EXPECT_EQ(FontData::DataElementToString(data.Dereference("r")),
              "((10, 20, 3, 8), (13, 20, 4, 8))");
}

// A stored define loses its quotes, and naming a define copies its value, whether at top level (B)
// or inside a list (C). A bare unknown word at top level is kept as a word, whereas inside a list
// it is an error, as the ErrorTexts case "Define X (Unknown)" shows.
TEST_F(DescriptorTest, DefinesCopyListsAndOtherDefines) {
    ASSERT_TRUE(LoadText("Define A ('x' 2); Define B A; Define C (A 'it''s'); Define D Word;"));
    EXPECT_EQ(FontData::DataElementToString(data.Dereference("b")), "(x, 2)");
    EXPECT_EQ(FontData::DataElementToString(data.Dereference("c")), "((x, 2), it's)");
    EXPECT_EQ(FontData::DataElementToString(data.Dereference("d")), "Word");
}

// Every layer command is run once against layer Face, then the layer is copied with
// CreateLayerFrom. The rectangles (0 0 8 10) and (8 0 8 10) cover the first two 8 x 10 cells of
// the glyph strip, and the spacing is written in hex to show that 0x numbers parse.
TEST_F(DescriptorTest, EveryCommandFillsItsLayerFields) {
    std::string strip = GlyphStripPath();
    ASSERT_TRUE(
        LoadText("SetDefaultPointSize 14;\n"
                 "SetCharMap ('x' 'y') ('a' 'b');\n"
                 "CreateLayer Face;\n"
                 "LayerSetImage Face '" +
                 strip +
                 "';\n"
                 "Define Chars ('a' 'b');\n"
                 "CreateHorzSpanRectList Rects (0 0 0 10) (8 8);\n"
                 "LayerSetImageMap Face Chars Rects;\n"
                 "LayerSetCharWidths Face Chars (8 9);\n"
                 "LayerSetCharOffsets Face Chars ((1 2) (-3 4));\n"
                 "LayerSetKerningPairs Face ('ab' 'ba') (2 -1);\n"
                 "LayerSetCharOrders Face ('b') (5);\n"
                 "LayerSetBaseOrder Face -1;\n"
                 "LayerSetAscent Face 7;\n"
                 "LayerSetOffset Face (1 -2);\n"
                 "LayerSetSpacing Face 0x2;\n"
                 "LayerSetDrawMode Face 1;\n"
                 "LayerSetColorMult Face (0.5 1 1 1);\n"
                 "LayerSetColorAdd Face (0 0.25 0 0);\n"
                 "LayerPointRange Face 10 20;\n"
                 "LayerSetPointSize Face 12;\n"
                 "LayerRequireTags Face ('shadow');\n"
                 "LayerExcludeTags Face ('Plain' 'bold');\n"
                 "CreateLayerFrom Copy Face;\n"))
        << (app.popups.empty() ? "" : app.popups[0]);
    EXPECT_EQ(data.defaultPointSize, 14);
    // SetCharMap pairs the lists position by position: x maps to a and y maps to b.
    EXPECT_EQ(data.charMap['x'], 'a');
    EXPECT_EQ(data.charMap['y'], 'b');
    FontLayer* face = Layer("FACE");
    ASSERT_NE(face->image, nullptr);
    EXPECT_EQ(face->image->GetWidth(), 32);
    EXPECT_EQ(face->charData['a'].imageRect, TRect<int>(0, 0, 8, 10));
    EXPECT_EQ(face->charData['b'].imageRect, TRect<int>(8, 0, 8, 10));
    // The layer height comes from the mapped rectangles, which are 10 high.
    EXPECT_EQ(face->height, 10);
    EXPECT_EQ(face->charData['b'].width, 9);
    EXPECT_EQ(face->charData['b'].offset, TPoint<int>(-3, 4));
    EXPECT_EQ(face->charData['a'].kerningOffsets['b'], 2);
    // The -1 kerning for the pair "ba" reads back as 255.
    EXPECT_EQ(face->charData['b'].kerningOffsets['a'], 255);
    EXPECT_EQ(face->charData['b'].order, 5);
    EXPECT_EQ(face->baseOrder, -1);
    EXPECT_EQ(face->ascent, 7);
    EXPECT_EQ(face->offset, TPoint<int>(1, -2));
    EXPECT_EQ(face->spacing, 2);
    EXPECT_EQ(face->drawMode, 1);
    // Fractions of 255 are truncated: 0.5 gives 127 (from 127.5) and 0.25 gives 63 (from 63.75).
    EXPECT_EQ(face->colorMult, Color(127, 255, 255, 255));
    EXPECT_EQ(face->colorAdd, Color(0, 63, 0, 0));
    EXPECT_EQ(face->minPointSize, 10);
    EXPECT_EQ(face->maxPointSize, 20);
    EXPECT_EQ(face->pointSize, 12);
    // Tags are stored upper-cased.
    EXPECT_EQ(face->requiredTags, std::vector<std::string>{"SHADOW"});
    EXPECT_EQ(face->excludedTags, (std::vector<std::string>{"PLAIN", "BOLD"}));
    FontLayer* copy = Layer("COPY");
    // The copy takes the tags, the per-character data and the same image pointer as its source.
    EXPECT_EQ(copy->requiredTags, face->requiredTags);
    EXPECT_EQ(copy->charData['b'].offset, TPoint<int>(-3, 4));
    EXPECT_EQ(copy->image, face->image);
    EXPECT_EQ(data.fontLayerList.size(), 2u);
    // Both layers share one loaded image.
    EXPECT_EQ(data.imageMap.size(), 1u);
}

// Images are cached by path in imageMap, so naming the same file for two layers loads it once and
// hands both layers the same pointer.
TEST_F(DescriptorTest, SameImageIsLoadedOnce) {
    std::string strip = GlyphStripPath();
    ASSERT_TRUE(LoadText("CreateLayer A; CreateLayer B; LayerSetImage A '" + strip +
                         "'; LayerSetImage B '" + strip + "';"));
    EXPECT_EQ(data.imageMap.size(), 1u);
    EXPECT_EQ(Layer("A")->image, Layer("B")->image);
}

TEST_F(DescriptorTest, ImagePathIsRelativeToTheDescriptor) {
    // Copies the committed PNG into the scratch folder beside the descriptor.
    std::ifstream source(GlyphStripPath() + ".png", std::ios::binary);
    std::ofstream(dir + "strip.png", std::ios::binary) << source.rdbuf();
    ASSERT_TRUE(LoadText("CreateLayer A; LayerSetImage A 'strip';"));
    // The bare name 'strip' resolves against the descriptor's folder, and the cache key is that
    // joined path, without the extension.
    ASSERT_EQ(data.imageMap.count(dir + "strip"), 1u);
}

// A repeated name (matched regardless of case) raises one pop-up but lets loading go on. The
// second layer joins the list, while the name map keeps pointing at the first.
TEST_F(DescriptorTest, DuplicateLayerNameWarnsButSucceeds) {
    ASSERT_TRUE(LoadText("CreateLayer A; CreateLayer a;"));
    ASSERT_EQ(app.popups.size(), 1u);
    EXPECT_EQ(app.popups[0], Header() + "Layer Already Exists on Line 1:\r\n\r\nCreateLayer a");
    EXPECT_EQ(data.fontLayerList.size(), 2u);
    EXPECT_EQ(data.fontLayerMap.size(), 1u);
    EXPECT_EQ(data.fontLayerMap.at("A"), data.fontLayerList[0].get());
}

// Each descriptor fails at its last statement with these messages.
TEST_F(DescriptorTest, ErrorTexts) {
    // A case gives the descriptor text, the pop-ups expected in order, and the statement and line
    // number that each pop-up should quote.
    struct Case {
        std::string text;
        std::vector<std::string> messages;
        std::string statement;
        int line;
    };
    const Case cases[] = {
        {"CreateLayer Main;\nLayerSetDrawMode Main 2;",
         {"Invalid Paramater Type"},
         "LayerSetDrawMode Main 2",
         2},
        {"CreateLayer Main;\nLayerSetImageMap Main ('a') ((0 0 1 1));",
         {"Layer image not set"},
         "LayerSetImageMap Main ('a') ((0 0 1 1))",
         2},
        {"Define X (a b;", {"Unterminated List"}, "Define X (a b", 1},
        {"Define X 'abc;", {"Unterminated Single Quotes"}, "Define X 'abc;", 1},
        {"Define X \"abc;", {"Unterminated Double Quotes"}, "Define X \"abc;", 1},
        {"Define X a(b);", {"Unexpected List Start"}, "Define X a(b)", 1},
        {"Define X b);", {"Unexpected List End"}, "Define X b)", 1},
        {"(Define) X 1;", {"Missing Command"}, "(Define) X 1", 1},
        {"Frobnicate 1;", {"Unknown Command"}, "Frobnicate 1", 1},
        {"CreateLayer;", {"Invalid Number of Parameters"}, "CreateLayer", 1},
        {"\n\nLayerSetSpacing Nope 3;",
         {"Undefined Layer", "Invalid Paramater Type"},
         "LayerSetSpacing Nope 3",
         3},
        {"Define X (Unknown);", {"Unable to Dereference \"Unknown\""}, "Define X (Unknown)", 1},
        {"Define 3 4;", {"Invalid Paramater Type"}, "Define 3 4", 1},
        {"CreateLayer A; LayerSetCharWidths A ('a' 'b') (1);",
         {"List Size Mismatch"},
         "LayerSetCharWidths A ('a' 'b') (1)",
         1},
        {"CreateLayer A; LayerSetCharWidths A ('ab' 'c') (1 2);",
         {"Invalid Paramater Type"},
         "LayerSetCharWidths A ('ab' 'c') (1 2)",
         1},
        {"CreateLayer A; LayerSetColorMult A (1 1 1);",
         {"Invalid Paramater Type"},
         "LayerSetColorMult A (1 1 1)",
         1},
        {"CreateLayer A; LayerSetImage A 'nowhere';",
         {"Failed to Load Image"},
         "LayerSetImage A 'nowhere'",
         1},
        {"CreateLayer A; LayerSetImage A '" + GlyphStripPath() +
             "';\nLayerSetImageMap A ('a') ((30 0 3 10));",
         {"Image rectangle out of bounds"},
         "LayerSetImageMap A ('a') ((30 0 3 10))",
         2},
        {"Define L (1 2); SetDefaultPointSize L;",
         {"Invalid Paramater Type"},
         "SetDefaultPointSize L",
         1},
        {"Define X " + std::string(300, '(') + ";",
         {"Lists Nested Too Deeply"},
         "Define X " + std::string(300, '('),
         1},
    };
    // A fresh recorder and FontData per case keep pop-ups from piling up and keep one case's
    // loaded flag from affecting the next.
    for (const Case& c : cases) {
        PopupRecorder recorder;
        FontData fresh;
        std::string file = WriteTemp(dir, "case.txt", c.text);
        EXPECT_FALSE(fresh.Load(&recorder, file)) << c.text;
        EXPECT_FALSE(fresh.loaded);
        ASSERT_EQ(recorder.popups.size(), c.messages.size()) << c.text;
        for (size_t i = 0; i < c.messages.size(); ++i) {
            // Each pop-up reads as the header, then the message, " on Line N:", a blank line and
            // the statement.
            std::string expected = "Font Descriptor Error in " + file + "\r\n" + c.messages[i] +
                                   " on Line " + std::to_string(c.line) + ":\r\n\r\n" + c.statement;
            EXPECT_EQ(recorder.popups[i], expected) << c.text;
        }
    }
}

// Statements before the failure keep their effect: A exists, while B after the bad statement is
// never created.
TEST_F(DescriptorTest, FailureStopsAtTheFirstBadStatement) {
    EXPECT_FALSE(LoadText("CreateLayer A; Bogus; CreateLayer B;"));
    EXPECT_EQ(data.fontLayerMap.count("A"), 1u);
    EXPECT_EQ(data.fontLayerMap.count("B"), 0u);
}

// With no application the load still fails, but no pop-up is raised.
TEST_F(DescriptorTest, ErrorsAreSilentWithoutAnApplication) {
    path = WriteTemp(dir, "font.txt", "Bogus;");
    EXPECT_FALSE(data.Load(nullptr, path));
    EXPECT_TRUE(app.popups.empty());
}

// A missing descriptor file fails without any pop-up.
TEST_F(DescriptorTest, MissingFileFails) {
    EXPECT_FALSE(data.Load(&app, dir + "absent.txt"));
    EXPECT_TRUE(app.popups.empty());
}

}  // namespace
}  // namespace Vela
