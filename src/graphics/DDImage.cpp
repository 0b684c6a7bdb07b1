// DDImage life cycle: the surface built from the pixels (with its colour key), the
// pixels read back from the surface, and the choice between the memory and surface paths.
#include "graphics/DDImage.h"

#include <vector>

#include "graphics/DDInterface.h"
#include "graphics/LinuxSurface.h"

namespace Vela {

DDImage::DDImage(DDInterface* owner)
    : MemoryImage(owner ? owner->app : nullptr), ddInterface(owner) {
    // A null owner yields an image with no surface path: GenerateDDSurface returns false and
    // GetBits has nothing to read back.
    if (ddInterface)
        ddInterface->AddDDImage(this);
}

DDImage::~DDImage() {
    ReleaseSurface();
    if (ddInterface)
        ddInterface->RemoveDDImage(this);
}

void DDImage::ReleaseSurface() {
    if (surface)
        surface->Release();
    // Cleared in every case, so the next GetSurface builds a fresh surface.
    surface = nullptr;
}

LinuxSurface* DDImage::GetSurface() {
    if (!surface)
        GenerateDDSurface();
    return surface;
}

void DDImage::DeleteDDSurface() {
    if (!surface)
        return;
    // The pixels are read back into bits before the surface goes, so an image whose pixels are
    // only in the surface keeps them.
    GetBits();
    ReleaseSurface();
}

void DDImage::SetVideoMemory(bool wantVideo) {
    if (wantVideo == wantVideoMemory)
        return;
    wantVideoMemory = wantVideo;
    // The pixels are kept before the surface is dropped; the next GetSurface rebuilds it with the
    // new memory preference.
    GetBits();
    ReleaseSurface();
}

void DDImage::Create(int newWidth, int newHeight) {
    FreeBits();
    // Negative sizes become 0.
    width = newWidth > 0 ? newWidth : 0;
    height = newHeight > 0 ? newHeight : 0;
    // The old surface would show stale pixels, so BitsChanged releases it.
    BitsChanged();
}

void DDImage::BitsChanged() {
    MemoryImage::BitsChanged();
    ReleaseSurface();
}

void DDImage::CommitBits() {
    if (surface)
        return;
    MemoryImage::CommitBits();
}

uint32_t* DDImage::GetBits() {
    if (bits)
        return bits.get();
    if (!surface)
        return MemoryImage::GetBits();
    // A surface-only image, or one without an interface, is never read back and gives null.
    if (surfaceOnly || !ddInterface)
        return nullptr;
    AllocateBits(false);
    const DDInterface& f = *ddInterface;
    auto channel = [](uint32_t p, int shift, int bitCount) {
        // Widens a bitCount-wide field to 8 bits with zero low bits: 5-bit red at shift 11, p
        // 0xF800, gives 0x1F << 3 = 0xF8, so white reads back as 0xF8, not 0xFF.
        return ((p >> shift) << (8 - bitCount)) & 0xFF;
    };
    const size_t count = size_t(width) * size_t(height);
    const uint32_t* from = surface->Pixels();
    uint32_t* to = bits.get();
    for (size_t i = 0; i < count; ++i) {
        uint32_t p = from[i];
        // The surface holds no alpha, so every pixel read back is opaque.
        to[i] = 0xFF000000u | channel(p, f.blueShift, f.blueBits) << 16 |
                channel(p, f.greenShift, f.greenBits) << 8 | channel(p, f.redShift, f.redBits);
    }
    return bits.get();
}

uint32_t DDImage::ChooseColorKey(const uint32_t* pixels, size_t count) const {
    uint32_t key = 0;
    // The first pixel that is not fully opaque gives the key; with none, the key is 0.
    size_t first = 0;
    while (first < count && (pixels[first] >> 24) == 255) ++first;
    if (first < count)
        key = pixels[first];
    bool opaqueUsesKey = false;
    // The scan stops at the first opaque pixel whose colour equals the key.
    for (size_t i = 0; i < count && !opaqueUsesKey; ++i)
        opaqueUsesKey = (pixels[i] >> 24) == 255 && ((pixels[i] ^ key) & 0xFFFFFF) == 0;
    if (!opaqueUsesKey)
        return key;
    // The lowest colour that no visible pixel has.
    std::vector<bool> used(size_t(1) << 24);
    // Any pixel with nonzero alpha marks its colour, partly transparent ones included; if 0x000000
    // and 0x000001 are used, the key is 0x000002.
    for (size_t i = 0; i < count; ++i)
        if (pixels[i] >> 24)
            used[pixels[i] & 0xFFFFFF] = true;
    uint32_t free = 0;
    while (free < used.size() && used[free]) ++free;
    return free;
}

bool DDImage::GenerateDDSurface() {
    if (surface)
        return true;
    if (!ddInterface)
        return false;
    // Committing first keeps hasAlpha and hasTrans current before they decide whether a surface is
    // made.
    CommitBits();
    if (hasAlpha)
        return false;
    surface = LinuxSurface::Create(unsigned(width), unsigned(height), wantVideoMemory);
    uint32_t* out = surface->Pixels();
    const size_t count = size_t(width) * size_t(height);
    if (!bits)
        return true;  // an image without pixels gets a black surface
    const uint32_t* pixels = bits.get();
    if (!hasTrans) {
        for (size_t i = 0; i < count; ++i) out[i] = ddInterface->GetColorRef(pixels[i]);
        return true;
    }
    uint32_t key = ChooseColorKey(pixels, count);
    uint32_t keyRef = ddInterface->GetColorRef(key);
    // Each pixel below full alpha is written as the key colour so the surface's colour key hides
    // it; the rest are converted by GetColorRef.
    for (size_t i = 0; i < count; ++i)
        out[i] = (pixels[i] >> 24) < 255 ? keyRef : ddInterface->GetColorRef(pixels[i]);
    surface->SetColorKey(key);
    return true;
}

void DDImage::KeepPixelsInSurfaceOnly() {
    // Pixels are kept while changes are still pending (bitsChanged) or while transparency or alpha
    // must survive, since the surface cannot give those back.
    if (!surface || !bits || !ddInterface || surfaceOnly || bitsChanged || hasTrans || hasAlpha)
        return;
    const DDInterface& f = *ddInterface;
    if (f.redBits != 8 || f.greenBits != 8 || f.blueBits != 8)
        return;  // a narrower screen format would lose colour on the way back
    FreeBits();
}

void DDImage::DropBitsAfterSurfaceDraw() {
    // The cached alpha and run-length data came from the old pixels; dropping them makes the next
    // blit rebuild them from the read-back pixels.
    PixelsChanged();
    FreeBits();
    nativeAlphaData.reset();
    rlAlphaData.reset();
    rlAdditiveData.reset();
}

// Images with transparency keep being drawn in memory; opaque ones on the surface.
bool DDImage::UsesMemoryPath() {
    // The flags are updated first; a transparent image then gets its pixels back (read from the
    // surface if needed) before drawing in memory.
    CommitBits();
    if (!hasAlpha && !hasTrans)
        return false;
    GetBits();
    return true;
}

void DDImage::FillRect(const TRect<int>& rect, const Color& color, int drawMode) {
    if (UsesMemoryPath()) {
        MemoryImage::FillRect(rect, color, drawMode);
        return;
    }
    // A draw mode other than normal or additive draws nothing and keeps the memory copy.
    if (drawMode == DRAWMODE_NORMAL)
        NormalFillRect(rect, color);
    else if (drawMode == DRAWMODE_ADDITIVE)
        AdditiveFillRect(rect, color);
    else
        return;
    DropBitsAfterSurfaceDraw();
}

void DDImage::Blt(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color,
                  int drawMode) {
    if (UsesMemoryPath()) {
        MemoryImage::Blt(src, x, y, srcRect, color, drawMode);
        return;
    }
    if (drawMode == DRAWMODE_NORMAL)
        NormalBlt(src, x, y, srcRect, color);
    else if (drawMode == DRAWMODE_ADDITIVE)
        AdditiveBlt(src, x, y, srcRect, color);
    else
        return;
    DropBitsAfterSurfaceDraw();
}

void DDImage::DrawLine(double x1, double y1, double x2, double y2, const Color& color,
                       int drawMode) {
    // An image with transparency or alpha draws no line here at all.
    if (hasAlpha || hasTrans)
        return;
    if (x1 == x2) {
        // From (3, 5) to (3, 2): top 2 and bottom 5 give a rectangle one pixel wide and 4 high.
        int top = int(y1 < y2 ? y1 : y2), bottom = int(y1 < y2 ? y2 : y1);
        FillRect(TRect<int>(int(x1), top, 1, bottom - top + 1), color, drawMode);
        return;
    }
    if (y1 == y2) {
        int left = int(x1 < x2 ? x1 : x2), right = int(x1 < x2 ? x2 : x1);
        FillRect(TRect<int>(left, int(y1), right - left + 1, 1), color, drawMode);
        return;
    }
    CommitBits();
    if (drawMode == DRAWMODE_NORMAL)
        NormalDrawLine(x1, y1, x2, y2, color);
    else if (drawMode == DRAWMODE_ADDITIVE)
        AdditiveDrawLine(x1, y1, x2, y2, color);
    else
        return;
    DropBitsAfterSurfaceDraw();
}

void DDImage::StretchBlt(Image* src, const TRect<int>& destRect, const TRect<double>& srcRect,
                         const Color& color, int drawMode, bool fast) {
    CommitBits();
    auto* ddSource = dynamic_cast<DDImage*>(src);
    // The fast path copies surfaces and so only serves an unscaled copy; a real stretch
    // goes through the resampling paths below instead of drawing nothing.
    bool unscaled = int(srcRect.width) == destRect.width && int(srcRect.height) == destRect.height;
    // Both GetSurface calls build the surfaces if they are absent; the fast copy is taken only
    // when both exist.
    if (fast && ddSource && unscaled && GetSurface() && ddSource->GetSurface()) {
        RECT to{destRect.x, destRect.y, destRect.x + destRect.width, destRect.y + destRect.height};
        RECT from{long(srcRect.x), long(srcRect.y), long(srcRect.x + srcRect.width),
                  long(srcRect.y + srcRect.height)};
        // The source's hasTrans is passed so its colour-keyed pixels stay unseen.
        surface->Blt(&to, ddSource->surface, &from, ddSource->hasTrans);
        DropBitsAfterSurfaceDraw();
        return;
    }
    if (!hasAlpha && !hasTrans) {
        // An opaque destination stretches into a temporary memory image at white, then draws that
        // with the requested colour and mode through Blt.
        MemoryImage stretched(app);
        stretched.Create(destRect.width, destRect.height);
        stretched.StretchBlt(src, TRect<int>(0, 0, destRect.width, destRect.height), srcRect,
                             Color::White, drawMode, fast);
        Blt(&stretched, destRect.x, destRect.y, TRect<int>(0, 0, destRect.width, destRect.height),
            color, drawMode);
        FreeBits();
        return;
    }
    // A destination with transparency draws in memory, so its pixels are made present first.
    GetBits();
    MemoryImage::StretchBlt(src, destRect, srcRect, color, drawMode, fast);
}

}  // namespace Vela
