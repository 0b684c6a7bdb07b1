// MemoryImage stretching: nearest-neighbour (fast) through the normal blend, and the
// area-weighted two-pass resampler (slow) with its own alpha composite.
#include "graphics/MemoryImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/PixelRows.h"

namespace Vela {

namespace {

// The source pixel index for each destination step: (int)(origin + i * step), held
// inside the source so that rounding can never read past it.
std::vector<int> SampleIndices(double origin, double step, int count, int limit) {
    // A negative count gives an empty vector. For origin 0.5, step 1.5, count 3 and limit 4, the
    // indices are 0, 2 and 3.
    std::vector<int> indices(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        indices[i] = std::clamp(static_cast<int>(origin + i * step), 0, limit - 1);
    return indices;
}

// Four 32-bit accumulators, one per byte of a packed pixel (red, green, blue, alpha).
struct Cell {
    // Horizontal weights sum to 257 and vertical ones to 256. A channel of a finished cell
    // therefore holds its value times about 65536.
    uint32_t channel[4] = {0, 0, 0, 0};

    void AddPixel(uint32_t pixel, uint32_t weight) {
        for (int c = 0; c < 4; ++c) channel[c] += ((pixel >> (8 * c)) & 0xFF) * weight;
    }
    void AddCell(const Cell& other, uint32_t weight) {
        for (int c = 0; c < 4; ++c) channel[c] += other.channel[c] * weight;
    }
};

// A grid of cells, rows x columns, zeroed.
struct CellGrid {
    int columns = 0;
    std::vector<Cell> cells;

    // Cells start zeroed, so the passes only ever add into them.
    CellGrid(int rows, int cols) : columns(cols), cells(static_cast<size_t>(rows) * cols) {}
    Cell* Row(int r) { return cells.data() + static_cast<size_t>(r) * columns; }
};

double Frac(double v) {
    // Uses floor, so a negative value gives a fraction in [0, 1): Frac(-0.25) is 0.75.
    return v - std::floor(v);
}

// The source window the slow stretch reads: whole pixels covering srcRect.
struct SourceWindow {
    const uint32_t* pixels = nullptr;
    int imageWidth = 0;
    int imageHeight = 0;
    int x0 = 0;
    int y0 = 0;
    int cols = 0;
    int rows = 0;

    // Window pixel (col, row), held inside the window and the image: the magnifying
    // passes sample one step past the window's right and bottom edges.
    uint32_t At(int col, int row) const {
        // Column and row are first held to the window's last pixel, then to the image. A window
        // that spills past the image reads its edge pixels.
        const int x = std::clamp(std::min(col, cols - 1), 0, imageWidth - 1 - x0) + x0;
        const int y = std::clamp(std::min(row, rows - 1), 0, imageHeight - 1 - y0) + y0;
        return pixels[static_cast<size_t>(y) * imageWidth + x];
    }
};

void HorizontalMagnify(const SourceWindow& win, const TRect<double>& srcRect, int W, CellGrid& a) {
    // Cell column 0 is a margin. Columns 1 to W + 2 are filled, though only columns 1 to W reach
    // the destination.
    const int N = W + 4;
    for (int i = 1; i <= N - 2; ++i) {
        const double o = srcRect.x + i * (srcRect.width - 1) / W;
        const int col = static_cast<int>(o) - win.x0;
        // Two taps whose weights sum to exactly 257. For srcRect.x 0, width 2 and W 4, cell 1
        // samples o = 0.25, giving 192 on column 0 and 65 on column 1.
        const uint32_t t = static_cast<uint32_t>((1 - Frac(o)) * 257);
        for (int r = 0; r < win.rows; ++r) {
            Cell& cell = a.Row(r)[i];
            cell.AddPixel(win.At(col, r), t);
            cell.AddPixel(win.At(col + 1, r), 257 - t);
        }
    }
}

void HorizontalShrink(const SourceWindow& win, const TRect<double>& srcRect, int W, CellGrid& a) {
    const int last = a.columns - 1;
    const double l = W / srcRect.width;
    for (int k = 0; k < win.cols; ++k) {
        // Each source column covers the span [t, t + l) of destination cells, shifted by one for
        // the margin. A span inside one cell adds weight l * 257; otherwise the weight is split at
        // the cell boundary. For W 2 over width 4, l is 0.5, and columns 0 and 1 each add 128 to
        // cell 1.
        const double t = l * k + (win.x0 - srcRect.x) * l + 1;
        const int first = std::clamp(static_cast<int>(t), 0, last);
        const int second = static_cast<int>(t + l);
        const bool oneCell = static_cast<int>(t) == second;
        const uint32_t w0 = static_cast<uint32_t>((oneCell ? l : second - t) * 257);
        const uint32_t w1 = oneCell ? 0 : static_cast<uint32_t>((t + l - second) * 257);
        for (int r = 0; r < win.rows; ++r) {
            const uint32_t pixel = win.At(k, r);
            a.Row(r)[first].AddPixel(pixel, w0);
            if (!oneCell)
                a.Row(r)[std::min(first + 1, last)].AddPixel(pixel, w1);
        }
    }
}

void AddRowOfCells(Cell* dest, const Cell* src, int count, uint32_t weight) {
    for (int c = 0; c < count; ++c) dest[c].AddCell(src[c], weight);
}

void VerticalMagnify(CellGrid& a, int rows, const TRect<double>& srcRect, int H, CellGrid& b) {
    const int N = b.columns;
    for (int r = 1; r <= H; ++r) {
        // v counts rows of the window. The part of srcRect.y after its integer part offsets it, as
        // o does in the horizontal pass.
        const double v = r * (srcRect.height - 1) / H + (srcRect.y - static_cast<int>(srcRect.y));
        const int k = std::clamp(static_cast<int>(v), 0, rows - 1);
        const int next = std::min(k + 1, rows - 1);
        const uint32_t weight = static_cast<uint32_t>((1 - Frac(v)) * 256);
        // Only columns 1 to N - 2 and rows 1 to H of b are written. Row 0 and the rows after H
        // stay zero.
        AddRowOfCells(b.Row(r) + 1, a.Row(k) + 1, N - 2, weight);
        AddRowOfCells(b.Row(r) + 1, a.Row(next) + 1, N - 2, 256 - weight);
    }
}

void VerticalShrink(CellGrid& a, int rows, int y0, const TRect<double>& srcRect, int H,
                    CellGrid& b) {
    const int N = b.columns;
    const int last = H + 3;
    const double t = H / srcRect.height;
    for (int k = 0; k < rows; ++k) {
        // As in HorizontalShrink, each source row spans [v, v + t) of destination rows, offset by
        // one for the margin row. Its weight in 256ths is split at a row boundary, and target rows
        // are held to 0..H + 3, the rows of b.
        const double v = t * k + (y0 - srcRect.y) * t + 1;
        const int b0 = static_cast<int>(std::floor(v));
        const int c0 = static_cast<int>(std::floor(v + t));
        if (b0 == c0) {
            AddRowOfCells(b.Row(std::clamp(c0, 0, last)), a.Row(k), N,
                          static_cast<uint32_t>(t * 256));
        } else {
            AddRowOfCells(b.Row(std::clamp(b0, 0, last)), a.Row(k), N,
                          static_cast<uint32_t>((c0 - v) * 256));
            AddRowOfCells(b.Row(std::clamp(c0, 0, last)), a.Row(k), N,
                          static_cast<uint32_t>((v + t - c0) * 256));
        }
    }
}

// The slow stretch's composite: each accumulator's upper 16 bits are the channel value,
// blended over the destination like every other blit (an opaque result covers it).
uint32_t CompositeCell(uint32_t dest, const Cell& cell) {
    // The shift divides out the combined weight of about 65536. The min holds any excess from
    // weight rounding at 255.
    auto value = [&](int c) { return std::min<uint32_t>(cell.channel[c] >> 16, 255); };
    const uint32_t a = value(3);
    // A cell with no alpha leaves the destination pixel untouched.
    if (a == 0)
        return dest;
    // Byte order is kept: accumulator 0 returns to the low byte and accumulator 2 to bits 16..23.
    return BlendPixel(dest, value(2) << 16 | value(1) << 8 | value(0), a);
}

}  // namespace

void MemoryImage::StretchBlt(Image* src, const TRect<int>& destRect, const TRect<double>& srcRect,
                             const Color& color, int drawMode, bool fast) {
    if (fast)
        FastStretchBlt(src, destRect, srcRect, color, drawMode);
    else
        SlowStretchBlt(src, destRect, srcRect, color, drawMode);
}

void MemoryImage::FastStretchBlt(Image* src, const TRect<int>& destRect,
                                 const TRect<double>& srcRect, const Color& color, int) {
    // Only white draws; any other colour leaves srcPixels null and the call returns.
    const uint32_t* srcPixels = color == Color::White ? SourcePixels(src) : nullptr;
    if (srcPixels == nullptr || destRect.IsEmpty() || src->GetWidth() <= 0 || src->GetHeight() <= 0)
        return;
    const TRect<int> d = destRect.Intersection(TRect<int>(0, 0, width, height));
    if (d.IsEmpty())
        return;
    // Steps come from the unclipped rectangles, and the origin moves by the clipped offset, so
    // clipping never shifts the sampling. destRect.x -2 with width 4 over a source width of 8
    // gives step 2 and a first sample at srcRect.x + 4.
    const double sxStep = srcRect.width / destRect.width;
    const double syStep = srcRect.height / destRect.height;
    const std::vector<int> columns =
        SampleIndices(srcRect.x + (d.x - destRect.x) * sxStep, sxStep, d.width, src->GetWidth());
    const std::vector<int> rows =
        SampleIndices(srcRect.y + (d.y - destRect.y) * syStep, syStep, d.height, src->GetHeight());
    uint32_t* pixels = GetBits();
    if (pixels == nullptr)
        return;
    // One row of samples is reused for every destination row and blended whole.
    std::vector<uint32_t> sampled(static_cast<size_t>(d.width));
    for (int j = 0; j < d.height; ++j) {
        const uint32_t* srcRow = srcPixels + static_cast<size_t>(rows[j]) * src->GetWidth();
        for (int i = 0; i < d.width; ++i) sampled[i] = srcRow[columns[i]];
        BlendRow(pixels + static_cast<size_t>(d.y + j) * width + d.x, sampled.data(), d.width);
    }
    BitsChanged();
}

void MemoryImage::SlowStretchBlt(Image* src, const TRect<int>& destRect,
                                 const TRect<double>& srcRect, const Color&, int) {
    const uint32_t* srcPixels = SourcePixels(src);
    // !(x > 0) also turns away NaN widths and heights.
    if (srcPixels == nullptr || destRect.IsEmpty() || src->GetWidth() <= 0 ||
        src->GetHeight() <= 0 || !(srcRect.width > 0) || !(srcRect.height > 0))
        return;
    SourceWindow win;
    win.pixels = srcPixels;
    win.imageWidth = src->GetWidth();
    win.imageHeight = src->GetHeight();
    // The window covers every source pixel srcRect touches. x 1.5 with width 3 gives x0 1 and cols
    // ceil(3.5) = 4, so pixels 1 to 4 are read.
    win.x0 = static_cast<int>(std::floor(srcRect.x));
    win.y0 = static_cast<int>(std::floor(srcRect.y));
    win.cols = static_cast<int>(std::ceil(srcRect.width + srcRect.x - win.x0));
    win.rows = static_cast<int>(std::ceil(srcRect.height + srcRect.y - win.y0));
    // N adds two margin columns on each side, and b likewise has H + 4 rows. The output reads rows
    // 1 to H and columns 1 to W.
    const int W = destRect.width, H = destRect.height, N = W + 4;

    CellGrid a(win.rows, N);
    // Each axis is chosen separately: magnified when the source span is shorter than the
    // destination, otherwise shrunk.
    if (srcRect.width < W)
        HorizontalMagnify(win, srcRect, W, a);
    else
        HorizontalShrink(win, srcRect, W, a);
    CellGrid b(H + 4, N);
    if (srcRect.height < H)
        VerticalMagnify(a, win.rows, srcRect, H, b);
    else
        VerticalShrink(a, win.rows, win.y0, srcRect, H, b);

    uint32_t* pixels = GetBits();
    if (pixels == nullptr)
        return;
    for (int j = 0; j < H; ++j) {
        const int y = destRect.y + j;
        // Clipping to this image is done per pixel, after the whole grid is built.
        if (y < 0 || y >= height)
            continue;
        const Cell* row = b.Row(j + 1);
        for (int i = 0; i < W; ++i) {
            const int x = destRect.x + i;
            if (x >= 0 && x < width)
                pixels[static_cast<size_t>(y) * width + x] =
                    CompositeCell(pixels[static_cast<size_t>(y) * width + x], row[i + 1]);
        }
    }
    BitsChanged();
}

}  // namespace Vela
