// The sprite row kernels of the screen surface: the one-pixel formulas, the same on four
// pixels in SSE2 and on eight in AVX2, and the walk over a blit's rows that jumps over the
// runs drawing nothing. The AVX2 code is compiled for that instruction set function by
// function and only called after the processor said it has it.
#include "graphics/SurfaceSpriteRows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VELA_SURFACE_AVX2 1
#define VELA_AVX2 __attribute__((target("avx2")))
#endif

// These loops are the reason the surface exists; let the compiler vectorise them.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("O3")
#endif

namespace Vela {

SpriteTint::SpriteTint(uint32_t red, uint32_t green, uint32_t blue, uint32_t tintAlpha)
    : color{red, green, blue},
      alpha(tintAlpha),
      scaled{tintAlpha * red / 255, tintAlpha * green / 255, tintAlpha * blue / 255} {}

namespace {

uint32_t Channel(uint32_t pixel, int c) {
    return pixel >> (16 - 8 * c) & 0xFF;
}

// --- one pixel ---

uint32_t BlendWhitePixel(uint32_t dest, uint32_t native) {
    const uint32_t a = native >> 24;
    return a == 255 ? native : native + FadedStandard(dest, 256 - a);
}

// Per channel (colour * source + 127) >> 8 for an opaque pixel under an opaque colour,
// else (scaled * source + destination * keep + 127) >> 8 with keep = 256 - alpha * a / 255,
// of which only the low byte is kept (the vector lanes wrap the sum at 16 bits to the same).
uint32_t BlendTintedPixel(uint32_t dest, uint32_t native, const SpriteTint& t) {
    const uint32_t a = native >> 24;
    uint32_t out = 0;
    if (a == 255 && t.alpha == 255) {
        for (int c = 0; c < 3; ++c)
            out |= ((t.color[c] * Channel(native, c) + 127) >> 8) << (16 - 8 * c);
        return out;
    }
    const uint32_t keep = 256 - t.alpha * a / 255;
    for (int c = 0; c < 3; ++c) {
        const uint32_t sum = t.scaled[c] * Channel(native, c) + Channel(dest, c) * keep + 127;
        out |= ((sum >> 8) & 0xFF) << (16 - 8 * c);
    }
    return out;
}

uint32_t AddWhitePixel(uint32_t dest, uint32_t native) {
    return AddStandard(dest, Channel(native, 0), Channel(native, 1), Channel(native, 2));
}

uint32_t AddTintedPixel(uint32_t dest, uint32_t native, const SpriteTint& t) {
    return AddStandard(dest, t.scaled[0] * Channel(native, 0) / 256,
                       t.scaled[1] * Channel(native, 1) / 256,
                       t.scaled[2] * Channel(native, 2) / 256);
}

bool Transparent(uint32_t native) {
    return (native >> 24) == 0;
}

bool Colourless(uint32_t native) {
    return (native & 0xFFFFFF) == 0;
}

// --- four pixels ---

#if defined(__SSE2__)
inline __m128i Load4(const uint32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

inline void Store4(uint32_t* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// A 16-bit value per pixel (in the low half of its 32-bit lane) spread over the pixel's
// four 16-bit lanes: pixels 0 and 1 in lo, 2 and 3 in hi.
inline void SpreadLanes(__m128i perPixel, __m128i& lo, __m128i& hi) {
    const __m128i both = _mm_or_si128(perPixel, _mm_slli_epi32(perPixel, 16));
    lo = _mm_unpacklo_epi32(both, both);
    hi = _mm_unpackhi_epi32(both, both);
}

// (c * weight + sum + 127) >> 8 per channel of four destination pixels, in 16-bit lanes;
// the top byte comes out 0. Products and sums wrap at 16 bits, which keeps the low byte
// of the shifted result exact.
inline __m128i WeighFour(__m128i dest, __m128i weight, __m128i sumLo, __m128i sumHi) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i bias = _mm_set1_epi16(127);
    __m128i weightLo, weightHi;
    SpreadLanes(weight, weightLo, weightHi);
    __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(dest, zero), weightLo);
    __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(dest, zero), weightHi);
    lo = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(lo, sumLo), bias), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(hi, sumHi), bias), 8);
    return _mm_and_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(0x00FFFFFF));
}

// Where `keep` is all ones the destination pixel stays, else the drawn one is taken.
inline __m128i KeepWhere(__m128i keep, __m128i dest, __m128i drawn) {
    return _mm_or_si128(_mm_and_si128(keep, dest), _mm_andnot_si128(keep, drawn));
}

// BlendWhitePixel on four pixels; a transparent one keeps its destination. An opaque
// pixel's weight is 0: 256 - 255 would leave a rounding of the destination.
inline __m128i BlendWhiteFour(__m128i dest, __m128i native) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha = _mm_srli_epi32(native, 24);
    const __m128i keep = _mm_add_epi32(_mm_sub_epi32(_mm_set1_epi32(256), alpha),
                                       _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255)));
    const __m128i blended = _mm_add_epi32(native, WeighFour(dest, keep, zero, zero));
    return KeepWhere(_mm_cmpeq_epi32(alpha, zero), dest, blended);
}

// The tint in 16-bit lanes: scaled per channel (0 in the alpha lane) and its alpha.
struct TintLanes {
    __m128i scaled;
    __m128i alpha;
    bool opaque;

    explicit TintLanes(const SpriteTint& t)
        : scaled(_mm_set_epi16(0, short(t.scaled[0]), short(t.scaled[1]), short(t.scaled[2]), 0,
                               short(t.scaled[0]), short(t.scaled[1]), short(t.scaled[2]))),
          alpha(_mm_set1_epi32(int(t.alpha))),
          opaque(t.alpha == 255) {}
};

// BlendTintedPixel on four pixels; a transparent one keeps its destination. Under an
// opaque tint scaled equals the colour, so an opaque pixel is the same sum at weight 0.
inline __m128i BlendTintedFour(__m128i dest, __m128i native, const TintLanes& t) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha = _mm_srli_epi32(native, 24);
    // alpha * tint alpha fits the low 16 bits; x / 255 is (x * 0x8081) >> 23 for 16-bit x.
    const __m128i product = _mm_mullo_epi16(alpha, t.alpha);
    const __m128i share = _mm_srli_epi32(_mm_mulhi_epu16(product, _mm_set1_epi32(0x8081)), 7);
    __m128i keep = _mm_sub_epi32(_mm_set1_epi32(256), share);
    if (t.opaque)
        keep = _mm_andnot_si128(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255)), keep);
    const __m128i sumLo = _mm_mullo_epi16(_mm_unpacklo_epi8(native, zero), t.scaled);
    const __m128i sumHi = _mm_mullo_epi16(_mm_unpackhi_epi8(native, zero), t.scaled);
    return KeepWhere(_mm_cmpeq_epi32(alpha, zero), dest, WeighFour(dest, keep, sumLo, sumHi));
}

// A saturating add of `addend`'s colour where `native` has colour; a colourless pixel
// keeps every bit of its destination.
inline __m128i AddFour(__m128i dest, __m128i native, __m128i addend) {
    const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
    const __m128i none = _mm_cmpeq_epi32(_mm_and_si128(native, rgb), _mm_setzero_si128());
    const __m128i sum = _mm_and_si128(_mm_adds_epu8(dest, _mm_and_si128(addend, rgb)), rgb);
    return KeepWhere(none, dest, sum);
}

// The colour of four pixels multiplied per channel by scaled / 256 (scaled <= 255).
inline __m128i ScaleFour(__m128i native, __m128i scaled) {
    const __m128i zero = _mm_setzero_si128();
    __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(native, zero), scaled), 8);
    __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(native, zero), scaled), 8);
    return _mm_packus_epi16(lo, hi);
}
#endif

// --- eight pixels: the four-pixel code on both 128-bit halves at once ---

#if defined(VELA_SURFACE_AVX2)
VELA_AVX2 inline __m256i Load8(const uint32_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

VELA_AVX2 inline void Store8(uint32_t* p, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

VELA_AVX2 inline __m256i WeighEight(__m256i dest, __m256i weight, __m256i sumLo, __m256i sumHi) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i bias = _mm256_set1_epi16(127);
    const __m256i both = _mm256_or_si256(weight, _mm256_slli_epi32(weight, 16));
    __m256i lo =
        _mm256_mullo_epi16(_mm256_unpacklo_epi8(dest, zero), _mm256_unpacklo_epi32(both, both));
    __m256i hi =
        _mm256_mullo_epi16(_mm256_unpackhi_epi8(dest, zero), _mm256_unpackhi_epi32(both, both));
    lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(lo, sumLo), bias), 8);
    hi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(hi, sumHi), bias), 8);
    return _mm256_and_si256(_mm256_packus_epi16(lo, hi), _mm256_set1_epi32(0x00FFFFFF));
}

VELA_AVX2 inline __m256i BlendWhiteEight(__m256i dest, __m256i native) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alpha = _mm256_srli_epi32(native, 24);
    const __m256i keep = _mm256_add_epi32(_mm256_sub_epi32(_mm256_set1_epi32(256), alpha),
                                          _mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(255)));
    const __m256i blended = _mm256_add_epi32(native, WeighEight(dest, keep, zero, zero));
    return _mm256_blendv_epi8(blended, dest, _mm256_cmpeq_epi32(alpha, zero));
}

VELA_AVX2 inline __m256i BlendTintedEight(__m256i dest, __m256i native, const TintLanes& t) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i scaled = _mm256_broadcastsi128_si256(t.scaled);
    const __m256i alpha = _mm256_srli_epi32(native, 24);
    const __m256i product = _mm256_mullo_epi16(alpha, _mm256_broadcastsi128_si256(t.alpha));
    const __m256i share =
        _mm256_srli_epi32(_mm256_mulhi_epu16(product, _mm256_set1_epi32(0x8081)), 7);
    __m256i keep = _mm256_sub_epi32(_mm256_set1_epi32(256), share);
    if (t.opaque)
        keep = _mm256_andnot_si256(_mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(255)), keep);
    const __m256i sumLo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(native, zero), scaled);
    const __m256i sumHi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(native, zero), scaled);
    return _mm256_blendv_epi8(WeighEight(dest, keep, sumLo, sumHi), dest,
                              _mm256_cmpeq_epi32(alpha, zero));
}

VELA_AVX2 inline __m256i AddEight(__m256i dest, __m256i native, __m256i addend) {
    const __m256i rgb = _mm256_set1_epi32(0x00FFFFFF);
    const __m256i none = _mm256_cmpeq_epi32(_mm256_and_si256(native, rgb), _mm256_setzero_si256());
    const __m256i sum =
        _mm256_and_si256(_mm256_adds_epu8(dest, _mm256_and_si256(addend, rgb)), rgb);
    return _mm256_blendv_epi8(sum, dest, none);
}

VELA_AVX2 inline __m256i ScaleEight(__m256i native, __m256i scaled) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i lo =
        _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(native, zero), scaled), 8);
    __m256i hi =
        _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(native, zero), scaled), 8);
    return _mm256_packus_epi16(lo, hi);
}
#endif

// --- the four kinds of row, each at every width ---

struct BlendWhite {
    explicit BlendWhite(const SpriteTint&) {}
    static bool Skip(uint32_t native) { return Transparent(native); }
    uint32_t One(uint32_t dest, uint32_t native) const { return BlendWhitePixel(dest, native); }
#if defined(__SSE2__)
    __m128i Four(__m128i dest, __m128i native) const {
        return BlendWhiteFour(dest, native);
    }
#endif
#if defined(VELA_SURFACE_AVX2)
    VELA_AVX2 __m256i Eight(__m256i dest, __m256i native) const {
        return BlendWhiteEight(dest, native);
    }
#endif
};

// What the two tinted kinds keep of the tint.
struct TintedKernel {
    const SpriteTint& tint;
#if defined(__SSE2__)
    TintLanes lanes;
    explicit TintedKernel(const SpriteTint& t) : tint(t), lanes(t) {}
#else
    explicit TintedKernel(const SpriteTint& t) : tint(t) {}
#endif
};

struct BlendTinted : TintedKernel {
    using TintedKernel::TintedKernel;
    static bool Skip(uint32_t native) { return Transparent(native); }
    uint32_t One(uint32_t dest, uint32_t native) const {
        return BlendTintedPixel(dest, native, tint);
    }
#if defined(__SSE2__)
    __m128i Four(__m128i dest, __m128i native) const {
        return BlendTintedFour(dest, native, lanes);
    }
#endif
#if defined(VELA_SURFACE_AVX2)
    VELA_AVX2 __m256i Eight(__m256i dest, __m256i native) const {
        return BlendTintedEight(dest, native, lanes);
    }
#endif
};

struct AddWhite {
    explicit AddWhite(const SpriteTint&) {}
    static bool Skip(uint32_t native) { return Colourless(native); }
    uint32_t One(uint32_t dest, uint32_t native) const { return AddWhitePixel(dest, native); }
#if defined(__SSE2__)
    __m128i Four(__m128i dest, __m128i native) const {
        return AddFour(dest, native, native);
    }
#endif
#if defined(VELA_SURFACE_AVX2)
    VELA_AVX2 __m256i Eight(__m256i dest, __m256i native) const {
        return AddEight(dest, native, native);
    }
#endif
};

struct AddTinted : TintedKernel {
    using TintedKernel::TintedKernel;
    static bool Skip(uint32_t native) { return Colourless(native); }
    uint32_t One(uint32_t dest, uint32_t native) const {
        return AddTintedPixel(dest, native, tint);
    }
#if defined(__SSE2__)
    __m128i Four(__m128i dest, __m128i native) const {
        return AddFour(dest, native, ScaleFour(native, lanes.scaled));
    }
#endif
#if defined(VELA_SURFACE_AVX2)
    VELA_AVX2 __m256i Eight(__m256i dest, __m256i native) const {
        return AddEight(dest, native,
                        ScaleEight(native, _mm256_broadcastsi128_si256(lanes.scaled)));
    }
#endif
};

// --- walking the rows ---

// Jumps over the runs the kernel skips and draws the rest a step of four at a time while
// four pixels are left; the kernel's Four leaves skipped pixels as they are. Returns where
// it stopped.
template <typename Kernel>
inline int FourAtATime(const Kernel& k, uint32_t* __restrict d, const uint32_t* __restrict n,
                       const uint8_t* __restrict r, int i, int count) {
#if defined(__SSE2__)
    while (i + 4 <= count) {
        if (Kernel::Skip(n[i])) {
            i += r[i];
            continue;
        }
        Store4(d + i, k.Four(Load4(d + i), Load4(n + i)));
        i += 4;
    }
#else
    (void)k, (void)d, (void)n, (void)r, (void)count;
#endif
    return i;
}

template <typename Kernel>
inline void OneAtATime(const Kernel& k, uint32_t* __restrict d, const uint32_t* __restrict n, int i,
                       int count) {
    for (; i < count; ++i)
        if (!Kernel::Skip(n[i]))
            d[i] = k.One(d[i], n[i]);
}

// The pixels from i to the end of a row of fewer than four more: one step over the row's
// last four, the pixels before i (already drawn) kept as they are.
template <typename Kernel>
inline void FinishRow(const Kernel& k, uint32_t* __restrict d, const uint32_t* __restrict n, int i,
                      int count) {
#if defined(__SSE2__)
    if (i < count && count >= 4) {
        const int start = count - 4;
        const __m128i dest = Load4(d + start);
        const __m128i done = _mm_cmpgt_epi32(_mm_set1_epi32(i - start), _mm_setr_epi32(0, 1, 2, 3));
        Store4(d + start, KeepWhere(done, dest, k.Four(dest, Load4(n + start))));
        return;
    }
#endif
    OneAtATime(k, d, n, i, count);
}

template <typename Kernel>
void NarrowRows(const BlitRows& rows, const uint8_t* runs, const SpriteTint& tint) {
    const Kernel k(tint);
    for (int j = 0; j < rows.height; ++j) {
        uint32_t* d = rows.dest + size_t(j) * rows.destStride;
        const uint32_t* n = rows.src + size_t(j) * rows.srcStride;
        const int i = FourAtATime(k, d, n, runs + size_t(j) * rows.srcStride, 0, rows.width);
        FinishRow(k, d, n, i, rows.width);
    }
}

const SurfaceSpriteKernels kNarrow{NarrowRows<BlendWhite>, NarrowRows<BlendTinted>,
                                   NarrowRows<AddWhite>, NarrowRows<AddTinted>};

#if defined(VELA_SURFACE_AVX2)
template <typename Kernel>
VELA_AVX2 void WideRows(const BlitRows& rows, const uint8_t* runs, const SpriteTint& tint) {
    const Kernel k(tint);
    for (int j = 0; j < rows.height; ++j) {
        uint32_t* __restrict d = rows.dest + size_t(j) * rows.destStride;
        const uint32_t* __restrict n = rows.src + size_t(j) * rows.srcStride;
        const uint8_t* __restrict r = runs + size_t(j) * rows.srcStride;
        const int count = rows.width;
        int i = 0;
        while (i + 8 <= count) {
            if (Kernel::Skip(n[i])) {
                i += r[i];
                continue;
            }
            Store8(d + i, k.Eight(Load8(d + i), Load8(n + i)));
            i += 8;
        }
        if (i < count && count >= 8) {
            // The rest in one step over the row's last eight, as FinishRow does with four.
            const int start = count - 8;
            const __m256i dest = Load8(d + start);
            const __m256i done = _mm256_cmpgt_epi32(_mm256_set1_epi32(i - start),
                                                    _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
            Store8(d + start, _mm256_blendv_epi8(k.Eight(dest, Load8(n + start)), dest, done));
            continue;
        }
        FinishRow(k, d, n, FourAtATime(k, d, n, r, i, count), count);
    }
}

const SurfaceSpriteKernels kWide{WideRows<BlendWhite>, WideRows<BlendTinted>, WideRows<AddWhite>,
                                 WideRows<AddTinted>};

bool ProcessorHasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
#endif

}  // namespace

const SurfaceSpriteKernels& SurfaceSpritesNarrow() {
    return kNarrow;
}

const SurfaceSpriteKernels* SurfaceSpritesWide() {
#if defined(VELA_SURFACE_AVX2)
    static const bool available = ProcessorHasAvx2();
    return available ? &kWide : nullptr;
#else
    return nullptr;
#endif
}

const SurfaceSpriteKernels& SurfaceSprites() {
    static const SurfaceSpriteKernels& best =
        SurfaceSpritesWide() != nullptr ? *SurfaceSpritesWide() : SurfaceSpritesNarrow();
    return best;
}

}  // namespace Vela
