// FrameChanges: what a new screen picture changes against the one presented before, as a
// few horizontal bands, so that the present step can skip an unchanged picture and send
// only the changed parts of a changed one.
#pragma once

#include <SDL.h>

#include <vector>

#include "graphics/ScreenOutput.h"

namespace Vela {

class FrameChanges {
public:
    // Bands with fewer unchanged rows than this between them are sent as one: every band is a
    // request to the display server, and a few unchanged rows cost less than another request.
    static constexpr int kMergeGap = 16;

    // Compares the picture with the last one and remembers it. Returns the changed bands
    // (all of the picture when its size changed or after Forget), empty when nothing
    // changed. Given `changed`, only those parts are compared: the rest is taken as equal.
    const std::vector<SDL_Rect>& Compare(const unsigned* pixels, unsigned width, unsigned height,
                                         ChangedParts changed = nullptr);
    // The next picture counts as wholly changed.
    void Forget() { last.clear(); }
    // The last picture compared, or null before the first.
    const unsigned* Picture() const { return last.empty() ? nullptr : last.data(); }

private:
    void CompareRows(const unsigned* pixels, const TRect<int>& part);
    void AddRow(int y, int firstX, int lastX);

    // Rows join only the bands of the part being compared, which are in row order.
    size_t partBands = 0;
    std::vector<unsigned> last;
    unsigned lastWidth = 0;
    unsigned lastHeight = 0;
    std::vector<SDL_Rect> bands;
};

}  // namespace Vela
