// Graphics::DrawLine: translation and clipping of a line segment to the clip
// rectangle's pixel range before the destination image draws it.
#include "graphics/Graphics.h"

namespace Vela {

namespace {

struct Segment {
    double x1, y1, x2, y2;
};

// Clips against one boundary of one axis: keep where sign * (coord - limit) <= 0.
// False when both ends lie beyond it.
bool ClipBoundary(Segment& s, bool onX, double limit, double sign) {
    double& a = onX ? s.x1 : s.y1;
    double& b = onX ? s.x2 : s.y2;
    double& oa = onX ? s.y1 : s.x1;
    double& ob = onX ? s.y2 : s.x2;
    bool aOut = sign * (a - limit) > 0;
    bool bOut = sign * (b - limit) > 0;
    if (aOut && bOut)
        return false;
    if (aOut || bOut) {
        double t = (limit - a) / (b - a);
        double other = oa + (ob - oa) * t;
        if (aOut) {
            a = limit;
            oa = other;
        } else {
            b = limit;
            ob = other;
        }
    }
    return true;
}

}  // namespace

void Graphics::DrawLine(int x1, int y1, int x2, int y2) {
    Segment s{double(x1 + transX), double(y1 + transY), double(x2 + transX), double(y2 + transY)};
    double left = clipRect.x;
    double right = clipRect.x + clipRect.width - 1;
    double top = clipRect.y;
    double bottom = clipRect.y + clipRect.height - 1;
    if (!ClipBoundary(s, true, left, -1) || !ClipBoundary(s, true, right, 1) ||
        !ClipBoundary(s, false, top, -1) || !ClipBoundary(s, false, bottom, 1))
        return;
    destImage->DrawLine(s.x1, s.y1, s.x2, s.y2, color, drawMode);
}

}  // namespace Vela
