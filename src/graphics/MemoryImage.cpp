// MemoryImage lifecycle: registration with the application, the pixel array with its
// guard word, the transparency flags and the invalidation of derived data.
#include "graphics/MemoryImage.h"

#include <algorithm>
#include <cstdio>

#include "graphics/GraphicsHost.h"
#include "graphics/ImageLib.h"

namespace Vela {

namespace {
// Copies count elements into a new array. A null source gives null, so a derived array the
// original never built stays unbuilt in the copy.
template <typename T>
std::unique_ptr<T[]> CopyArray(const std::unique_ptr<T[]>& source, size_t count) {
    if (!source)
        return nullptr;
    std::unique_ptr<T[]> copy(new T[count]);
    std::copy_n(source.get(), count, copy.get());
    return copy;
}
}  // namespace

// Registers with the application when there is one, and the destructor removes that registration.
// An image made with a null owner is never registered.
MemoryImage::MemoryImage(GraphicsHost* owner) : app(owner) {
    if (app != nullptr)
        app->AddMemoryImage(this);
}

std::atomic<unsigned> MemoryImage::drawingDataBuilt{0};

namespace {
// A copy needs the pixels even when the original keeps them in its file only.
const MemoryImage& WithPixels(const MemoryImage& image) {
    // GetBits on a released image reads its pixels back, so both the base copy and the array copy
    // below see them. This changes the original's state through a const reference.
    if (image.PixelsInFileOnly())
        const_cast<MemoryImage&>(image).GetBits();
    return image;
}
}  // namespace

MemoryImage::MemoryImage(const MemoryImage& other)
    : Image(WithPixels(other)),
      hasTrans(other.hasTrans),
      hasAlpha(other.hasAlpha),
      bitsChanged(other.bitsChanged),
      app(other.app) {
    // The Image base has already copied width and height. The extra word carries the guard word
    // over with the pixels.
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    bits = CopyArray(other.bits, count + 1);
    // Display-format data marked stale are left null in the copy, so their first use rebuilds them
    // for the current display. The run-length table by alpha depends on the pixels alone and is
    // copied whatever the flag.
    if (!other.nativeDataStale.load(std::memory_order_relaxed)) {
        nativeAlphaData = CopyArray(other.nativeAlphaData, count);
        rlAdditiveData = CopyArray(other.rlAdditiveData, count);
    }
    rlAlphaData = CopyArray(other.rlAlphaData, count);
    if (app != nullptr)
        app->AddMemoryImage(this);
}

MemoryImage::~MemoryImage() {
    if (app != nullptr)
        app->RemoveMemoryImage(this);
}

// Allocates one word more than width * height, for the guard word. With zero set, every word is
// value-initialised; otherwise the pixel words are left unset. A 0 x 0 image still gets the single
// guard word.
void MemoryImage::AllocateBits(bool zero) {
    const size_t count =
        static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
    bits.reset(zero ? new uint32_t[count + 1]() : new uint32_t[count + 1]);
    bits[count] = GUARD_WORD;
}

// With every pixel zero, CommitBits sets hasTrans and clears hasAlpha unless the mode was forced.
void MemoryImage::Create(int newWidth, int newHeight) {
    FreeBits();
    width = std::max(newWidth, 0);
    height = std::max(newHeight, 0);
    AllocateBits(true);
    BitsChanged();
    CommitBits();
}

// pixels must hold at least width * height words after clamping. A null array gives a zeroed image
// of that size.
void MemoryImage::SetBits(const uint32_t* pixels, int newWidth, int newHeight) {
    FreeBits();
    width = std::max(newWidth, 0);
    height = std::max(newHeight, 0);
    AllocateBits(pixels == nullptr);
    if (pixels != nullptr)
        std::copy_n(pixels, static_cast<size_t>(width) * static_cast<size_t>(height), bits.get());
    BitsChanged();
    CommitBits();
}

// Move-assigning releases any previous array. The caller's array needs width * height + 1 words,
// since the guard is written at index width * height. A null array is replaced by a zeroed one.
void MemoryImage::AdoptBits(std::unique_ptr<uint32_t[]> pixels, int newWidth, int newHeight) {
    width = std::max(newWidth, 0);
    height = std::max(newHeight, 0);
    bits = std::move(pixels);
    if (!bits)
        AllocateBits(true);
    bits[static_cast<size_t>(width) * static_cast<size_t>(height)] = GUARD_WORD;
    BitsChanged();
    CommitBits();
}

// There are three cases. An existing array is returned as it is. A released image reads its pixels
// back. An image never given pixels gets a zeroed array, without BitsChanged.
uint32_t* MemoryImage::GetBits() {
    if (!bits && pixelsInFileOnly)
        ReadPixelsBack();
    else if (!bits)
        AllocateBits(true);
    return bits.get();
}

bool MemoryImage::MayReleasePixels() const {
    return bits && pixelsAsInFile && !pixelsWanted && !forcedMode && !bitsChanged && hasAlpha &&
           !name.empty();
}

// nativeIsStandard is required because ReadPixelsBack's fallback decodes the display-format copy
// as 0x00RRGGBB. Stale native data would be dropped at the next draw, leaving that fallback
// nothing to decode.
bool MemoryImage::ReleasePixelsKeptInFile() {
    if (!MayReleasePixels() || !nativeAlphaData || !nativeIsStandard ||
        (!rlAlphaData && !rlAdditiveData) || nativeDataStale.load(std::memory_order_relaxed))
        return false;
    FreeBits();
    pixelsInFileOnly = true;
    releasedWithDrawingData = true;
    return true;
}

// This is refused once any drawing data exist, and refused a second time through releasedUndrawn.
// An image read back for its first draw can afterwards be released only by
// ReleasePixelsKeptInFile.
bool MemoryImage::ReleasePixelsUntilDrawn() {
    if (!MayReleasePixels() || releasedUndrawn || nativeAlphaData || rlAlphaData || rlAdditiveData)
        return false;
    FreeBits();
    pixelsInFileOnly = true;
    releasedUndrawn = true;
    return true;
}

void MemoryImage::ReadPixelsBack() {
    pixelsInFileOnly = false;
    // Wanted beside the drawing data: kept. Read for a first draw: released once more
    // when the drawing data are built.
    pixelsWanted = releasedWithDrawingData;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::unique_ptr<ImageLib::Image> file(ImageLib::GetImage(name));
    if (file && file->GetWidth() == width && file->GetHeight() == height) {
        // The decoded array itself, not a copy: several images read back side by side
        // would otherwise hold their pixels twice at once.
        bits = file->TakeBits();
        bits[count] = GUARD_WORD;
        return;
    }
    AllocateBits(false);
    std::fprintf(
        stderr,
        "%s changed while the program ran: its pixels are rebuilt from the screen's copy.\n",
        name.c_str());
    // Released only with a 0x00RRGGBB copy, each channel c * a >> 8 then * 255 >> 8.
    auto channel = [](uint32_t value, uint32_t alpha) {
        // This inverts the premultiplied store with rounding. For c = 200 and a = 128 the copy
        // holds 200 * 128 >> 8 = 100, then 100 * 255 >> 8 = 99, and (99 * 65536 / 255 + 64) / 128
        // gives back 199.
        return std::min<uint32_t>(255, (value * 65536 / 255 + alpha / 2) / alpha);
    };
    for (size_t i = 0; i < count; ++i) {
        // Native red sits in bits 16..23 and blue in bits 0..7, so each is swapped back into
        // 0xAABBGGRR order. A pixel with alpha 0 becomes 0 and its colour is lost.
        const uint32_t n = nativeAlphaData[i], a = n >> 24;
        bits[i] = a == 0 ? 0
                         : a << 24 | channel(n & 0xFF, a) << 16 | channel(n >> 8 & 0xFF, a) << 8 |
                               channel(n >> 16 & 0xFF, a);
    }
    // The rebuilt pixels no longer match the file, so MayReleasePixels refuses this image from now
    // on.
    pixelsAsInFile = false;
}

void MemoryImage::Clear() {
    // GetBits is virtual, and a null result from an override ends the call.
    uint32_t* pixels = GetBits();
    if (pixels == nullptr)
        return;
    std::fill_n(pixels, static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
    BitsChanged();
}

void MemoryImage::SetName(const std::string& newName) {
    name = newName;
}

void MemoryImage::SetVolatile(bool flag) {
    isVolatile = flag;
}

void MemoryImage::SetImageMode(bool trans, bool alpha) {
    hasTrans = trans;
    hasAlpha = alpha;
    // CommitBits returns early while forcedMode is set, so these flags stay as given. A copy
    // starts with forcedMode false.
    forcedMode = true;
}

// Drops all three derived arrays because each is built from the pixels. CommitBits must follow for
// hasTrans and hasAlpha to be recomputed.
void MemoryImage::BitsChanged() {
    bitsChanged = true;
    pixelsAsInFile = false;
    PixelsChanged();
    nativeAlphaData.reset();
    rlAlphaData.reset();
    rlAdditiveData.reset();
}

// Drops only the data that depend on the display format. The run-length table by alpha is built
// from the pixels alone and survives.
void MemoryImage::DeleteNativeData() {
    nativeAlphaData.reset();
    rlAdditiveData.reset();
}

void MemoryImage::CommitBits() {
    if (!bitsChanged || forcedMode)
        return;
    if (!bits) {
        hasTrans = true;
        hasAlpha = false;
    } else {
        hasTrans = false;
        hasAlpha = false;
        const uint32_t* end = bits.get() + static_cast<size_t>(width) * static_cast<size_t>(height);
        // The loop stops once both flags are set. For alphas 255, 0 and 128, the second pixel sets
        // hasTrans and the third sets hasAlpha. A 0 x 0 image ends with both flags false.
        for (const uint32_t* p = bits.get(); p != end && !(hasTrans && hasAlpha); ++p) {
            const uint32_t a = *p >> 24;
            hasTrans |= a == 0;
            hasAlpha |= a != 0 && a != 255;
        }
    }
    bitsChanged = false;
}

// Any image that is not a MemoryImage gives null. A released source reads its pixels back here.
const uint32_t* MemoryImage::SourcePixels(Image* src) {
    auto* image = dynamic_cast<MemoryImage*>(src);
    return image != nullptr ? image->GetBits() : nullptr;
}

}  // namespace Vela
