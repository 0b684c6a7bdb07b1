// MemoryImage lifecycle: registration with the application, the pixel array with its
// guard word, the transparency flags and the invalidation of derived data.
#include "graphics/MemoryImage.h"

#include <algorithm>

#include "graphics/GraphicsHost.h"

namespace Vela {

namespace {
template <typename T>
std::unique_ptr<T[]> CopyArray(const std::unique_ptr<T[]>& source, size_t count) {
    if (!source)
        return nullptr;
    std::unique_ptr<T[]> copy(new T[count]);
    std::copy_n(source.get(), count, copy.get());
    return copy;
}
}  // namespace

MemoryImage::MemoryImage(GraphicsHost* owner) : app(owner) {
    if (app != nullptr)
        app->AddMemoryImage(this);
}

MemoryImage::MemoryImage(const MemoryImage& other)
    : Image(other),
      hasTrans(other.hasTrans),
      hasAlpha(other.hasAlpha),
      bitsChanged(other.bitsChanged),
      app(other.app) {
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    bits = CopyArray(other.bits, count + 1);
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

void MemoryImage::AllocateBits(bool zero) {
    const size_t count =
        static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
    bits.reset(zero ? new uint32_t[count + 1]() : new uint32_t[count + 1]);
    bits[count] = GUARD_WORD;
}

void MemoryImage::Create(int newWidth, int newHeight) {
    FreeBits();
    width = std::max(newWidth, 0);
    height = std::max(newHeight, 0);
    AllocateBits(true);
    BitsChanged();
    CommitBits();
}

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

uint32_t* MemoryImage::GetBits() {
    if (!bits)
        AllocateBits(true);
    return bits.get();
}

void MemoryImage::Clear() {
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
    forcedMode = true;
}

void MemoryImage::BitsChanged() {
    bitsChanged = true;
    PixelsChanged();
    nativeAlphaData.reset();
    rlAlphaData.reset();
    rlAdditiveData.reset();
}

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
        for (const uint32_t* p = bits.get(); p != end && !(hasTrans && hasAlpha); ++p) {
            const uint32_t a = *p >> 24;
            hasTrans |= a == 0;
            hasAlpha |= a != 0 && a != 255;
        }
    }
    bitsChanged = false;
}

const uint32_t* MemoryImage::SourcePixels(Image* src) {
    auto* image = dynamic_cast<MemoryImage*>(src);
    return image != nullptr ? image->GetBits() : nullptr;
}

}  // namespace Vela
