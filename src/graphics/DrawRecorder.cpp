// Recording drawn primitives, and comparing two recordings.
#include "graphics/DrawRecorder.h"

#include <algorithm>
#include <cmath>

namespace Vela {

DrawRecorder::DrawRecorder(int w, int h) {
    width = w;
    height = h;
}

DrawRecord& DrawRecorder::Add(DrawRecord::Kind kind, const TRect<int>& bounds, const Color& color,
                              int drawMode, Image* source) {
    DrawRecord& record = records.emplace_back();
    record.kind = kind;
    record.bounds = bounds;
    record.color = color;
    record.drawMode = drawMode;
    record.source = source;
    record.sourceVersion = source != nullptr ? source->GetPixelsVersion() : 0;
    return record;
}

void DrawRecorder::FillRect(const TRect<int>& rect, const Color& color, int drawMode) {
    if (!rect.IsEmpty())
        Add(DrawRecord::Kind::Fill, rect, color, drawMode, nullptr);
}

void DrawRecorder::DrawLine(double x1, double y1, double x2, double y2, const Color& color,
                            int drawMode) {
    // A pixel of margin all round: the rasteriser rounds the ends either way.
    const int left = static_cast<int>(std::floor(std::min(x1, x2))) - 1;
    const int top = static_cast<int>(std::floor(std::min(y1, y2))) - 1;
    const int right = static_cast<int>(std::ceil(std::max(x1, x2))) + 2;
    const int bottom = static_cast<int>(std::ceil(std::max(y1, y2))) + 2;
    DrawRecord& record =
        Add(DrawRecord::Kind::Line, TRect<int>(left, top, right - left, bottom - top), color,
            drawMode, nullptr);
    record.numbers[0] = x1;
    record.numbers[1] = y1;
    record.numbers[2] = x2;
    record.numbers[3] = y2;
}

void DrawRecorder::Blt(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color,
                       int drawMode) {
    DrawRecord& record = Add(DrawRecord::Kind::Blit,
                             TRect<int>(x, y, srcRect.width, srcRect.height), color, drawMode, src);
    record.numbers[0] = srcRect.x;
    record.numbers[1] = srcRect.y;
}

void DrawRecorder::BltRotated(Image* src, int x, int y, const TRect<int>& srcRect,
                              const Color& color, int drawMode, double angle, int centerX,
                              int centerY) {
    DrawRecord& record = Add(DrawRecord::Kind::RotatedBlit,
                             TRect<int>(x, y, srcRect.width, srcRect.height), color, drawMode, src);
    record.numbers[0] = srcRect.x;
    record.numbers[1] = srcRect.y;
    record.numbers[2] = angle;
    record.numbers[3] = centerX;
    record.numbers[4] = centerY;
}

void DrawRecorder::StretchBlt(Image* src, const TRect<int>& destRect, const TRect<double>& srcRect,
                              const Color& color, int drawMode, bool fast) {
    DrawRecord& record = Add(DrawRecord::Kind::StretchBlit, destRect, color, drawMode, src);
    record.numbers[0] = srcRect.x;
    record.numbers[1] = srcRect.y;
    record.numbers[2] = srcRect.width;
    record.numbers[3] = srcRect.height;
    record.fast = fast;
}

bool CanReplay(const std::vector<DrawRecord>& records) {
    return std::none_of(records.begin(), records.end(), [](const DrawRecord& r) {
        return r.kind == DrawRecord::Kind::Line || r.kind == DrawRecord::Kind::StretchBlit;
    });
}

void Replay(const std::vector<DrawRecord>& records, Image* target, const TRect<int>& clip) {
    for (const DrawRecord& r : records) {
        const TRect<int> c = r.bounds.Intersection(clip);
        if (c.IsEmpty())
            continue;
        // The source rectangle moves with the cut's top left corner.
        const TRect<int> source(static_cast<int>(r.numbers[0]) + c.x - r.bounds.x,
                                static_cast<int>(r.numbers[1]) + c.y - r.bounds.y, c.width,
                                c.height);
        switch (r.kind) {
            case DrawRecord::Kind::Fill:
                target->FillRect(c, r.color, r.drawMode);
                break;
            case DrawRecord::Kind::Blit:
                target->Blt(r.source, c.x, c.y, source, r.color, r.drawMode);
                break;
            case DrawRecord::Kind::RotatedBlit:
                target->BltRotated(r.source, c.x, c.y, source, r.color, r.drawMode, r.numbers[2],
                                   static_cast<int>(r.numbers[3]), static_cast<int>(r.numbers[4]));
                break;
            case DrawRecord::Kind::Line:
            case DrawRecord::Kind::StretchBlit:
                break;
        }
    }
}

namespace {

// How far ahead a primitive is looked for in the other recording when the two part ways.
constexpr size_t kLookAhead = 32;

// The index of the first record equal to `wanted` in list[from, from + kLookAhead), or
// list.size() when there is none.
size_t FindAhead(const std::vector<DrawRecord>& list, size_t from, const DrawRecord& wanted) {
    const size_t end = std::min(list.size(), from + kLookAhead);
    for (size_t k = from; k < end; ++k)
        if (list[k] == wanted)
            return k;
    return list.size();
}

}  // namespace

// A pixel outside every unmatched primitive is touched, in both pictures, by the same
// primitives in the same order, so it comes out the same. Matching walks both lists and
// pairs equal records in order; where they part, it skips the fewest records that bring
// them together again within a short look-ahead (something appeared or went), else counts
// both records as changed (something moved or changed its frame).
std::vector<TRect<int>> ChangedAreas(const std::vector<DrawRecord>& before,
                                     const std::vector<DrawRecord>& after) {
    std::vector<TRect<int>> areas;
    size_t i = 0;
    size_t j = 0;
    while (i < before.size() && j < after.size()) {
        if (before[i] == after[j]) {
            ++i;
            ++j;
            continue;
        }
        const size_t inAfter = FindAhead(after, j + 1, before[i]);
        const size_t inBefore = FindAhead(before, i + 1, after[j]);
        const bool afterFound = inAfter < after.size();
        const bool beforeFound = inBefore < before.size();
        if (afterFound && (!beforeFound || inAfter - j <= inBefore - i)) {
            for (; j < inAfter; ++j) areas.push_back(after[j].bounds);
        } else if (beforeFound) {
            for (; i < inBefore; ++i) areas.push_back(before[i].bounds);
        } else {
            areas.push_back(before[i++].bounds);
            areas.push_back(after[j++].bounds);
        }
    }
    for (; i < before.size(); ++i) areas.push_back(before[i].bounds);
    for (; j < after.size(); ++j) areas.push_back(after[j].bounds);
    return areas;
}

}  // namespace Vela
