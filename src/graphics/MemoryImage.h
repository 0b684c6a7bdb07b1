// MemoryImage: the software image. A width x height array of packed 0xAABBGGRR pixels
// with the loops that fill, blend, add and stretch into it, and the derived data
// (display-format copy, run-length tables) that faster blitters use.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "graphics/Image.h"

namespace Vela {

class GraphicsHost;
struct BlitRows;

class MemoryImage : public Image {
public:
    // Written after the last pixel whenever the pixel array is allocated.
    static constexpr uint32_t GUARD_WORD = 0x4BEEFADE;

    std::unique_ptr<uint32_t[]> bits;             // width * height + 1 words, or null
    bool forcedMode = false;                      // set by SetImageMode: CommitBits keeps the flags
    bool hasTrans = false;                        // some pixel has alpha 0
    bool hasAlpha = false;                        // some pixel has alpha 1..254
    bool isVolatile = false;                      // hint for the screen-surface subclass
    std::unique_ptr<uint32_t[]> nativeAlphaData;  // display format, premultiplied
    std::unique_ptr<uint8_t[]> rlAlphaData;       // run lengths by alpha class
    std::unique_ptr<uint8_t[]> rlAdditiveData;    // run lengths by "has colour" in native data
    bool bitsChanged = false;
    GraphicsHost* app = nullptr;               // not owned; the application it registered with
    std::string name;                          // the file it was loaded from, or empty
    std::atomic<bool> nativeDataStale{false};  // set by MarkNativeDataStale
    // The pixels are those of the file `name` as read: set by the loader, cleared by any
    // change (BitsChanged).
    bool pixelsAsInFile = false;

    explicit MemoryImage(GraphicsHost* app);
    // Copies the size, pixels, existing derived data, the two flags, bitsChanged and app;
    // not the name, forcedMode or isVolatile.
    MemoryImage(const MemoryImage& other);
    MemoryImage& operator=(const MemoryImage& other) = delete;
    ~MemoryImage() override;

    // Display-format copy for depth 16 or 32: each channel premultiplied by alpha and
    // scaled into its mask, alpha in the top byte. Null for other depths.
    virtual uint32_t* GetNativeAlphaData(int depth, uint32_t redMask, uint32_t greenMask,
                                         uint32_t blueMask);
    // Per pixel, the length of the rest of its run of equal alpha class (0, 255, other)
    // within its row, capped at 255.
    virtual uint8_t* GetRLAlphaData();
    // As GetRLAlphaData over the native data, classes "no colour bits" and "some".
    virtual uint8_t* GetRLAdditiveData(int depth, uint32_t redMask, uint32_t greenMask,
                                       uint32_t blueMask);
    // Must follow every change to the pixels: drops the derived data.
    virtual void BitsChanged();
    // Recomputes hasTrans and hasAlpha after a change, unless the mode was forced.
    virtual void CommitBits();
    virtual void DeleteNativeData();
    // Asks for the display-format data to be rebuilt at its next use. Safe from any thread:
    // the application calls it on every image after the display changes, while the loading
    // thread may be drawing into its own images.
    void MarkNativeDataStale() { nativeDataStale.store(true, std::memory_order_relaxed); }
    virtual void Clear();
    virtual void SetBits(const uint32_t* pixels, int newWidth, int newHeight);
    // SetBits without the copy: takes width * height pixels in an array of one word more.
    void AdoptBits(std::unique_ptr<uint32_t[]> pixels, int newWidth, int newHeight);
    virtual void SetName(const std::string& newName);
    // Allocates width x height transparent black pixels.
    virtual void Create(int newWidth, int newHeight);
    // The pixels, allocated zeroed on first use. Call BitsChanged after writing.
    virtual uint32_t* GetBits();
    virtual void SetImageMode(bool trans, bool alpha);
    virtual void SetVolatile(bool flag);

    // Frees the pixels of a soft-edged image read from a file once the screen draws it from
    // its drawing data alone (the display-format copy with a run-length table): the file
    // keeps the other copy. GetBits reads them back if they are wanted after all, and they
    // are then kept. True when freed. Only for an image no other thread is using.
    bool ReleasePixelsKeptInFile();
    // The same for a soft-edged image read from a file and not drawn yet (no drawing data):
    // its first draw reads the file again. Once per image. True when freed.
    bool ReleasePixelsUntilDrawn();
    // Whether the pixels are in the file only (ReleasePixelsKeptInFile).
    bool PixelsInFileOnly() const { return pixelsInFileOnly; }
    // Counts the drawing data built by every image: a caller that looks for images to
    // release need not look again while it has not moved.
    static unsigned DrawingDataBuilt() { return drawingDataBuilt.load(std::memory_order_relaxed); }

    void FillRect(const TRect<int>& rect, const Color& color, int drawMode) override;
    void Blt(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color,
             int drawMode) override;
    void StretchBlt(Image* src, const TRect<int>& destRect, const TRect<double>& srcRect,
                    const Color& color, int drawMode, bool fast) override;

    // Alpha-blends srcRect of src at (x, y), each source pixel multiplied by the colour.
    void NormalBlt(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color);
    // Adds the colour channels with saturation; source alpha unused, destination alpha kept.
    void AdditiveBlt(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color);
    // Area-weighted resampling, then the alpha blend; colour and mode are ignored.
    void SlowStretchBlt(Image* src, const TRect<int>& destRect, const TRect<double>& srcRect,
                        const Color& color, int drawMode);
    // Nearest neighbour with the alpha blend; only white is drawn.
    void FastStretchBlt(Image* src, const TRect<int>& destRect, const TRect<double>& srcRect,
                        const Color& color, int drawMode);

protected:
    void AllocateBits(bool zero);
    void FreeBits() { bits.reset(); }
    // The source's pixels when it is a memory image that has them, else null.
    static const uint32_t* SourcePixels(Image* src);

private:
    // The pixels of a released image, from its file; should the file have changed, from
    // the display-format copy (the colours of soft pixels then within a step or two).
    void ReadPixelsBack();
    // Pixels as read from their file, unchanged, never wanted beside the drawing data.
    bool MayReleasePixels() const;
    // Drops the display-format data when MarkNativeDataStale asked for it.
    void DropStaleNativeData();
    // The rows of a blit cut to both images; false when nothing is to be drawn.
    bool PrepareBlit(Image* src, int x, int y, const TRect<int>& srcRect, BlitRows& rows,
                     size_t& srcOffset);

    static std::atomic<unsigned> drawingDataBuilt;
    bool pixelsInFileOnly = false;  // released; GetBits reads them back
    bool pixelsWanted = false;      // read back once: kept from then on
    bool releasedWithDrawingData = false;
    bool releasedUndrawn = false;
    bool nativeIsStandard = false;  // the display-format copy is 32-bit 0x00RRGGBB
};

}  // namespace Vela
