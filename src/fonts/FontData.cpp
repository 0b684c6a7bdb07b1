// FontData life cycle, the metric-file loader, and the descriptor file's split into
// statements (quotes, comments, line counting).
#include "fonts/FontData.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "base/FileSystem.h"
#include "base/StringUtil.h"
#include "graphics/GraphicsHost.h"
#include "graphics/Image.h"

namespace Vela {

namespace {

// Widths beyond this are treated as the end of a metric file's list; they would
// place later glyphs at absurd or overflowing positions.
constexpr int kMaxLegacyWidth = 65535;

// Binary mode keeps carriage returns, which ParseStatements drops; the result is false only when
// the file cannot be opened.
bool ReadResourceFile(const std::string& fullPath, std::string* out) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream text;
    text << in.rdbuf();
    *out = text.str();
    return true;
}

std::string ResourcePath(const std::string& path) {
    return std::string(LinuxGetBundleResourcePath()) + path;
}

}  // namespace

FontData::FontData() {
    // Each byte starts mapped to itself; SetCharMap and LoadLegacy's letter-case fallback
    // overwrite single entries.
    for (int i = 0; i < 256; ++i) charMap[i] = static_cast<unsigned char>(i);
}

FontData::~FontData() = default;

void FontData::DeRef() {
    // refCount starts at 0, so the object is deleted once a DeRef brings the count to zero or
    // below.
    if (--refCount <= 0)
        delete this;
}

FontLayer* FontData::CreateLayer(const std::string& name) {
    // fontLayerList owns the layer; the map only points to it by upper-case name, replacing any
    // earlier entry of that name.
    fontLayerList.push_back(std::make_unique<FontLayer>(this));
    FontLayer* layer = fontLayerList.back().get();
    fontLayerMap[StringToUpper(name)] = layer;
    return layer;
}

bool FontData::LoadLegacy(Image* image, const std::string& path) {
    if (loaded)
        return false;
    FontLayer* layer = CreateLayer("");
    layer->image = image;
    int imageHeight = image != nullptr ? image->GetHeight() : 0;
    layer->ascent = imageHeight;
    layer->height = imageHeight;

    std::string fullPath = ResourcePath(path);
    std::ifstream in(fullPath);
    if (!in)
        return false;
    sourceFile = fullPath;

    in >> layer->charData[' '].width >> layer->ascent;
    // Glyphs lie side by side in the image: 'a' 5 then 'b' 7 puts 'a' at x 0 and 'b' at x 5, each
    // as tall as the image.
    int x = 0;
    char c = 0;
    int width = 0;
    // Reading a char skips whitespace, so each pair is the next visible character and its width; a
    // read failure also ends the list.
    while (in >> c >> width) {
        if (width < 0 || width > kMaxLegacyWidth)
            break;
        CharData& data = layer->charData[static_cast<unsigned char>(c)];
        data.imageRect = TRect<int>(x, 0, width, imageHeight);
        data.width = width;
        x += width;
    }
    // A letter without a glyph borrows the other case when that one has a width: a file defining
    // only 'a' maps 'A' to 'a'.
    for (int upper = 'A'; upper <= 'Z'; ++upper) {
        int lower = upper - 'A' + 'a';
        if (layer->charData[upper].width == 0 && layer->charData[lower].width != 0)
            charMap[upper] = lower;
        if (layer->charData[lower].width == 0 && layer->charData[upper].width != 0)
            charMap[lower] = upper;
    }
    loaded = true;
    return true;
}

bool FontData::Load(GraphicsHost* owner, const std::string& path) {
    if (loaded)
        return false;
    // app is set first so Error can show messages; currentLine is cleared so an early error quotes
    // no stale statement.
    app = owner;
    currentLine.clear();
    fontErrorHeader = "Font Descriptor Error in " + path + "\r\n";
    std::string fullPath = ResourcePath(path);
    std::string text;
    if (!ReadResourceFile(fullPath, &text))
        return false;
    sourceFile = fullPath;
    loaded = ParseStatements(text);
    return loaded;
}

// Statements end at ';' outside quotes. Leading blanks of a statement and of each of
// its lines are dropped, and a line whose first other character is '#' is a comment.
bool FontData::ParseStatements(const std::string& text) {
    std::string statement;
    // lines counts the newlines seen so far, so lines + 1 is the line holding a statement's
    // closing ';'.
    int lines = 0;
    bool lineStart = true;
    bool inComment = false;
    bool inSingle = false;
    bool inDouble = false;
    auto finish = [&]() {
        bool ok = true;
        // Empty statements, such as those of ';;', are skipped; currentLine is set first so errors
        // raised inside quote this statement.
        if (!statement.empty()) {
            char header[32];
            std::snprintf(header, sizeof header, "Line %d:\r\n\r\n", lines + 1);
            currentLine = header + statement;
            ok = ParseDescriptorLine(statement);
        }
        statement.clear();
        return ok;
    };
    for (char c : text) {
        if (c == '\r')
            continue;
        if (inComment) {
            if (c != '\n')
                continue;
            inComment = false;
        }
        // Blanks, blank lines and '#' comments are recognised only at a line's start, so a '#'
        // after other text stays in the statement.
        if (lineStart) {
            if (c == ' ' || c == '\t')
                continue;
            if (c == '\n') {
                ++lines;
                continue;
            }
            lineStart = false;
            if (c == '#') {
                inComment = true;
                lineStart = true;
                continue;
            }
        }
        if (c == '\n') {
            ++lines;
            lineStart = true;
        } else if (c == '\'' && !inDouble) {
            inSingle = !inSingle;
        } else if (c == '"' && !inSingle) {
            inDouble = !inDouble;
        } else if (c == ';' && !inSingle && !inDouble) {
            lineStart = true;
            if (!finish())
                return false;
            continue;
        }
        statement += c;
    }
    // Text after the last ';' is still run as a statement.
    return finish();
}

void FontData::Error(const std::string& message) {
    if (app == nullptr)
        return;
    std::string text = fontErrorHeader + message;
    if (!currentLine.empty())
        text += " on " + currentLine;
    app->Popup(text);
}

}  // namespace Vela
