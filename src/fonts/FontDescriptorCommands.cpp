// The commands of the font descriptor language: defines, layers, images and the
// per-character tables, with their argument checks and error texts.
#include <algorithm>
#include <cstring>
#include <functional>

#include "base/StringUtil.h"
#include "fonts/FontData.h"
#include "graphics/DDImage.h"
#include "graphics/GraphicsHost.h"

namespace Vela {

namespace {

// Shared texts for a bad argument and for paired lists of different lengths.
constexpr const char* kInvalidType = "Invalid Paramater Type";
constexpr const char* kSizeMismatch = "List Size Mismatch";

// One row of the command table; elements counts the command name itself, so a command taking two
// arguments has 3.
struct Command {
    const char* name;
    size_t elements;  // the command included
    std::function<bool(FontData*, const std::vector<DataElement*>&)> run;
};

// Calls apply(key, i) for every key of keyLength characters; the others are skipped, and
// then the result is false so the caller reports an invalid parameter type.
template <typename Apply>
bool ForEachKey(const std::vector<std::string>& keys, size_t keyLength, Apply apply) {
    bool ok = true;
    for (size_t i = 0; i < keys.size(); ++i) {
        // A wrong-length key, such as 'ab' where one character is wanted, is skipped while the
        // remaining keys are still applied.
        if (keys[i].size() != keyLength) {
            ok = false;
            continue;
        }
        apply(keys[i], i);
    }
    return ok;
}

}  // namespace

bool FontData::ParseDescriptorLine(const std::string& line) {
    ListDataElement elements;
    // The statement is split into raw tokens and lists with nothing evaluated yet; a statement of
    // separators only succeeds doing nothing.
    if (!ParseToList(line, &elements, false, nullptr))
        return false;
    if (elements.Size() == 0)
        return true;
    if (elements.At(0)->isList) {
        Error("Missing Command");
        return false;
    }
    // The command token is used as written, quotes included, and is not looked up among defines.
    std::string command = static_cast<SingleDataElement*>(elements.At(0))->value;
    Args args;
    // args point into elements, which lives only until RunCommand returns, so a handler must
    // Duplicate anything it keeps.
    for (size_t i = 1; i < elements.Size(); ++i) args.push_back(elements.At(i));
    return RunCommand(command, args);
}

bool FontData::RunCommand(const std::string& command, const Args& args) {
    using F = FontData;
    // Built once; member function pointers and lambdas both fit a std::function taking the
    // FontData as first argument.
    static const Command kCommands[] = {
        {"Define", 3, &F::CmdDefine},
        {"CreateHorzSpanRectList", 4, &F::CmdCreateHorzSpanRectList},
        {"SetDefaultPointSize", 2, &F::CmdSetDefaultPointSize},
        {"SetCharMap", 3, &F::CmdSetCharMap},
        {"CreateLayer", 2, &F::CmdCreateLayer},
        {"CreateLayerFrom", 3, &F::CmdCreateLayerFrom},
        {"LayerRequireTags", 3, [](F* f, const Args& a) { return f->CmdLayerTags(a, true); }},
        {"LayerExcludeTags", 3, [](F* f, const Args& a) { return f->CmdLayerTags(a, false); }},
        {"LayerPointRange", 4, &F::CmdLayerPointRange},
        {"LayerSetPointSize", 3,
         [](F* f, const Args& a) { return f->CmdLayerInt(a, &FontLayer::pointSize); }},
        {"LayerSetImage", 3, &F::CmdLayerSetImage},
        {"LayerSetDrawMode", 3, &F::CmdLayerSetDrawMode},
        {"LayerSetColorMult", 3,
         [](F* f, const Args& a) { return f->CmdLayerColor(a, &FontLayer::colorMult); }},
        {"LayerSetColorAdd", 3,
         [](F* f, const Args& a) { return f->CmdLayerColor(a, &FontLayer::colorAdd); }},
        {"LayerSetAscent", 3,
         [](F* f, const Args& a) { return f->CmdLayerInt(a, &FontLayer::ascent); }},
        {"LayerSetOffset", 3, &F::CmdLayerSetOffset},
        {"LayerSetCharWidths", 4,
         [](F* f, const Args& a) { return f->CmdLayerCharInts(a, &CharData::width); }},
        {"LayerSetSpacing", 3,
         [](F* f, const Args& a) { return f->CmdLayerInt(a, &FontLayer::spacing); }},
        {"LayerSetImageMap", 4, &F::CmdLayerSetImageMap},
        {"LayerSetCharOffsets", 4, &F::CmdLayerSetCharOffsets},
        {"LayerSetKerningPairs", 4, &F::CmdLayerSetKerningPairs},
        {"LayerSetBaseOrder", 3,
         [](F* f, const Args& a) { return f->CmdLayerInt(a, &FontLayer::baseOrder); }},
        {"LayerSetCharOrders", 4,
         [](F* f, const Args& a) { return f->CmdLayerCharInts(a, &CharData::order); }},
    };
    for (const Command& entry : kCommands) {
        // Names match case-insensitively, the first matching row winning.
        if (strcasecmp(entry.name, command.c_str()) != 0)
            continue;
        // Checked before the handler runs, so handlers index args without bounds checks:
        // LayerSetAscent Main 10 has 2 arguments plus 1 for the name, matching 3.
        if (args.size() + 1 != entry.elements) {
            Error("Invalid Number of Parameters");
            return false;
        }
        return entry.run(this, args);
    }
    Error("Unknown Command");
    return false;
}

// --- Argument helpers ---

bool FontData::ToInt(DataElement* element, int* out) {
    std::string text;
    // Going through DataToString lets a define of a single number, or a quoted number, serve as an
    // integer.
    return DataToString(element, &text) && StringToInt(text, out);
}

bool FontData::ToChars(DataElement* element, std::vector<std::string>* out) {
    // Only fetches the strings; each caller checks their lengths.
    return DataToStringVector(element, out);
}

// A list whose every entry is a list of `count` ints.
bool FontData::IntTuples(DataElement* element, size_t count, std::vector<std::vector<int>>* out) {
    // With count 4, ((0 0 8 12) (8 0 6 12)) gives two rects; the name of a list define, such as
    // one CreateHorzSpanRectList made, also works.
    ListDataElement list;
    if (!DataToList(element, &list))
        return false;
    out->clear();
    for (const auto& item : list.values) {
        std::vector<int> values;
        // An entry of another length, or one not a list of integers, fails the whole argument.
        if (!DataToIntVector(item.get(), &values) || values.size() != count)
            return false;
        out->push_back(values);
    }
    return true;
}

namespace {

bool IsName(const DataElement* element) {
    // A name is a token that is neither a list nor a number nor quoted text.
    return !element->isList &&
           !FontData::IsImmediate(static_cast<const SingleDataElement*>(element)->value);
}

}  // namespace

bool FontData::DefineValue(const std::string& name, DataElement* value) {
    // Takes ownership of value and deletes any earlier value under the same upper-case name.
    defineMap[StringToUpper(name)].reset(value);
    return true;
}

// --- Commands ---

bool FontData::CmdDefine(const Args& args) {
    if (!IsName(args[0])) {
        Error(kInvalidType);
        return false;
    }
    const std::string& name = static_cast<SingleDataElement*>(args[0])->value;
    // The old value is erased before the new one is evaluated, so Define X X cannot see the old X:
    // it stores the bare token X itself.
    defineMap.erase(StringToUpper(name));
    // A list value is stored evaluated, so later redefinitions of the names inside it do not
    // change it.
    if (args[1]->isList) {
        auto* values = new ListDataElement();
        if (!GetValues(static_cast<ListDataElement*>(args[1]), values)) {
            delete values;
            return false;
        }
        return DefineValue(name, values);
    }
    // A single value naming a define copies that value; otherwise the token is stored as written,
    // quotes kept, and unquoted when later read as a string.
    if (DataElement* existing = Dereference(static_cast<SingleDataElement*>(args[1])->value))
        return DefineValue(name, existing->Duplicate());
    return DefineValue(name, args[1]->Duplicate());
}

bool FontData::CmdCreateHorzSpanRectList(const Args& args) {
    std::vector<int> rect;
    std::vector<int> widths;
    // Arguments are a name, a rectangle (x y w h) and widths; only the rectangle's x, y and height
    // are used.
    if (args[0]->isList || !DataToIntVector(args[1], &rect) || rect.size() != 4 ||
        !DataToIntVector(args[2], &widths)) {
        Error(kInvalidType);
        return false;
    }
    auto* rects = new ListDataElement();
    // Rects run side by side from x: rectangle (10 0 0 16) with widths (4 6) gives (10 0 4 16) and
    // (14 0 6 16).
    int x = rect[0];
    for (int width : widths) {
        auto* item = new ListDataElement();
        for (int value : {x, rect[1], width, rect[3]})
            item->Append(new SingleDataElement(std::to_string(value)));
        rects->Append(item);
        x += width;
    }
    return DefineValue(static_cast<SingleDataElement*>(args[0])->value, rects);
}

bool FontData::CmdSetDefaultPointSize(const Args& args) {
    if (!ToInt(args[0], &defaultPointSize)) {
        Error(kInvalidType);
        return false;
    }
    return true;
}

bool FontData::CmdSetCharMap(const Args& args) {
    std::vector<std::string> from;
    std::vector<std::string> to;
    if (!ToChars(args[0], &from) || !ToChars(args[1], &to)) {
        Error(kInvalidType);
        return false;
    }
    if (from.size() != to.size()) {
        Error(kSizeMismatch);
        return false;
    }
    // Entries pair by position, e.g. ('a' 'b') to ('A' 'B'); an entry longer than one character is
    // skipped, the rest applied, then the error reported.
    bool ok = true;
    for (size_t i = 0; i < from.size(); ++i) {
        if (from[i].size() != 1 || to[i].size() != 1) {
            ok = false;
            continue;
        }
        charMap[static_cast<unsigned char>(from[i][0])] = static_cast<unsigned char>(to[i][0]);
    }
    if (!ok)
        Error(kInvalidType);
    return ok;
}

bool FontData::CmdCreateLayer(const Args& args) {
    std::string name;
    if (!DataToString(args[0], &name)) {
        Error(kInvalidType);
        return false;
    }
    std::string key = StringToUpper(name);
    // A clash shows an error yet succeeds: a fresh layer goes into fontLayerList without a map
    // entry, so loading continues and the name keeps its first layer.
    if (fontLayerMap.count(key) != 0) {
        Error("Layer Already Exists");
        fontLayerList.push_back(std::make_unique<FontLayer>(this));
        return true;
    }
    CreateLayer(name);
    return true;
}

bool FontData::CmdCreateLayerFrom(const Args& args) {
    std::string name;
    FontLayer* source = nullptr;
    if (!DataToString(args[0], &name) || !DataToLayer(args[1], &source)) {
        Error(kInvalidType);
        return false;
    }
    // The copy starts with the source layer's settings; on a name clash it is kept in
    // fontLayerList but not entered in the map.
    auto copy = std::make_unique<FontLayer>(*source);
    std::string key = StringToUpper(name);
    if (fontLayerMap.count(key) != 0)
        Error("Layer Already Exists");
    else
        fontLayerMap[key] = copy.get();
    fontLayerList.push_back(std::move(copy));
    return true;
}

bool FontData::CmdLayerTags(const Args& args, bool required) {
    FontLayer* layer = nullptr;
    std::vector<std::string> tags;
    if (!DataToLayer(args[0], &layer) || !DataToStringVector(args[1], &tags)) {
        Error(kInvalidType);
        return false;
    }
    auto& list = required ? layer->requiredTags : layer->excludedTags;
    // Tags are upper-cased and appended, so repeated statements add to the layer's list.
    for (const std::string& tag : tags) list.push_back(StringToUpper(tag));
    return true;
}

bool FontData::CmdLayerPointRange(const Args& args) {
    FontLayer* layer = nullptr;
    int low = 0;
    int high = 0;
    if (!DataToLayer(args[0], &layer) || !ToInt(args[1], &low) || !ToInt(args[2], &high)) {
        Error(kInvalidType);
        return false;
    }
    layer->minPointSize = low;
    layer->maxPointSize = high;
    return true;
}

bool FontData::CmdLayerInt(const Args& args, int FontLayer::*field) {
    FontLayer* layer = nullptr;
    int value = 0;
    if (!DataToLayer(args[0], &layer) || !ToInt(args[1], &value)) {
        Error(kInvalidType);
        return false;
    }
    // Shared by the point size, ascent, spacing and base order commands through the member pointer
    // chosen in the command table.
    layer->*field = value;
    return true;
}

Image* FontData::LoadLayerImage(const std::string& file) {
    // The file is resolved against the descriptor's folder; imageMap caches by resolved path, so
    // layers naming one file share one Image owned here.
    std::string path = GetPathFrom(file, GetFileDir(sourceFile));
    auto found = imageMap.find(path);
    if (found != imageMap.end())
        return found->second.get();
    // Without app no image is loaded, so LayerSetImage then fails.
    Image* image = app != nullptr ? app->GetImage(path) : nullptr;
    if (image != nullptr)
        imageMap[path].reset(image);
    return image;
}

bool FontData::CmdLayerSetImage(const Args& args) {
    FontLayer* layer = nullptr;
    std::string file;
    if (!DataToLayer(args[0], &layer) || !DataToString(args[1], &file)) {
        Error(kInvalidType);
        return false;
    }
    Image* image = LoadLayerImage(file);
    if (image == nullptr) {
        Error("Failed to Load Image");
        return false;
    }
    layer->image = image;
    return true;
}

bool FontData::CmdLayerSetDrawMode(const Args& args) {
    FontLayer* layer = nullptr;
    int mode = 0;
    // Only draw modes 0 and 1 are accepted.
    if (!DataToLayer(args[0], &layer) || !ToInt(args[1], &mode) || mode < 0 || mode > 1) {
        Error(kInvalidType);
        return false;
    }
    layer->drawMode = mode;
    return true;
}

bool FontData::CmdLayerColor(const Args& args, Color FontLayer::*field) {
    FontLayer* layer = nullptr;
    std::vector<double> rgba;
    if (!DataToLayer(args[0], &layer) || !DataToDoubleVector(args[1], &rgba) || rgba.size() != 4) {
        Error(kInvalidType);
        return false;
    }
    // Factors beyond ±16 make no visible difference and would overflow the glyph colour sums.
    auto component = [](double value) { return int(std::clamp(value, -16.0, 16.0) * 255); };
    layer->*field =
        Color(component(rgba[0]), component(rgba[1]), component(rgba[2]), component(rgba[3]));
    return true;
}

bool FontData::CmdLayerSetOffset(const Args& args) {
    FontLayer* layer = nullptr;
    std::vector<int> xy;
    if (!DataToLayer(args[0], &layer) || !DataToIntVector(args[1], &xy) || xy.size() != 2) {
        Error(kInvalidType);
        return false;
    }
    layer->offset = TPoint<int>(xy[0], xy[1]);
    return true;
}

bool FontData::CmdLayerCharInts(const Args& args, int CharData::*field) {
    FontLayer* layer = nullptr;
    std::vector<std::string> chars;
    std::vector<int> values;
    if (!DataToLayer(args[0], &layer) || !ToChars(args[1], &chars) ||
        !DataToIntVector(args[2], &values)) {
        Error(kInvalidType);
        return false;
    }
    if (chars.size() != values.size()) {
        Error(kSizeMismatch);
        return false;
    }
    // LayerSetCharWidths Main ('a' 'b') (5 6) sets widths 5 and 6; the same helper fills the
    // per-character drawing orders.
    bool ok = ForEachKey(chars, 1, [&](const std::string& c, size_t i) {
        layer->charData[static_cast<unsigned char>(c[0])].*field = values[i];
    });
    if (!ok)
        Error(kInvalidType);
    return ok;
}

bool FontData::CmdLayerSetImageMap(const Args& args) {
    FontLayer* layer = nullptr;
    std::vector<std::string> chars;
    std::vector<std::vector<int>> rects;
    if (!DataToLayer(args[0], &layer) || !ToChars(args[1], &chars) ||
        !IntTuples(args[2], 4, &rects)) {
        Error(kInvalidType);
        return false;
    }
    if (chars.size() != rects.size()) {
        Error(kSizeMismatch);
        return false;
    }
    // LayerSetImage must come earlier in the file, since rectangles are checked against the
    // image's size.
    if (layer->image == nullptr) {
        Error("Layer image not set");
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < chars.size(); ++i) {
        const std::vector<int>& r = rects[i];
        // Written as r[2] > width - r[0] to avoid adding the two fields; with a 64-wide image (60
        // 0 8 8) fails since 8 > 4. Failing stops at once, keeping rects already set.
        if (r[0] < 0 || r[1] < 0 || r[2] < 0 || r[3] < 0 ||
            r[2] > layer->image->GetWidth() - r[0] || r[3] > layer->image->GetHeight() - r[1]) {
            Error("Image rectangle out of bounds");
            return false;
        }
        if (chars[i].size() != 1) {
            ok = false;
            continue;
        }
        layer->charData[static_cast<unsigned char>(chars[i][0])].imageRect =
            TRect<int>(r[0], r[1], r[2], r[3]);
    }
    int tallest = 0;
    // Height is the tallest rectangle over all 256 characters, those set by earlier statements
    // included.
    for (const CharData& data : layer->charData) tallest = std::max(tallest, data.imageRect.height);
    layer->height = tallest;
    if (!ok)
        Error(kInvalidType);
    return ok;
}

bool FontData::CmdLayerSetCharOffsets(const Args& args) {
    FontLayer* layer = nullptr;
    std::vector<std::string> chars;
    std::vector<std::vector<int>> offsets;
    if (!DataToLayer(args[0], &layer) || !ToChars(args[1], &chars) ||
        !IntTuples(args[2], 2, &offsets)) {
        Error(kInvalidType);
        return false;
    }
    if (chars.size() != offsets.size()) {
        Error(kSizeMismatch);
        return false;
    }
    // Each one-character key gets the (x y) pair at the same position.
    bool ok = ForEachKey(chars, 1, [&](const std::string& c, size_t i) {
        layer->charData[static_cast<unsigned char>(c[0])].offset =
            TPoint<int>(offsets[i][0], offsets[i][1]);
    });
    if (!ok)
        Error(kInvalidType);
    return ok;
}

bool FontData::CmdLayerSetKerningPairs(const Args& args) {
    FontLayer* layer = nullptr;
    std::vector<std::string> pairs;
    std::vector<int> offsets;
    if (!DataToLayer(args[0], &layer) || !ToChars(args[1], &pairs) ||
        !DataToIntVector(args[2], &offsets)) {
        Error(kInvalidType);
        return false;
    }
    if (pairs.size() != offsets.size()) {
        Error(kSizeMismatch);
        return false;
    }
    // Each key is two characters: the first one's table gets the offset at the index of the
    // second; only the low 8 bits are kept, so -1 is stored as 255.
    bool ok = ForEachKey(pairs, 2, [&](const std::string& pair, size_t i) {
        auto first = static_cast<unsigned char>(pair[0]);
        auto second = static_cast<unsigned char>(pair[1]);
        layer->charData[first].kerningOffsets[second] = static_cast<uint8_t>(offsets[i] & 0xFF);
    });
    if (!ok)
        Error(kInvalidType);
    return ok;
}

}  // namespace Vela
