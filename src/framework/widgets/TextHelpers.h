// Text layout helpers behind Widget's text operations: centred lines, lines with
// embedded colour codes ("^RRGGBB^") and justification, word-wrapped blocks, and
// numbers drawn from a strip of digit images. All draw through the Graphics' font.
#pragma once

#include <string>

#include "graphics/Color.h"
#include "graphics/Rect.h"

namespace Vela {

class Graphics;
class Image;

// Justification of WriteString and WriteWordWrapped.
inline constexpr int JUSTIFY_LEFT = -1;
inline constexpr int JUSTIFY_CENTER = 0;
inline constexpr int JUSTIFY_RIGHT = 1;

// Draws text centred in an area of areaWidth pixels, baseline y.
void WriteCenteredLine(Graphics* g, int areaWidth, int y, const std::string& text);
// The same over a shadow drawn at (+1, +2); the text colour stays selected.
void WriteCenteredLine(Graphics* g, int areaWidth, int y, const std::string& text,
                       const Color& color, const Color& shadowColor);
// One line with colour codes, justified within width when drawing. Returns the text's
// width without the codes. A colour code's colour stays selected afterwards.
int WriteString(Graphics* g, const std::string& text, int x, int y, int width, int justification,
                bool drawString);
// Word-wraps text into rect (baselines from rect.y + ascent, lineSpacing pixels
// apart, -1 for the font height); returns the height used.
int WriteWordWrapped(Graphics* g, const TRect<int>& rect, const std::string& text, int lineSpacing,
                     int justification);
// The height WriteWordWrapped would use, drawing nothing.
int GetWordWrappedHeight(Graphics* g, int width, const std::string& text, int lineSpacing);
// Decimal digits of number; 1 for 0 and for negative numbers.
int GetNumDigits(int number);
// Draws number's digits from a strip of ten equal cells 0..9, spacing pixels apart.
void WriteNumberFromStrip(Graphics* g, int number, int x, int y, Image* stripImage, int spacing);

}  // namespace Vela
