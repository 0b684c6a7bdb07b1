// FontData: the glyph geometry of an image font, shared by reference count between a
// font and its duplicates. Loaded from a metric file (LoadLegacy) or from a font
// descriptor (Load), a small language of defines, layers and per-character tables.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fonts/DataElement.h"
#include "fonts/FontLayer.h"

namespace Vela {

class Image;
class GraphicsHost;

class FontData {
public:
    FontData();
    FontData(const FontData&) = delete;
    FontData& operator=(const FontData&) = delete;
    ~FontData();

    void Ref() { ++refCount; }
    // Drops one reference; deletes this object when it was the last.
    void DeRef();

    // The metric file: space width, ascent, then character/width pairs of glyphs lying
    // side by side in `image`. False when already loaded or the file cannot be opened.
    bool LoadLegacy(Image* image, const std::string& path);
    // The descriptor language; errors are shown through app's Popup when app is set.
    // Both paths are relative to the resource directory.
    bool Load(GraphicsHost* app, const std::string& path);

    // Parses one statement (without its ';') and carries out its command.
    bool ParseDescriptorLine(const std::string& line);
    // Splits text into tokens and sub-lists, appended to out. pos (may be null) is the
    // start position, and on return the position after a sub-list's ')'.
    bool ParseToList(const std::string& text, ListDataElement* out, bool isSubList, int* pos);
    // Shows the message with the file and statement through Popup (nothing without app).
    void Error(const std::string& message);

    // Value conversions of statement arguments.
    bool GetValues(ListDataElement* in, ListDataElement* out);
    bool DataToString(DataElement* element, std::string* out);
    bool DataToStringVector(DataElement* element, std::vector<std::string>* out);
    bool DataToIntVector(DataElement* element, std::vector<int>* out);
    bool DataToDoubleVector(DataElement* element, std::vector<double>* out);
    bool DataToList(DataElement* element, ListDataElement* out);
    bool DataToLayer(DataElement* element, FontLayer** out);
    // The define's value, or null.
    DataElement* Dereference(const std::string& name);
    static bool IsImmediate(const std::string& text);
    static std::string Unquote(const std::string& text);
    static std::string DataElementToString(const DataElement* element);

    bool loaded = false;
    int refCount = 0;
    GraphicsHost* app = nullptr;  // null for a metric-file font: errors are not shown
    int defaultPointSize = 0;
    std::array<unsigned char, 256> charMap{};
    // Images loaded by LayerSetImage, by full path; this font data owns them.
    std::map<std::string, std::unique_ptr<Image>> imageMap;
    std::vector<std::unique_ptr<FontLayer>> fontLayerList;
    std::map<std::string, FontLayer*> fontLayerMap;  // upper-case name -> layer
    std::string sourceFile;
    std::string fontErrorHeader;
    std::string currentLine;
    std::map<std::string, std::unique_ptr<DataElement>> defineMap;  // upper-case name

private:
    // Deeper lists are refused so that a hostile file cannot exhaust the stack.
    static constexpr int kMaxListDepth = 256;
    int listDepth = 0;

    FontLayer* CreateLayer(const std::string& name);
    bool ParseStatements(const std::string& text);
    bool DefineValue(const std::string& name, DataElement* value);
    Image* LoadLayerImage(const std::string& file);

    // Command handlers: args are the statement's elements after the command.
    using Args = std::vector<DataElement*>;
    bool RunCommand(const std::string& command, const Args& args);
    bool CmdDefine(const Args& args);
    bool CmdCreateHorzSpanRectList(const Args& args);
    bool CmdSetDefaultPointSize(const Args& args);
    bool CmdSetCharMap(const Args& args);
    bool CmdCreateLayer(const Args& args);
    bool CmdCreateLayerFrom(const Args& args);
    bool CmdLayerTags(const Args& args, bool required);
    bool CmdLayerPointRange(const Args& args);
    bool CmdLayerInt(const Args& args, int FontLayer::*field);
    bool CmdLayerSetImage(const Args& args);
    bool CmdLayerSetDrawMode(const Args& args);
    bool CmdLayerColor(const Args& args, Color FontLayer::*field);
    bool CmdLayerSetOffset(const Args& args);
    bool CmdLayerCharInts(const Args& args, int CharData::*field);
    bool CmdLayerSetImageMap(const Args& args);
    bool CmdLayerSetCharOffsets(const Args& args);
    bool CmdLayerSetKerningPairs(const Args& args);

    bool ToInt(DataElement* element, int* out);
    bool ToChars(DataElement* element, std::vector<std::string>* out);
    bool IntTuples(DataElement* element, size_t count, std::vector<std::vector<int>>* out);
};

}  // namespace Vela
