// ImageFont: active-layer selection and glyph rescaling, then the layout of a string
// into draw commands queued by priority and drawn lowest priority first.
#include "fonts/ImageFont.h"

#include <algorithm>
#include <array>

#include "base/StringUtil.h"
#include "fonts/FontData.h"
#include "graphics/Graphics.h"
#include "graphics/ImageLib.h"

namespace Vela {

namespace {

// Once the pool holds this many commands, DrawStringEx stops laying out, so any later characters
// are neither drawn nor counted in the returned width.
constexpr int kMaxCommands = 4096;
// There is one queue for each possible priority: 128 plus the layer's baseOrder plus the
// character's order, clamped into 0..255.
constexpr int kPriorities = 256;

struct DrawCommand {
    Image* image = nullptr;
    int x = 0;
    int y = 0;
    TRect<int> rect;
    int drawMode = -1;
    Color color;
    // This is an index into DrawQueue::commands, and -1 ends the list. Push copies it unchanged,
    // so a new command must arrive with -1.
    int next = -1;  // the next command of the same priority
};

// The command pool and the 256 priority queues of one DrawStringEx call. One per
// thread, so a font may be measured on the loading thread while the main thread draws.
struct DrawQueue {
    std::array<DrawCommand, kMaxCommands> commands;
    // head and tail hold the pool indices of the first and last command of each priority, or -1
    // when that queue is empty. They start as zeros, which would read as index 0, so Clear must
    // run before the first Push.
    std::array<int, kPriorities> head{};
    std::array<int, kPriorities> tail{};
    int count = 0;

    void Clear() {
        head.fill(-1);
        tail.fill(-1);
        count = 0;
    }
    bool Full() const { return count >= kMaxCommands; }
    // Appending at the tail keeps commands of equal priority in the order they were queued, which
    // is the order they are drawn. Push does not check the bound, so callers test Full first.
    void Push(int priority, const DrawCommand& command) {
        int index = count++;
        commands[index] = command;
        if (tail[priority] < 0)
            head[priority] = index;
        else
            commands[tail[priority]].next = index;
        tail[priority] = index;
    }
};

// Each thread builds its own pool on first use. The 4096-command array therefore lives in thread
// storage and not on any stack frame.
DrawQueue& ThreadDrawQueue() {
    thread_local DrawQueue queue;
    return queue;
}

// Layout arithmetic is done wide and clamped, so that absurd metrics from a font file
// cannot overflow.
int ClampCoordinate(long long value) {
    // Values are clamped to ±2^30 (±1,073,741,824).
    return int(std::clamp<long long>(value, -(1LL << 30), 1LL << 30));
}

struct GlyphPlacement {
    int x = 0;
    int y = 0;
    int nextX = 0;  // the pen position after the advance and the extra space
};

// With a layer pointSize s, every metric is scaled by pointSize/s and truncated toward zero. For
// pointSize 24, s 12 and width 10, the advance is 20; data.offset.x 3 plus layer.offset.x 1 gives
// px = curX + 8. y is the baseline, so the glyph top sits ascent above it, less the offsets.
GlyphPlacement PlaceGlyph(const FontLayer& layer, const CharData& data, int pointSize,
                          unsigned char next, int curX, int y) {
    long long s = layer.pointSize;
    // Spacing and kerning apply only when a following character exists. A following character that
    // maps to code 0 is treated the same as the end of the text.
    long long kern = next != 0 ? (long long)layer.spacing + data.kerningOffsets[next] : 0;
    long long advance, px, py, extra;
    if (s != 0) {
        advance = pointSize * (long long)data.width / s;
        px = curX + pointSize * ((long long)data.offset.x + layer.offset.x) / s;
        py = y - pointSize * ((long long)layer.ascent - layer.offset.y - data.offset.y) / s;
        extra = pointSize * kern / s;
    } else {
        advance = data.width;
        px = (long long)curX + layer.offset.x + data.offset.x;
        py = (long long)y + layer.offset.y + data.offset.y - layer.ascent;
        extra = kern;
    }
    return {ClampCoordinate(px), ClampCoordinate(py), ClampCoordinate(curX + advance + extra)};
}

// For each channel the result is colorAdd + color*colorMult/255, clamped to 0..255. For example,
// color 200, mult 128 and add 10 give 25600/255 = 100, plus 10, so 110. The default mult 255 with
// add 0 leaves the colour unchanged.
Color GlyphColor(const FontLayer& layer, const Color& color) {
    Color result;
    for (int ch = 0; ch < 4; ++ch)
        result[ch] = int(std::clamp<long long>(
            layer.colorAdd[ch] + (long long)color[ch] * layer.colorMult[ch] / 255, 0, 255));
    return result;
}

// Priorities are walked upward, so higher priorities draw over lower ones. Each command's draw
// mode is undone afterwards, so a command with -1 uses whatever mode the Graphics already had. The
// colour is not restored here; the caller restores it.
void DrawQueued(Graphics* g, DrawQueue& queue) {
    for (int priority = 0; priority < kPriorities; ++priority) {
        for (int i = queue.head[priority]; i >= 0; i = queue.commands[i].next) {
            const DrawCommand& command = queue.commands[i];
            int savedMode = g->GetDrawMode();
            if (command.drawMode != -1)
                g->SetDrawMode(command.drawMode);
            g->SetColor(command.color);
            // A command without an image still used a pool slot and a drawn rectangle, but it
            // draws nothing.
            if (command.image != nullptr)
                g->DrawImage(command.image, command.x, command.y, command.rect);
            g->SetDrawMode(savedMode);
        }
    }
}

}  // namespace

ImageFont::ImageFont(Image* image, const std::string& metricFile) : fontData(new FontData()) {
    // The reference taken here is released by the destructor's DeRef, and the copy constructor
    // takes its own.
    fontData->Ref();
    fontData->LoadLegacy(image, metricFile);
    pointSize = fontData->defaultPointSize;
    GenerateActiveFontLayers();
    activeLayersValid = true;
}

ImageFont::ImageFont(GraphicsHost* app, const std::string& descriptorFile)
    : fontData(new FontData()) {
    fontData->Ref();
    fontData->Load(app, descriptorFile);
    pointSize = fontData->defaultPointSize;
    GenerateActiveFontLayers();
    activeLayersValid = true;
}

// The copy shares the FontData and adds a reference to it. Active layers are copied only when
// valid; otherwise Prepare rebuilds them on the next draw.
ImageFont::ImageFont(const ImageFont& other)
    : Font(other),
      fontData(other.fontData),
      pointSize(other.pointSize),
      tags(other.tags),
      activeLayersValid(other.activeLayersValid) {
    fontData->Ref();
    if (activeLayersValid)
        activeLayerList = std::list<ActiveFontLayer>(other.activeLayerList);
}

ImageFont::~ImageFont() {
    // Active layers point at layers inside fontData, so they are dropped before this font's
    // reference is released.
    activeLayerList.clear();
    fontData->DeRef();
}

Font* ImageFont::Duplicate() {
    return new ImageFont(*this);
}

// minPointSize -1 admits any non-negative size, and maxPointSize -1 sets no upper bound. For
// example, min 10 and max 20 reject pointSize 24. Tags are compared as exact strings against the
// upper-cased font tags, so a layer tag must also be upper case to match.
bool ImageFont::LayerSelected(const FontLayer& layer) const {
    if (pointSize < layer.minPointSize)
        return false;
    if (layer.maxPointSize != -1 && layer.maxPointSize < pointSize)
        return false;
    for (const std::string& tag : layer.requiredTags)
        if (std::find(tags.begin(), tags.end(), tag) == tags.end())
            return false;
    for (const std::string& tag : tags)
        if (std::find(layer.excludedTags.begin(), layer.excludedTags.end(), tag) !=
            layer.excludedTags.end())
            return false;
    return true;
}

// Glyphs designed for another point size are stretched side by side into a new strip.
void ImageFont::ScaleLayer(ActiveFontLayer& active, const FontLayer& layer) {
    long long x = 0;
    long long tallest = 0;
    for (int i = 0; i < 256; ++i) {
        const TRect<int>& rect = layer.charData[i].imageRect;
        long long w = std::max(0LL, (long long)pointSize * rect.width / layer.pointSize);
        long long h = std::max(0LL, (long long)pointSize * rect.height / layer.pointSize);
        if (!ImageLib::IsAcceptableSize(x + w + 1, 1) || !ImageLib::IsAcceptableSize(1, h + 1))
            return;
        active.scaledCharRects[i] = TRect<int>(int(x), 0, int(w), int(h));
        x += w;
        tallest = std::max(tallest, h);
    }
    // If every glyph scales to zero size, no image is created.
    if (x == 0 || tallest == 0 || !ImageLib::IsAcceptableSize(x, tallest))
        return;
    auto* image = new MemoryImage(nullptr);
    image->Create(int(x), int(tallest));
    active.SetOwnedImage(image);
    // Without a source image the strip is created, but nothing is drawn into it.
    if (layer.image == nullptr)
        return;
    Graphics g(image);
    for (int i = 0; i < 256; ++i) {
        const TRect<int>& dest = active.scaledCharRects[i];
        const TRect<int>& source = layer.charData[i].imageRect;
        if (dest.IsEmpty() || source.IsEmpty())
            continue;
        // The destination and source rectangles differ in size, so the glyph is stretched into its
        // slot.
        g.DrawImage(layer.image, dest, source);
    }
}

void ImageFont::GenerateActiveFontLayers() {
    // An unloaded FontData leaves the previous list, ascent and height unchanged.
    if (!fontData->loaded)
        return;
    activeLayerList.clear();
    ascent = 0;
    height = 0;
    for (const auto& owned : fontData->fontLayerList) {
        FontLayer& layer = *owned;
        if (!LayerSelected(layer))
            continue;
        ActiveFontLayer& active = activeLayerList.emplace_back(&layer);
        if (layer.pointSize != 0 && layer.pointSize != pointSize) {
            ScaleLayer(active, layer);
        } else {
            active.scaledImage = layer.image;
            for (int i = 0; i < 256; ++i) active.scaledCharRects[i] = layer.charData[i].imageRect;
        }
        // ascent and height are the maxima over the selected layers, and are 0 when no layer is
        // selected.
        ascent = std::max(ascent, layer.ascent);
        height = std::max(height, layer.height);
    }
}

void ImageFont::DrawStringEx(Graphics* g, int x, int y, const std::string& text, const Color& color,
                             const TRect<int>* clipRect, std::list<TRect<int>>* drawnRects,
                             int* width) {
    (void)clipRect;  // the Graphics clips
    // drawnRects is emptied even when nothing is laid out.
    if (drawnRects != nullptr)
        drawnRects->clear();
    if (!fontData->loaded) {
        if (width != nullptr)
            *width = 0;
        return;
    }
    // Prepare rebuilds the active layers if the point size or tags changed since the last draw.
    Prepare();
    bool savedColorize = g->GetColorizeImages();
    // Colorizing makes each command's SetColor tint its glyph. The previous setting is restored at
    // the end.
    g->SetColorizeImages(true);

    DrawQueue& queue = ThreadDrawQueue();
    queue.Clear();
    const auto& charMap = fontData->charMap;
    int curX = x;
    for (size_t k = 0; k < text.size() && !queue.Full(); ++k) {
        // Characters go through fontData's charMap before indexing charData; n is 0 at the end of
        // the text.
        unsigned char c = charMap[static_cast<unsigned char>(text[k])];
        unsigned char n =
            k + 1 < text.size() ? charMap[static_cast<unsigned char>(text[k + 1])] : 0;
        // The pen moves to the furthest nextX of any layer. For example, layer advances of 10 and
        // 12 move it 12. With no active layers it stays put, and the width is 0.
        int maxX = curX;
        for (const ActiveFontLayer& active : activeLayerList) {
            if (queue.Full())
                break;
            const FontLayer& layer = *active.baseLayer;
            const CharData& data = layer.charData[c];
            GlyphPlacement place = PlaceGlyph(layer, data, pointSize, n, curX, y);
            const TRect<int>& rect = active.scaledCharRects[c];
            // For example, baseOrder -2 with order 0 gives priority 126, which draws beneath
            // glyphs at the default 128.
            int priority = int(
                std::clamp<long long>(128LL + layer.baseOrder + data.order, 0, kPriorities - 1));
            queue.Push(priority, DrawCommand{active.scaledImage, place.x, place.y, rect,
                                             layer.drawMode, GlyphColor(layer, color), -1});
            if (drawnRects != nullptr)
                drawnRects->push_back(TRect<int>(place.x, place.y, rect.width, rect.height));
            maxX = std::max(maxX, place.nextX);
        }
        curX = maxX;
    }
    if (width != nullptr)
        *width = ClampCoordinate((long long)curX - x);

    // The colour is saved because DrawQueued sets a colour for every command.
    Color savedColor = g->GetColor();
    DrawQueued(g, queue);
    g->SetColor(savedColor);
    g->SetColorizeImages(savedColorize);
}

int ImageFont::StringWidth(const std::string& text) {
    // A Graphics with no target runs the same layout, so the width matches what DrawString would
    // advance.
    Graphics g(nullptr);
    int width = 0;
    DrawStringEx(&g, 0, 0, text, g.GetColor(), nullptr, nullptr, &width);
    return width;
}

void ImageFont::DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                           const TRect<int>& clipRect) {
    // DrawStringEx does not use clipRect.
    DrawStringEx(g, x, y, text, color, &clipRect, nullptr, nullptr);
}

void ImageFont::SetPointSize(int size) {
    // The active layers are rebuilt only on the next Prepare, which DrawStringEx calls.
    pointSize = size;
    activeLayersValid = false;
}

int ImageFont::GetPointSize() {
    return pointSize;
}

bool ImageFont::AddTag(const std::string& tag) {
    if (HasTag(tag))
        return false;
    // Tags are stored upper-cased and HasTag upper-cases its argument, so "bold" and "BOLD" are
    // the same tag.
    tags.push_back(StringToUpper(tag));
    activeLayersValid = false;
    return true;
}

bool ImageFont::RemoveTag(const std::string& tag) {
    auto found = std::find(tags.begin(), tags.end(), StringToUpper(tag));
    if (found == tags.end())
        return false;
    tags.erase(found);
    activeLayersValid = false;
    return true;
}

bool ImageFont::HasTag(const std::string& tag) {
    return std::find(tags.begin(), tags.end(), StringToUpper(tag)) != tags.end();
}

std::string ImageFont::GetDefine(const std::string& name) {
    DataElement* value = fontData->Dereference(name);
    // A name that cannot be dereferenced yields an empty string.
    return value != nullptr ? FontData::DataElementToString(value) : std::string();
}

void ImageFont::Prepare() {
    if (activeLayersValid)
        return;
    GenerateActiveFontLayers();
    activeLayersValid = true;
}

}  // namespace Vela
