// Text layout helpers: colour codes, justification, word wrapping and digit strips.
#include "framework/widgets/TextHelpers.h"

#include <algorithm>
#include <cstdlib>

#include "base/StringUtil.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"

namespace Vela {

namespace {

// A "^" is special only with at least this many characters after it.
constexpr size_t kCodeLookahead = 8;
constexpr size_t kCodeLength = 8;  // "^" + RRGGBB + one more

// A character that is no hexadecimal digit counts 0.
int CodeDigit(char c) {
    return std::max(HexDigitValue(c), 0);
}

// Reads the six characters after the caret as three two-digit hexadecimal channels, so "^FF8000^"
// gives red 255, green 128 and blue 0, always opaque.
Color CodeColor(const std::string& text, size_t caret) {
    int channel[3];
    for (int i = 0; i < 3; ++i)
        channel[i] = CodeDigit(text[caret + 1 + 2 * i]) * 16 + CodeDigit(text[caret + 2 + 2 * i]);
    return Color(channel[0], channel[1], channel[2], 255);
}

struct FontMetrics {
    int ascent = 0;
    int descent = 0;
    int height = 0;
};

FontMetrics MetricsOf(Graphics* g) {
    Font* font = g->GetFont();
    if (font == nullptr)
        return {};
    return {font->GetAscent(), font->GetDescent(), font->GetHeight()};
}

// Emits the lines of a word-wrapped block.
class WordWrapper {
public:
    WordWrapper(Graphics* g, const TRect<int>& rect, int spacing, int justification, int ascent)
        : g(g), rect(rect), spacing(spacing), justification(justification), y(ascent) {}

    // Walks the text word by word, and a run of spaces stays attached to the word after it. A
    // newline ends the current line even when it is empty, so blank lines take up spacing. Spaces
    // at the very end are kept only if they still fit.
    void Run(const std::string& text) {
        size_t i = 0;
        while (i < text.size()) {
            size_t off = text.find_first_not_of(' ', i);
            if (off == std::string::npos) {
                AppendIfFits(text.substr(i));
                break;
            }
            if (text[off] == '\n') {
                Emit(line);
                line.clear();
                i = off + 1;
                continue;
            }
            size_t wordEnd = std::min(text.find(' ', off), text.find('\n', off));
            if (wordEnd == std::string::npos)
                wordEnd = text.size();
            AddWord(text, i, off, wordEnd);
            i = wordEnd;
        }
        if (!line.empty())
            Emit(line);
    }

    int Y() const { return y; }

private:
    bool Fits(const std::string& s) { return g->StringWidth(s) <= rect.width; }

    // Each line is drawn at the running baseline, which then moves down by spacing.
    void Emit(const std::string& s) {
        WriteString(g, s, rect.x, rect.y + y, rect.width, justification, true);
        y += spacing;
    }

    void AppendIfFits(const std::string& spaces) {
        if (Fits(line + spaces))
            line += spaces;
    }

    // The number of leading characters of s that fit the width.
    size_t FittingPrefix(const std::string& s) {
        size_t n = 0;
        while (n < s.size() && Fits(s.substr(0, n + 1))) ++n;
        return n;
    }

    // The word text[off, wordEnd) with the spaces text[start, off) before it.
    void AddWord(const std::string& text, size_t start, size_t off, size_t wordEnd) {
        // The word first tries to join the line together with the spaces before it. If it does not
        // fit, the line is emitted and the word starts a new line without those spaces, while an
        // empty line keeps them, so a text's leading spaces survive.
        std::string candidate = line + text.substr(start, wordEnd - start);
        if (Fits(candidate)) {
            line = candidate;
            return;
        }
        if (!line.empty()) {
            Emit(line);
            line = text.substr(off, wordEnd - off);
        } else {
            line = candidate;
        }
        // A word wider than the rectangle is broken at the widest prefix that fits.
        while (!Fits(line)) {
            size_t n = FittingPrefix(line);
            // When not even one character fits, the rest stays as one overlong line and the loop
            // stops.
            if (n == 0)
                break;
            Emit(line.substr(0, n));
            line = line.substr(n);
            size_t first = line.find_first_not_of(' ');
            line = first == std::string::npos ? std::string() : line.substr(first);
        }
    }

    Graphics* g;
    TRect<int> rect;
    int spacing;
    int justification;
    int y;
    std::string line;
};

}  // namespace

void WriteCenteredLine(Graphics* g, int areaWidth, int y, const std::string& text) {
    g->DrawString(text, (areaWidth - g->StringWidth(text)) / 2, y);
}

void WriteCenteredLine(Graphics* g, int areaWidth, int y, const std::string& text,
                       const Color& color, const Color& shadowColor) {
    int x = (areaWidth - g->StringWidth(text)) / 2;
    g->SetColor(shadowColor);
    g->DrawString(text, x + 1, y + 2);
    g->SetColor(color);
    g->DrawString(text, x, y);
}

int WriteString(Graphics* g, const std::string& text, int x, int y, int width, int justification,
                bool drawString) {
    // Centre and right justification need the width first, so a non-drawing pass measures the
    // text. With width 100 and a measured 60, x shifts by 20 when centred and by 40 when
    // right-justified.
    if (drawString && (justification == JUSTIFY_CENTER || justification == JUSTIFY_RIGHT)) {
        int measured = WriteString(g, text, x, y, width, justification, false);
        x += justification == JUSTIFY_CENTER ? (width - measured) / 2 : width - measured;
    }
    int advance = 0;
    std::string segment;
    for (size_t i = 0; i < text.size(); ++i) {
        // A caret counts only when at least eight characters follow it. In that case "^^" draws
        // one caret and anything else is read as a colour code.
        bool special = text[i] == '^' && text.size() - i - 1 >= kCodeLookahead;
        if (!special) {
            segment += text[i];
            continue;
        }
        if (text[i + 1] == '^') {
            segment += '^';
            ++i;
            continue;
        }
        // The text before a code is drawn in the colour selected so far, and then the code's
        // colour is selected. Measuring skips both steps but still adds the segment's width.
        if (drawString) {
            g->DrawString(segment, x + advance, y);
            g->SetColor(CodeColor(text, i));
        }
        advance += g->StringWidth(segment);
        segment.clear();
        i += kCodeLength - 1;
    }
    if (drawString)
        g->DrawString(segment, x + advance, y);
    return advance + g->StringWidth(segment);
}

int WriteWordWrapped(Graphics* g, const TRect<int>& rect, const std::string& text, int lineSpacing,
                     int justification) {
    Color saved = g->GetColor();
    FontMetrics metrics = MetricsOf(g);
    int spacing = lineSpacing == -1 ? metrics.height : lineSpacing;
    WordWrapper wrapper(g, rect, spacing, justification, metrics.ascent);
    wrapper.Run(text);
    g->SetColor(saved);
    // The baseline starts at ascent and grows by spacing for each line, so after n lines this is
    // ascent + (n - 1) * spacing + descent. With ascent 12, descent 4, spacing 18 and 3 lines,
    // this gives 66 + 4 - 18 = 52.
    return wrapper.Y() + metrics.descent - spacing;
}

int GetWordWrappedHeight(Graphics* g, int width, const std::string& text, int lineSpacing) {
    // Lays out through a Graphics that shares only the font. Justification does not change the
    // line breaks, so left justification is used.
    Graphics measure(nullptr);
    measure.SetFont(g->GetFont());
    return WriteWordWrapped(&measure, TRect<int>(0, 0, width, 0), text, lineSpacing, JUSTIFY_LEFT);
}

int GetNumDigits(int number) {
    int digits = 1;
    // A long long power cannot overflow near the largest int. For 999 the loop passes 10 and 100
    // and stops at 1000, giving 3.
    for (long long power = 10; power <= number; power *= 10) ++digits;
    return digits;
}

void WriteNumberFromStrip(Graphics* g, int number, int x, int y, Image* stripImage, int spacing) {
    if (stripImage == nullptr)
        return;
    int cellWidth = stripImage->GetWidth() / 10;
    // The absolute value is taken as a long long, so the most negative int converts too, and no
    // sign is drawn.
    std::string digits = std::to_string(std::llabs((long long)number));
    for (char digit : digits) {
        Graphics cell(*g);
        cell.ClipRect(x, y, cellWidth, stripImage->GetHeight());
        // The whole strip is drawn shifted so that the digit's cell lands under the clip. With
        // 12-pixel cells, digit 3 is drawn from x - 36, which puts its pixels 36..47 at x.
        cell.DrawImage(stripImage, x - cellWidth * (digit - '0'), y);
        x += cellWidth + spacing;
    }
}

}  // namespace Vela
