// DrawRecorder: an image that keeps a list of what is drawn on it instead of pixels. Two
// recordings of the same drawing code, a frame apart, tell where the pictures can differ:
// a widget then redraws only there.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/Image.h"

namespace Vela {

// One primitive as the image received it: already translated and clipped.
struct DrawRecord {
    enum class Kind : uint8_t { Fill, Line, Blit, RotatedBlit, StretchBlit };

    Kind kind = Kind::Fill;
    int drawMode = 0;
    Color color;
    Image* source = nullptr;
    uint64_t sourceVersion = 0;
    // Every pixel the primitive may touch lies in here.
    TRect<int> bounds;
    // The rest of the primitive: source rectangle, line ends, angle and centre.
    double numbers[6] = {};
    bool fast = false;

    bool operator==(const DrawRecord& other) const = default;
};

class DrawRecorder : public Image {
public:
    DrawRecorder(int width, int height);

    const std::vector<DrawRecord>& Records() const { return records; }
    void Clear() { records.clear(); }
    // Hands the records over to `into` (which gets the recorder's old storage to reuse).
    void TakeRecords(std::vector<DrawRecord>& into) { into.swap(records); }

    void FillRect(const TRect<int>& rect, const Color& color, int drawMode) override;
    void DrawLine(double x1, double y1, double x2, double y2, const Color& color,
                  int drawMode) override;
    void Blt(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color,
             int drawMode) override;
    void BltRotated(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color,
                    int drawMode, double angle, int centerX, int centerY) override;
    void StretchBlt(Image* src, const TRect<int>& destRect, const TRect<double>& srcRect,
                    const Color& color, int drawMode, bool fast) override;

private:
    DrawRecord& Add(DrawRecord::Kind kind, const TRect<int>& bounds, const Color& color,
                    int drawMode, Image* source);

    std::vector<DrawRecord> records;
};

// Whether Replay draws the recording exactly: lines and stretched images are not cut
// pixel for pixel the way the drawing cut them.
bool CanReplay(const std::vector<DrawRecord>& records);
// Draws the recorded primitives again on target, cut to clip: the same pixels as the
// drawing gave there. Every source image must still be alive and unchanged.
void Replay(const std::vector<DrawRecord>& records, Image* target, const TRect<int>& clip);

// The areas where the pictures drawn by two recordings can differ, assuming both were
// drawn over the same pixels: the bounds of every primitive that is not matched by an equal
// one at the same place in the drawing order.
std::vector<TRect<int>> ChangedAreas(const std::vector<DrawRecord>& before,
                                     const std::vector<DrawRecord>& after);

}  // namespace Vela
