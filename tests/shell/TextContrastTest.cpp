// Readability of the high-score screen, the high-score dialog and every dialog's title,
// measured on the real rendered screen: each text's colour against the bed it stands on
// must reach a contrast ratio of 4.5:1 (relative luminance as for web text).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fonts/ImageFont.h"
#include "framework/widgets/Dialog.h"
#include "game/board/Board.h"
#include "game/shell/HighScoreWidget.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "shell/ShellTestSupport.h"

namespace Vela {
namespace {

constexpr double kReadable = 4.5;

double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Relative luminance of a packed 0xAABBGGRR pixel.
double Luminance(uint32_t pixel) {
    return 0.2126 * Linear(pixel & 0xFF) + 0.7152 * Linear((pixel >> 8) & 0xFF) +
           0.0722 * Linear((pixel >> 16) & 0xFF);
}

double Ratio(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(p * (values.size() - 1))];
}

// A text as the game writes it: font, words, left end and baseline in screen pixels.
struct Text {
    Font* font;
    std::string words;
    int x;
    int baseline;
};

struct Measure {
    double ratio = 0;
    double ink = 0;     // the text's luminance
    double ground = 0;  // the bed's
    int glyphPixels = 0;
    int bedPixels = 0;
};

// Where the glyphs are: the text alone, drawn white on mid-grey into a picture of the
// screen's size. Returns per pixel how far it moved from the grey: the glyphs' fill
// (which takes the text's colour) up, a dark outline or shadow baked into a font down.
std::vector<int> GlyphMask(const Text& text, int width, int height) {
    MemoryImage mask(nullptr);
    mask.Create(width, height);
    Graphics g(&mask);
    g.SetColor(Color(128, 128, 128));
    g.FillRect(0, 0, width, height);
    g.SetFont(text.font);
    g.SetColor(Color(255, 255, 255));
    g.DrawString(text.words, text.x, text.baseline);
    std::vector<int> out(static_cast<size_t>(width) * height);
    const uint32_t* bits = mask.GetBits();
    for (size_t i = 0; i < out.size(); ++i) out[i] = int(bits[i] & 0xFF) - 128;
    return out;
}

// The text's colour is read from the screen where the glyphs' fill is strongest; its bed
// from the screen between the text's top and its baseline, at least two pixels clear of
// any glyph (outline and shadow included).
// The bed's value is taken towards the text's own (the 80th percentile towards it), so a
// bed that contrasts only in part does not pass, while an ornament reaching into a
// corner of the text's box does not fail it.
Measure MeasureText(MemoryImage& screen, const Text& text) {
    const int w = screen.GetWidth();
    const int h = screen.GetHeight();
    const std::vector<int> mask = GlyphMask(text, w, h);
    const uint32_t* bits = screen.GetBits();
    const int strongest = *std::max_element(mask.begin(), mask.end());
    const int top = std::max(0, text.baseline - text.font->GetAscent());
    const int bottom = std::min(h, text.baseline + 1);
    const int left = std::max(0, text.x - 2);
    const int right = std::min(w, text.x + text.font->StringWidth(text.words) + 2);
    auto touched = [&](int x, int y) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const int px = x + dx, py = y + dy;
                if (px >= 0 && py >= 0 && px < w && py < h && std::abs(mask[py * w + px]) > 6)
                    return true;
            }
        return false;
    };
    std::vector<double> glyph, bed;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            if (mask[y * w + x] >= strongest - 8)
                glyph.push_back(Luminance(bits[y * w + x]));
            else if (!touched(x, y))
                bed.push_back(Luminance(bits[y * w + x]));
        }
    Measure m;
    m.glyphPixels = int(glyph.size());
    m.bedPixels = int(bed.size());
    if (glyph.empty() || bed.empty())
        return m;
    const double ink = Percentile(glyph, 0.5);
    const double ground = ink > Percentile(bed, 0.5) ? Percentile(bed, 0.8) : Percentile(bed, 0.2);
    m.ink = ink;
    m.ground = ground;
    m.ratio = Ratio(ink, ground);
    return m;
}

class TextContrastTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_FALSE(StartApp().loadingFailed);
    }

    void ExpectReadable(MemoryImage& screen, const Text& text, const std::string& where) {
        const Measure m = MeasureText(screen, text);
        ASSERT_GT(m.glyphPixels, 0) << where << ": \"" << text.words << "\" not found";
        ASSERT_GT(m.bedPixels, 0) << where << ": no bed around \"" << text.words << "\"";
        EXPECT_GE(m.ratio, kReadable)
            << where << ": \"" << text.words << "\" at (" << text.x << ", " << text.baseline
            << "), luminance " << m.ink << " on " << m.ground;
    }

    // A text centred on a widget's width, baseline y in the widget.
    static Text Centred(Widget* w, Font* font, const std::string& words, int y) {
        return {font, words, w->x + (w->width - font->StringWidth(words)) / 2, w->y + y};
    }

    // The title the framework's dialog writes at the top of its content.
    static Text Header(Dialog* d) {
        return Centred(d, d->headerFont, d->dialogHeader,
                       d->contentInsets.top + d->headerFont->GetAscent());
    }
};

std::string Format(int value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

TEST_F(TextContrastTest, EveryColourOfTheHighScoreScreenReadsOnItsBed) {
    app->NewGame();
    app->board->score = 5;  // no place in the tables: no name entry over the screen
    app->board->totalSunk = 37;
    app->DoGameOver();
    HighScoreWidget* screen = app->highScoreWidget;
    ASSERT_NE(screen, nullptr);
    Step(90);
    ASSERT_EQ(screen->revealHeight, screen->height);
    app->KillDialog(DIALOG_RECORD_SCORE);  // the day's first score asks for a name
    Step();
    Font* font = app->mediumFont;
    const HighScoreTables& tables = screen->tables;
    auto at = [screen, font](const std::string& words, int x, int baseline) {
        return Text{font, words, screen->x + x, screen->y + baseline};
    };
    auto centred = [&](const std::string& words, int baseline) {
        return at(words, 345 - font->StringWidth(words) / 2, baseline);
    };

    // The table's colours drift through 17 hues: every one of them, on every row.
    for (int cycle = 0; cycle < 17; ++cycle) {
        screen->colorCycle = cycle;
        screen->MarkDirty();
        std::unique_ptr<MemoryImage> shot = Render();
        for (int i = 0; i < HIGH_SCORE_PLACES; ++i) {
            const int y = 247 + 20 * i;
            const std::string where = "table at colour step " + Format(cycle);
            ExpectReadable(*shot, at(tables.allTimeNames[i], 83, y), where);
            const std::string score = Format(tables.allTimeScores[i]);
            ExpectReadable(*shot, at(score, 222 - font->StringWidth(score), y), where);
        }
    }

    std::unique_ptr<MemoryImage> shot = Screenshot("high-score-screen-contrast");
    for (int i = 0; i < HIGH_SCORE_PLACES; ++i)
        ExpectReadable(*shot, at(Format(i + 1) + ".", 65, 247 + 20 * i), "rank numeral");
    ExpectReadable(*shot, centred("Today's", 251), "today's box");
    ExpectReadable(*shot, centred("Top Score:", 275), "today's box");
    ExpectReadable(*shot, centred(tables.todayScore == 0 ? "N/A" : Format(tables.todayScore), 305),
                   "today's box");
    if (!tables.todayName.empty())
        ExpectReadable(*shot, centred(tables.todayName, 333), "today's box");
    const char* labels[] = {"Total Game Time", "Pirates Sunk", "Treasures Found", "Final Score"};
    const int offsets[] = {13, 35, 57, 79};
    for (int i = 0; i < 4; ++i)
        ExpectReadable(*shot, at(labels[i], 161, 68 + offsets[i]), "statistics");
    ExpectReadable(*shot,
                   at("Rank: ", (screen->width - font->StringWidth("Rank: Landlubber")) / 2, 178),
                   "rank line");
}

TEST_F(TextContrastTest, TheHighScoreDialogsEntriesReadOnItsBed) {
    HighScoreTables tables;
    tables.todayName = "Marlowe";
    tables.todayScore = 2400;
    for (int i = 0; i < HIGH_SCORE_PLACES; ++i) {
        tables.allTimeNames[i] = "Captain " + Format(i + 1);
        tables.allTimeScores[i] = 9000 - 1000 * i;
    }
    std::string bytes = SerializeHighScores(tables, HighScoreWidget::GetDayNum());
    FILE* file = std::fopen(PathOf("hiscores.dat").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);

    app->DoHighScoreDialog();
    auto* dialog = dynamic_cast<Dialog*>(app->GetDialog(DIALOG_HIGH_SCORES));
    ASSERT_NE(dialog, nullptr);
    std::unique_ptr<MemoryImage> shot = Screenshot("high-score-dialog-contrast");
    Font* font = app->font2;
    ExpectReadable(*shot, Header(dialog), "high-score dialog");
    ExpectReadable(*shot, Centred(dialog, font, "TODAY'S", 96), "high-score dialog");
    ExpectReadable(*shot, Centred(dialog, font, "Marlowe 2400", 121), "high-score dialog");
    ExpectReadable(*shot, Centred(dialog, font, "ALL TIME", 155), "high-score dialog");
    for (int i = 0; i < HIGH_SCORE_PLACES; ++i)
        ExpectReadable(
            *shot,
            Centred(dialog, font, tables.allTimeNames[i] + " " + Format(tables.allTimeScores[i]),
                    180 + 17 * i),
            "high-score dialog");
}

TEST_F(TextContrastTest, EveryDialogsTitleReadsOnItsFrame) {
    struct Case {
        const char* name;
        int id;
        std::function<void(SRApp&)> open;
        // The title a dialog draws itself (font, words, centred or left end, baseline);
        // none: the framework's header.
        std::function<Text(SRApp&, Dialog*)> title;
    };
    auto centred = [](const char* words, int y) {
        return [=](SRApp& a, Dialog* d) { return Centred(d, a.titleFont, words, y); };
    };
    const Case cases[] = {
        {"quit", DIALOG_QUIT,
         [](SRApp& a) { a.DoDialog(DIALOG_QUIT, true, "Quit", "Are you sure?", "", 1); }, nullptr},
        {"new game", DIALOG_NEW_GAME,
         [](SRApp& a) {
             a.DoDialog(DIALOG_NEW_GAME, true, "New Game", "End the current game?", "", 1);
         },
         nullptr},
        {"record score", DIALOG_RECORD_SCORE,
         [](SRApp& a) { a.DoRecordScoreDialog("A new high score!"); }, nullptr},
        {"high scores", DIALOG_HIGH_SCORES, [](SRApp& a) { a.DoHighScoreDialog(); }, nullptr},
        {"options", DIALOG_OPTIONS, [](SRApp& a) { a.DoOptions(); },
         [](SRApp& a, Dialog* d) {
             return Text{a.font1, "~OPTIONS~", d->x + 100, d->y + 115};
         }},
        {"warning", DIALOG_WARNING, [](SRApp& a) { a.DoWarning(WARN_GHOST_SHIP); },
         centred("BEWARE!", 112)},
        {"level complete", DIALOG_NEXT_LEVEL,
         [](SRApp& a) {
             a.NewGame();
             a.board->level = 4;
             a.DoNextLevel();
         },
         [](SRApp& a, Dialog* d) { return Centred(d, a.titleFont, "LEVEL 4 COMPLETE", 115); }},
    };
    for (const Case& c : cases) {
        c.open(*app);
        auto* dialog = dynamic_cast<Dialog*>(app->GetDialog(c.id));
        ASSERT_NE(dialog, nullptr) << c.name;
        std::unique_ptr<MemoryImage> shot = Screenshot(std::string("dialog-contrast-") + c.name);
        ExpectReadable(*shot, c.title ? c.title(*app, dialog) : Header(dialog), c.name);
        app->KillDialog(c.id);
        Step();
    }
}

}  // namespace
}  // namespace Vela
