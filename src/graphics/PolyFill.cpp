// Graphics::PolyFill: scan conversion of a possibly concave polygon into spans,
// sampling pixel centres, with an active edge list kept sorted by x.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "graphics/Graphics.h"

namespace Vela {

namespace {

// Spans beyond this many per polygon are dropped.
constexpr size_t kMaxSpans = 8192;

}  // namespace

// Orders vertex indices by y, top of the screen first, so PolyFill can pass the vertices row by
// row.
bool Graphics::PFCompareInd(int a, int b) {
    return mPFPoints[a].y < mPFPoints[b].y;
}

bool Graphics::PFCompareActive(const PFEdge& a, const PFEdge& b) {
    return a.x < b.x;
}

// Adds the edge from vertex index to index + 1, crossing scan line y at its centre.
void Graphics::PFInsert(int index, int y) {
    // The last vertex's edge wraps to vertex 0, closing the polygon.
    int next = index < vertexCount - 1 ? index + 1 : 0;
    const TPoint<int>& a = mPFPoints[index];
    const TPoint<int>& b = mPFPoints[next];
    const TPoint<int>& p = a.y < b.y ? b : a;  // lower end on screen
    const TPoint<int>& q = a.y < b.y ? a : b;
    PFEdge& edge = activeEdges[activeEdgeCount++];
    // This is the x change per scan line. The two ends never share a y, because an edge is
    // inserted only when its other end lies below the row centre that the vertex has passed.
    edge.dx = double(p.x - q.x) / double(p.y - q.y);
    // This is x at the row's centre, y + 0.5 in screen space. For example, q = (10, 0), p = (20,
    // 10), no translation and row 0 give dx = 1 and x = 10.5.
    edge.x = edge.dx * (y + 0.5 - q.y - transY) + q.x + transX;
    edge.index = index;
}

void Graphics::PFDelete(int index) {
    auto begin = activeEdges.begin();
    auto end = begin + activeEdgeCount;
    // An edge that was never inserted, such as one between two vertices in the same row band, is
    // ignored; later edges shift down to stay contiguous.
    auto found = std::find_if(begin, end, [index](const PFEdge& e) { return e.index == index; });
    if (found == end)
        return;
    std::move(found + 1, end, found);
    --activeEdgeCount;
}

void Graphics::PolyFill(const TPoint<int>* vertices, int count) {
    if (count < 1 || vertices == nullptr)
        return;
    mPFPoints = vertices;
    vertexCount = count;
    std::vector<int> order(size_t(count), 0);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), PFCompareInd);

    int clipLeft = clipRect.x;
    int clipRight = clipRect.x + clipRect.width - 1;
    // These are the first row whose centre is at or below the top vertex and the last whose centre
    // is above the bottom vertex; for example, y from 3 to 10 gives rows 3 to 9.
    int firstRow = std::max(clipRect.y, int(std::ceil(vertices[order.front()].y + transY - 0.5)));
    int lastRow = std::min(clipRect.y + clipRect.height - 1,
                           int(std::floor(vertices[order.back()].y + transY - 0.5)));

    activeEdges.assign(size_t(count), PFEdge());
    activeEdgeCount = 0;
    std::vector<Span> spans;
    size_t k = 0;
    for (int row = firstRow; row <= lastRow; ++row) {
        // Pass the vertices above this row's centre: their edges start or end here.
        for (; k < order.size() && vertices[order[k]].y + transY <= row + 0.5; ++k) {
            int i = order[k];
            int previous = i > 0 ? i - 1 : count - 1;
            int next = i < count - 1 ? i + 1 : 0;
            // The two edges here are previous→i and i→next. An edge whose other end lies at or
            // above the previous row's centre has been passed and leaves, and one whose other end
            // lies below this centre starts here.
            if (vertices[previous].y + transY <= row - 0.5)
                PFDelete(previous);
            else if (vertices[previous].y + transY > row + 0.5)
                PFInsert(previous, row);
            if (vertices[next].y + transY <= row - 0.5)
                PFDelete(i);
            else if (vertices[next].y + transY > row + 0.5)
                PFInsert(i, row);
        }
        std::sort(activeEdges.begin(), activeEdges.begin() + activeEdgeCount, PFCompareActive);
        for (int j = 0; j + 1 < activeEdgeCount; j += 2) {
            PFEdge& left = activeEdges[j];
            PFEdge& right = activeEdges[j + 1];
            // Covers the pixels whose centres lie between the pair, with edges paired even-odd
            // after the sort. For example, left.x 10.5 and right.x 14.2 give x0 = 10 and x1 = 13,
            // a span of 4 before clipping.
            int x0 = std::max(clipLeft, int(std::ceil(left.x - 0.5)));
            int x1 = std::min(clipRight, int(std::floor(right.x - 0.5)));
            // Spans beyond kMaxSpans are dropped, but the edges still step on to the next row.
            if (x0 <= x1 && spans.size() < kMaxSpans)
                spans.push_back(Span{row, x0, x1 - x0 + 1});
            left.x += left.dx;
            right.x += right.dx;
        }
    }
    // Resets the count so that no edge carries over into the next call.
    activeEdgeCount = 0;
    if (!spans.empty())
        destImage->FillScanLines(spans.data(), int(spans.size()), color, drawMode);
}

}  // namespace Vela
