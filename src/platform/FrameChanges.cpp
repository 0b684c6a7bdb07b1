// Change detection between presented pictures.
#include "platform/FrameChanges.h"

#include <algorithm>
#include <cstring>

#include "graphics/PixelRows.h"

namespace Vela {

// Returns a reference to the member band list, which the next call clears and refills, so a caller
// must use it before comparing again.
const std::vector<SDL_Rect>& FrameChanges::Compare(const unsigned* pixels, unsigned width,
                                                   unsigned height, ChangedParts changed) {
    bands.clear();
    size_t count = size_t(width) * height;
    // A new size, or a last picture dropped by Forget, makes comparing meaningless: the picture is
    // copied whole and one band covering it is returned, e.g. 640x480 gives {0, 0, 640, 480}.
    if (width != lastWidth || height != lastHeight || last.size() != count) {
        last.assign(pixels, pixels + count);
        lastWidth = width;
        lastHeight = height;
        bands.push_back(SDL_Rect{0, 0, int(width), int(height)});
        return bands;
    }
    const TRect<int> picture(0, 0, int(width), int(height));
    if (changed == nullptr) {
        CompareRows(pixels, picture);
        return bands;
    }
    // Parts may overlap: a row compared twice finds its changes the first time only.
    for (const TRect<int>& part : *changed) CompareRows(pixels, part.Intersection(picture));
    return bands;
}

// Rows of one part are visited top to bottom, so the bands it adds come in row order and AddRow
// only has to look at the last one.
void FrameChanges::CompareRows(const unsigned* pixels, const TRect<int>& part) {
    partBands = bands.size();
    if (part.IsEmpty())
        return;
    // The new picture's rows were just drawn; the last picture's were not.
    PrefetchRows(last.data() + size_t(part.y) * lastWidth + part.x, size_t(lastWidth) * 4,
                 part.height, size_t(part.width) * 4, true);
    for (int y = part.y; y < part.y + part.height; ++y) {
        const unsigned* row = pixels + size_t(y) * lastWidth + part.x;
        unsigned* old = last.data() + size_t(y) * lastWidth + part.x;
        if (std::memcmp(row, old, size_t(part.width) * sizeof(unsigned)) == 0)
            continue;
        // The memcmp above found a difference, so both scans stop inside the row; only the span
        // from first to lastX is copied, since the rest already matches.
        int first = 0;
        while (row[first] == old[first]) ++first;
        int lastX = part.width - 1;
        while (row[lastX] == old[lastX]) --lastX;
        std::memcpy(old + first, row + first, size_t(lastX - first + 1) * sizeof(unsigned));
        AddRow(y, part.x + first, part.x + lastX);
    }
}

// With kMergeGap 16, a band of rows 10..12 and a change in row 20 leave 7 unchanged rows between
// them, so the band grows to rows 10..20 and widens to cover both spans.
void FrameChanges::AddRow(int y, int firstX, int lastX) {
    // Bands added by earlier parts are never extended, since they may lie below this row.
    if (bands.size() > partBands) {
        SDL_Rect& band = bands.back();
        if (y - (band.y + band.h) < kMergeGap) {
            int left = std::min(band.x, firstX);
            int right = std::max(band.x + band.w - 1, lastX);
            band.x = left;
            band.w = right - left + 1;
            band.h = y - band.y + 1;
            return;
        }
    }
    bands.push_back(SDL_Rect{firstX, y, lastX - firstX + 1, 1});
}

}  // namespace Vela
