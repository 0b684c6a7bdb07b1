// DDImage: a MemoryImage that can also hold its pixels in a display-format surface.
// At any moment the pixels are in `bits`, in `surface`, or in both and equal: drawing
// into the surface drops `bits`, changing `bits` drops the surface; each is rebuilt
// from the other on demand.
#pragma once

#include <cstdint>

#include "graphics/MemoryImage.h"

namespace Vela {

class DDInterface;
class LinuxSurface;

class DDImage : public MemoryImage {
public:
    DDInterface* ddInterface = nullptr;  // not owned
    LinuxSurface* surface = nullptr;     // owned
    bool surfaceOnly = false;            // may not be read back or drawn into pixel by pixel
    bool wantVideoMemory = false;

    explicit DDImage(DDInterface* ddInterface);
    DDImage(const DDImage&) = delete;
    DDImage& operator=(const DDImage&) = delete;
    ~DDImage() override;

    virtual void SetVideoMemory(bool wantVideo);
    virtual void NormalFillRect(const TRect<int>& rect, const Color& color);
    virtual void AdditiveFillRect(const TRect<int>& rect, const Color& color);
    virtual void NormalBlt(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color);
    virtual void AdditiveBlt(Image* src, int x, int y, const TRect<int>& srcRect,
                             const Color& color);
    virtual void NormalDrawLine(double x1, double y1, double x2, double y2, const Color& color);
    virtual void AdditiveDrawLine(double x1, double y1, double x2, double y2, const Color& color);

    void FillRect(const TRect<int>& rect, const Color& color, int drawMode) override;
    void DrawLine(double x1, double y1, double x2, double y2, const Color& color,
                  int drawMode) override;
    void Blt(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color,
             int drawMode) override;
    void BltRotated(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color,
                    int drawMode, double angle, int centerX, int centerY) override;
    void StretchBlt(Image* src, const TRect<int>& destRect, const TRect<double>& srcRect,
                    const Color& color, int drawMode, bool fast) override;
    void BitsChanged() override;
    void CommitBits() override;
    // No pixels at all until first use.
    void Create(int newWidth, int newHeight) override;
    // The pixels, read back from the surface (alpha 255) when only the surface has them;
    // null for a surface-only image.
    uint32_t* GetBits() override;

    // Builds the surface from the pixels; false for an image with partial alpha, which is
    // always drawn from its pixels. Transparent pixels get a colour key no opaque pixel has.
    bool GenerateDDSurface();
    // Frees the pixels of an opaque image once its surface holds them: they read back
    // exactly (GetBits), so the image keeps one copy instead of two. An image with
    // transparent or soft pixels keeps its own, which the surface cannot give back.
    void KeepPixelsInSurfaceOnly();
    // Keeps the pixels in `bits` and releases the surface.
    void DeleteDDSurface();
    // The surface, generated first if absent; null when the image cannot have one.
    LinuxSurface* GetSurface();
    // Called after drawing straight into the surface (system-font text): the memory copy
    // and what was derived from it are dropped.
    void DropBitsAfterSurfaceDraw();

private:
    void ReleaseSurface();
    bool UsesMemoryPath();
    uint32_t ChooseColorKey(const uint32_t* pixels, size_t count) const;
};

}  // namespace Vela
