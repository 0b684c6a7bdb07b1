// Row kernels of the software blitters, with SSE2 paths for the common cases (opaque
// or transparent source runs, opaque destinations) and exact scalar code for the rest.
#include "graphics/PixelRows.h"

#include <algorithm>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Vela {

namespace {

// Each of the three colour channels sums to an index in 0..510 of gAddClampTable, and the entry is
// shifted back into place; the destination alpha byte is kept and the source alpha is never read.
uint32_t AddPixel(uint32_t dest, uint32_t src) {
    auto channel = [&](int shift) {
        return static_cast<uint32_t>(
                   gAddClampTable[((dest >> shift) & 0xFF) + ((src >> shift) & 0xFF)])
               << shift;
    };
    return (dest & 0xFF000000) | channel(16) | channel(8) | channel(0);
}

// Bits 16..23 scale by m.blue, 8..15 by m.green and 0..7 by m.red, each as (c * f) >> 8; for
// example, 200 at factor 128 gives 100. The alpha byte comes out as 0, which AddPixel does not
// read anyway.
uint32_t ScaleColor(uint32_t src, const ColorModulation& m) {
    return (((src >> 16) & 0xFF) * m.blue >> 8) << 16 | (((src >> 8) & 0xFF) * m.green >> 8) << 8 |
           ((src & 0xFF) * m.red >> 8);
}

#if defined(__SSE2__)

constexpr uint32_t ALPHA_MASK = 0xFF000000;

inline __m128i Load(const uint32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void Store(uint32_t* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// Each 32-bit lane is cut to its alpha byte and compared whole; movemask gives one bit per byte,
// so 0xFFFF means all four pixels matched.
inline bool AllAlpha(__m128i pixels, __m128i alphaValue) {
    const __m128i alpha = _mm_and_si128(pixels, _mm_set1_epi32(static_cast<int>(ALPHA_MASK)));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaValue)) == 0xFFFF;
}
inline bool AllTransparent(__m128i pixels) {
    return AllAlpha(pixels, _mm_setzero_si128());
}
inline bool AllOpaque(__m128i pixels) {
    return AllAlpha(pixels, _mm_set1_epi32(static_cast<int>(ALPHA_MASK)));
}

// An opaque source pixel blends at w = 255 over anything: each channel (c * 255) >> 8,
// which is c - 1 saturated at 0, and alpha 255.
inline __m128i OpaqueOver(__m128i src) {
    // The destination is never read, so an opaque group is a pure store.
    return _mm_or_si128(_mm_subs_epu8(src, _mm_set1_epi32(0x00010101)),
                        _mm_set1_epi32(static_cast<int>(ALPHA_MASK)));
}

// Broadcasts each pixel's alpha lane to its four 16-bit lanes.
inline __m128i AlphaLanes(__m128i pixels16) {
    // The input holds two pixels as R, G, B, A in lanes 0..3 and 4..7; selector 0xFF copies lane 3
    // across the low half and lane 7 across the high half.
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels16, 0xFF), 0xFF);
}

// ((d * (256 - w)) >> 8) + ((s * w) >> 8) per 16-bit lane.
inline __m128i Mix(__m128i d16, __m128i s16, __m128i w16) {
    // With channels at most 255 and keep at most 256, each product fits an unsigned 16-bit lane,
    // and the logical shift keeps it unsigned. For example, w = 128, d = 200, s = 100 gives 100 +
    // 50 = 150. At w = 255 the destination term is 0 and s becomes s - 1, with 0 staying 0, as
    // OpaqueOver relies on.
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(256), w16);
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(d16, keep), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(s16, w16), 8));
}

// Over an opaque destination the blend's na is 255 and w equals the source alpha.
inline __m128i BlendOverOpaque(__m128i d, __m128i s) {
    const __m128i zero = _mm_setzero_si128();
    // The low half holds pixels 0 and 1 and the high half pixels 2 and 3; each source half's own
    // alpha lanes serve as its weights.
    const __m128i sLo = _mm_unpacklo_epi8(s, zero), sHi = _mm_unpackhi_epi8(s, zero);
    const __m128i lo = Mix(_mm_unpacklo_epi8(d, zero), sLo, AlphaLanes(sLo));
    const __m128i hi = Mix(_mm_unpackhi_epi8(d, zero), sHi, AlphaLanes(sHi));
    // The mixed alpha lane is overwritten, since an opaque destination stays opaque.
    return _mm_or_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(static_cast<int>(ALPHA_MASK)));
}

// The blend over any destination: na and w looked up per pixel, the channels mixed
// four pixels at a time.
inline __m128i BlendOverAny(__m128i d, __m128i s) {
    // The index (da << 8) | sa stays below 65536, so the low word of each 32-bit lane (words 0, 2,
    // 4, 6) holds it whole.
    const __m128i index =
        _mm_or_si128(_mm_slli_epi32(_mm_srli_epi32(d, 24), 8), _mm_srli_epi32(s, 24));
    __m128i entries = _mm_setzero_si128();
    entries = _mm_insert_epi16(entries, gBlendTable[_mm_extract_epi16(index, 0)], 0);
    entries = _mm_insert_epi16(entries, gBlendTable[_mm_extract_epi16(index, 2)], 1);
    entries = _mm_insert_epi16(entries, gBlendTable[_mm_extract_epi16(index, 4)], 2);
    entries = _mm_insert_epi16(entries, gBlendTable[_mm_extract_epi16(index, 6)], 3);
    const __m128i zero = _mm_setzero_si128();
    // Each table entry carries the weight in its low byte and the resulting alpha in its high
    // byte.
    const __m128i w = _mm_and_si128(entries, _mm_set1_epi16(0xFF));
    // This gives w0 w0 w1 w1 w2 w2 w3 w3; the 32-bit unpacks below widen it to w0 four times then
    // w1 four times for the low half, and w2 and w3 for the high half, one weight per channel
    // lane.
    const __m128i pairs = _mm_unpacklo_epi16(w, w);
    const __m128i lo = Mix(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero),
                           _mm_unpacklo_epi32(pairs, pairs));
    const __m128i hi = Mix(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero),
                           _mm_unpackhi_epi32(pairs, pairs));
    const __m128i colour = _mm_and_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(0x00FFFFFF));
    // Shifting right by 8 leaves each pixel's alpha in 16-bit lanes 0..3; interleaving with zero
    // widens them to 32 bits before the move into the top byte.
    const __m128i alpha = _mm_slli_epi32(_mm_unpacklo_epi16(_mm_srli_epi16(entries, 8), zero), 24);
    return _mm_or_si128(colour, alpha);
}

// The coloured blend over an opaque destination: w = (sa * ca) / 255 and the source
// term (sc * mc * w) >> 16.
inline __m128i ColoredHalfOverOpaque(__m128i d16, __m128i s16, __m128i ca16, __m128i m16) {
    const __m128i x = _mm_mullo_epi16(AlphaLanes(s16), ca16);
    // The expression (x + 1 + (x >> 8)) >> 8 divides by 255 without a divide. For example, x =
    // 65025 gives (65025 + 1 + 254) >> 8 = 255, and x = 32640 (sa 128, ca 255) gives 32768 >> 8 =
    // 128.
    const __m128i w =
        _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(256), w);
    // mullo keeps sc * mc modulo 65536, so that product must fit 16 bits. mulhi_epu16 then returns
    // the top half of the 32-bit product with w, which is the >> 16 of the formula. The alpha
    // lane's factor is 0, so its source term is 0.
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(d16, keep), 8),
                         _mm_mulhi_epu16(_mm_mullo_epi16(s16, m16), w));
}

inline __m128i ChannelFactors(const ColorModulation& m) {
    // _mm_set_epi16 lists lanes from 7 down to 0, so lanes 0..2 and 4..6 get red, green and blue,
    // matching bytes 0..2 of each 0xAABBGGRR pixel, and both alpha lanes get 0.
    return _mm_set_epi16(0, static_cast<short>(m.blue), static_cast<short>(m.green),
                         static_cast<short>(m.red), 0, static_cast<short>(m.blue),
                         static_cast<short>(m.green), static_cast<short>(m.red));
}

#endif

}  // namespace

[[gnu::always_inline]] static inline void FillRowImpl(uint32_t* dest, int count, uint32_t pixel) {
    int i = 0;
#if defined(__SSE2__)
    // Pixels are written one at a time until dest + i is 16-byte aligned, as _mm_store_si128
    // requires. For example, a row starting 8 bytes past a boundary with count 23 takes 2 scalar
    // pixels, one block of 16, one of 4 and 1 tail pixel.
    for (; i < count && (reinterpret_cast<uintptr_t>(dest + i) & 15) != 0; ++i) dest[i] = pixel;
    const __m128i v = _mm_set1_epi32(static_cast<int>(pixel));
    for (; i + 16 <= count; i += 16) {
        auto* p = reinterpret_cast<__m128i*>(dest + i);
        _mm_store_si128(p, v);
        _mm_store_si128(p + 1, v);
        _mm_store_si128(p + 2, v);
        _mm_store_si128(p + 3, v);
    }
    for (; i + 4 <= count; i += 4) _mm_store_si128(reinterpret_cast<__m128i*>(dest + i), v);
#endif
    for (; i < count; ++i) dest[i] = pixel;
}

[[gnu::always_inline]] static inline void BlendFillRowImpl(uint32_t* dest, int count,
                                                           uint32_t pixel, uint32_t alpha) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Every pixel uses the same weight, and unpacking the broadcast pixel puts the same colour in
    // both halves, so s16 serves the low and high pixel pairs alike.
    const __m128i w = _mm_set1_epi16(static_cast<short>(alpha));
    const __m128i s16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(pixel)), zero);
    for (; i + 4 <= count; i += 4) {
        const __m128i d = Load(dest + i);
        // Vector blending needs all four destinations opaque; any other group goes through
        // BlendPixel pixel by pixel and skips the vector store.
        if (!AllOpaque(d)) {
            for (int k = i; k < i + 4; ++k) dest[k] = BlendPixel(dest[k], pixel, alpha);
            continue;
        }
        const __m128i lo = Mix(_mm_unpacklo_epi8(d, zero), s16, w);
        const __m128i hi = Mix(_mm_unpackhi_epi8(d, zero), s16, w);
        Store(dest + i,
              _mm_or_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(static_cast<int>(ALPHA_MASK))));
    }
#endif
    for (; i < count; ++i) dest[i] = BlendPixel(dest[i], pixel, alpha);
}

[[gnu::always_inline]] static inline void BlendRowImpl(uint32_t* dest, const uint32_t* src,
                                                       int count) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= count; i += 4) {
        const __m128i s = Load(src + i);
        // A group of transparent sources is skipped without reading the destination.
        if (AllTransparent(s))
            continue;
        if (AllOpaque(s)) {
            Store(dest + i, OpaqueOver(s));
            continue;
        }
        const __m128i d = Load(dest + i);
        // The destination is read only now, so that the cheaper form can be chosen when it is
        // wholly opaque.
        Store(dest + i, AllOpaque(d) ? BlendOverOpaque(d, s) : BlendOverAny(d, s));
    }
#endif
    for (; i < count; ++i) dest[i] = BlendPixel(dest[i], src[i], src[i] >> 24);
}

// No source pixel is tested here; every one is treated as opaque.
[[gnu::always_inline]] static inline void OpaqueOverRowImpl(uint32_t* dest, const uint32_t* src,
                                                            int count) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= count; i += 16) {
        const __m128i s0 = Load(src + i), s1 = Load(src + i + 4), s2 = Load(src + i + 8),
                      s3 = Load(src + i + 12);
        Store(dest + i, OpaqueOver(s0));
        Store(dest + i + 4, OpaqueOver(s1));
        Store(dest + i + 8, OpaqueOver(s2));
        Store(dest + i + 12, OpaqueOver(s3));
    }
    for (; i + 4 <= count; i += 4) Store(dest + i, OpaqueOver(Load(src + i)));
#endif
    for (; i < count; ++i) dest[i] = BlendPixel(dest[i], src[i], 255);
}

[[gnu::always_inline]] static inline void BlendRowByRunsImpl(uint32_t* dest, const uint32_t* src,
                                                             const uint8_t* runs, int count) {
    int i = 0;
    while (i < count) {
        // runs[i] is the length of the run starting at pixel i, clipped to the pixels left in the
        // row; for example, runs[i] = 5 with 3 pixels left gives 3. Because i advances by this
        // length, each run start must hold a nonzero entry.
        const int length = std::min(static_cast<int>(runs[i]), count - i);
        // The first pixel's alpha decides the whole run: 255 takes the opaque copy, 0 leaves the
        // destination untouched, and any other value goes through BlendRowImpl, which still tests
        // each group.
        const uint32_t alpha = src[i] >> 24;
        if (alpha == 255)
            OpaqueOverRowImpl(dest + i, src + i, length);
        else if (alpha != 0)
            BlendRowImpl(dest + i, src + i, length);
        i += length;
    }
}

[[gnu::always_inline]] static inline void BlendRowColoredImpl(uint32_t* dest, const uint32_t* src,
                                                              int count, const ColorModulation& m) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i factors = ChannelFactors(m);
    // The vector path weights every source alpha by the single entry m.coverage[255].
    const __m128i ca = _mm_set1_epi16(static_cast<short>(m.coverage[255]));
    for (; i + 4 <= count; i += 4) {
        const __m128i s = Load(src + i);
        if (AllTransparent(s))
            continue;
        const __m128i d = Load(dest + i);
        if (!AllOpaque(d)) {
            for (int k = i; k < i + 4; ++k) dest[k] = BlendPixelColored(dest[k], src[k], m);
            continue;
        }
        // A source pixel of alpha 0 in a mixed group gets w = 0 and keep = 256, so its destination
        // is rewritten unchanged.
        const __m128i lo = ColoredHalfOverOpaque(_mm_unpacklo_epi8(d, zero),
                                                 _mm_unpacklo_epi8(s, zero), ca, factors);
        const __m128i hi = ColoredHalfOverOpaque(_mm_unpackhi_epi8(d, zero),
                                                 _mm_unpackhi_epi8(s, zero), ca, factors);
        Store(dest + i,
              _mm_or_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(static_cast<int>(ALPHA_MASK))));
    }
#endif
    for (; i < count; ++i) dest[i] = BlendPixelColored(dest[i], src[i], m);
}

[[gnu::always_inline]] static inline void AddRowImpl(uint32_t* dest, const uint32_t* src,
                                                     int count) {
    int i = 0;
#if defined(__SSE2__)
    // Zeroing the source alpha makes the saturating byte add leave the destination alpha as it
    // was, while colour bytes saturate; for example, 200 + 100 gives 255.
    const __m128i colorMask = _mm_set1_epi32(0x00FFFFFF);
    auto add = [&](int k) {
        Store(dest + k, _mm_adds_epu8(Load(dest + k), _mm_and_si128(Load(src + k), colorMask)));
    };
    for (; i + 16 <= count; i += 16) {
        add(i);
        add(i + 4);
        add(i + 8);
        add(i + 12);
    }
    for (; i + 4 <= count; i += 4) add(i);
#endif
    for (; i < count; ++i) dest[i] = AddPixel(dest[i], src[i]);
}

[[gnu::always_inline]] static inline void AddRowColoredImpl(uint32_t* dest, const uint32_t* src,
                                                            int count, const ColorModulation& m) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i factors = ChannelFactors(m);
    for (; i + 4 <= count; i += 4) {
        const __m128i s = Load(src + i);
        // Each lane becomes (sc * mc) >> 8; for example, 200 at factor 128 gives 100. The 0 factor
        // in both alpha lanes adds nothing to the destination alpha.
        const __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), factors), 8);
        const __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), factors), 8);
        // packus clamps to bytes and adds_epu8 saturates the sum; for example, a destination
        // channel of 180 plus 100 gives 255.
        Store(dest + i, _mm_adds_epu8(Load(dest + i), _mm_packus_epi16(lo, hi)));
    }
#endif
    for (; i < count; ++i) dest[i] = AddPixel(dest[i], ScaleColor(src[i], m));
}

// Public entry points; the row loops above are inlined into the whole-blit loops below.
void FillRow(uint32_t* dest, int count, uint32_t pixel) {
    FillRowImpl(dest, count, pixel);
}
void BlendFillRow(uint32_t* dest, int count, uint32_t pixel, uint32_t alpha) {
    BlendFillRowImpl(dest, count, pixel, alpha);
}
void BlendRow(uint32_t* dest, const uint32_t* src, int count) {
    BlendRowImpl(dest, src, count);
}
void BlendRowColored(uint32_t* dest, const uint32_t* src, int count, const ColorModulation& m) {
    BlendRowColoredImpl(dest, src, count, m);
}
void AddRow(uint32_t* dest, const uint32_t* src, int count) {
    AddRowImpl(dest, src, count);
}
void AddRowColored(uint32_t* dest, const uint32_t* src, int count, const ColorModulation& m) {
    AddRowColoredImpl(dest, src, count, m);
}

// Calls rowOp(dest row, source row, offset of the source row) for every row of a blit.
template <typename RowOp>
[[gnu::always_inline]] inline void ForEachRow(const BlitRows& rows, RowOp rowOp) {
    for (int j = 0; j < rows.height; ++j) {
        // Offsets are computed in ptrdiff_t so that row times stride cannot overflow int. The
        // source offset is also passed on for tables laid out like the source.
        const ptrdiff_t srcOffset = static_cast<ptrdiff_t>(j) * rows.srcStride;
        rowOp(rows.dest + static_cast<ptrdiff_t>(j) * rows.destStride, rows.src + srcOffset,
              srcOffset);
    }
}

void BlendRows(const BlitRows& rows, const uint8_t* runs) {
    ForEachRow(rows, [&](uint32_t* d, const uint32_t* s, ptrdiff_t srcOffset) {
        // The run table shares the source's stride, so the same offset finds this row's runs;
        // without a table, every group is tested pixel by pixel.
        if (runs != nullptr)
            BlendRowByRunsImpl(d, s, runs + srcOffset, rows.width);
        else
            BlendRowImpl(d, s, rows.width);
    });
}

void OpaqueOverRows(const BlitRows& rows) {
    ForEachRow(rows, [&](uint32_t* d, const uint32_t* s, ptrdiff_t) {
        OpaqueOverRowImpl(d, s, rows.width);
    });
}

void BlendRowsColored(const BlitRows& rows, const ColorModulation& m) {
    ForEachRow(rows, [&](uint32_t* d, const uint32_t* s, ptrdiff_t) {
        BlendRowColoredImpl(d, s, rows.width, m);
    });
}

void AddRows(const BlitRows& rows) {
    ForEachRow(rows,
               [&](uint32_t* d, const uint32_t* s, ptrdiff_t) { AddRowImpl(d, s, rows.width); });
}

void AddRowsColored(const BlitRows& rows, const ColorModulation& m) {
    ForEachRow(rows, [&](uint32_t* d, const uint32_t* s, ptrdiff_t) {
        AddRowColoredImpl(d, s, rows.width, m);
    });
}

void PrefetchRows(const void* first, size_t stride, int rows, size_t rowBytes, bool forWriting) {
    constexpr uintptr_t kLine = 64;
    // Beyond this the requests would push out what they are meant to bring in sooner.
    constexpr int kMostLines = 512;
    int lines = 0;
    for (int row = 0; row < rows && lines < kMostLines; ++row) {
        // Here stride is in bytes, unlike the pixel strides of BlitRows.
        const auto start = reinterpret_cast<uintptr_t>(first) + size_t(row) * stride;
        // Each row's start is rounded down to a 64-byte line, and one request goes out per line up
        // to the row's end. For example, start 0x1030 with 100 bytes asks for 0x1000, 0x1040 and
        // 0x1080. The 512-line cap counts across all rows.
        for (uintptr_t line = start & ~(kLine - 1); line < start + rowBytes && lines < kMostLines;
             line += kLine, ++lines) {
            // __builtin_prefetch needs its read/write argument as a compile-time constant, hence
            // two calls rather than passing forWriting.
            if (forWriting)
                __builtin_prefetch(reinterpret_cast<const void*>(line), 1);
            else
                __builtin_prefetch(reinterpret_cast<const void*>(line), 0);
        }
    }
}

void FillRows(uint32_t* dest, int stride, int width, int height, uint32_t pixel) {
    for (int j = 0; j < height; ++j)
        FillRowImpl(dest + static_cast<ptrdiff_t>(j) * stride, width, pixel);
}

void BlendFillRows(uint32_t* dest, int stride, int width, int height, uint32_t pixel,
                   uint32_t alpha) {
    for (int j = 0; j < height; ++j)
        BlendFillRowImpl(dest + static_cast<ptrdiff_t>(j) * stride, width, pixel, alpha);
}

}  // namespace Vela
