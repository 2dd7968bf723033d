// SPDX-License-Identifier: MIT
// Private: the pixel engine under every drawing call.
//
// A raster is the DC's target: 32-bit pixels reached directly, or a 1- or 8-bit bitmap
// reached through row conversion (rows are loaded as 32-bit pixels, combined, stored back).
// All drawing is spans combined with a ternary raster operation of P (the brush or pen
// pattern), S (a source row) and D; binary pen modes are ternary codes that ignore S.
#pragma once

#include "platform/graphics/Gdi_p.h"

#include <cstdint>

namespace vcl {

class TRaster {
public:
    static TRaster ForDC(TDeviceContext& dc);
    static TRaster ForBitmap(TBitmapObject& bitmap);

    bool IsValid() const { return FWidth > 0 && FHeight > 0; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int BitsPixel() const { return FBitsPixel; }
    bool IsDirect() const { return FBitsPixel == 32; }
    bool IsMono() const { return FBitsPixel == 1; }
    TRect Bounds() const { return TRect{0, 0, FWidth, FHeight}; }
    const TSurface& Surface() const { return FSurface; }
    TBitmapObject* Bitmap() const { return FBitmap; }

    std::uint32_t* Row(int y) const { return FSurface.Row(y); } // direct rasters
    void Load(int y, int x, int n, std::uint32_t* out) const;
    void Store(int y, int x, int n, const std::uint32_t* in) const;
    // The pixel this raster would store for a colour (nearest black or white, nearest
    // palette entry); the identity for 32-bit rasters.
    std::uint32_t Quantize(std::uint32_t pixel) const;

private:
    int FWidth = 0;
    int FHeight = 0;
    int FBitsPixel = 32;
    TSurface FSurface;
    TBitmapObject* FBitmap = nullptr;
};

// Monochrome rule for colours drawn or stored into 1-bit targets: nearer white than black.
inline bool IsLightPixel(std::uint32_t px) {
    return ((px >> 16) & 0xFF) + ((px >> 8) & 0xFF) + (px & 0xFF) >= 383;
}

// ---- Raster operations ------------------------------------------------------------------

// Bit (p << 2 | s << 1 | d) of the code is the result for those inputs.
constexpr bool RopUsesSource(std::uint8_t c) {
    return (((c >> 2) ^ c) & 0x33) != 0;
}
constexpr bool RopUsesPattern(std::uint8_t c) {
    return (((c >> 4) ^ c) & 0x0F) != 0;
}
constexpr bool RopUsesDest(std::uint8_t c) {
    return (((c >> 1) ^ c) & 0x55) != 0;
}
constexpr std::uint8_t RopIndex(DWORD rop) {
    return static_cast<std::uint8_t>((rop >> 16) & 0xFF);
}

// R2_* (1..16): bit (p << 1 | d) of r2 - 1 is the result.
constexpr std::uint8_t Rop2ToRop3(int r2) {
    unsigned table = static_cast<unsigned>(r2 - 1) & 0xF;
    unsigned code = 0;
    for (unsigned i = 0; i < 8; ++i) {
        unsigned p = (i >> 2) & 1, d = i & 1;
        if ((table >> (p << 1 | d)) & 1) code |= 1u << i;
    }
    return static_cast<std::uint8_t>(code);
}

inline constexpr std::uint8_t RopPatCopy = 0xF0;
inline constexpr std::uint8_t RopPatInvert = 0x5A;
inline constexpr std::uint8_t RopDstInvert = 0x55;
inline constexpr std::uint8_t RopSrcCopy = 0xCC;

// d[i] = rop(p[i], s[i], d[i]); s or p may be null when the code ignores them. Results are
// opaque, except that a plain source copy keeps the source's alpha.
using TRopRow = void (*)(std::uint32_t* d, const std::uint32_t* s, const std::uint32_t* p, int n);
TRopRow RopRow(std::uint8_t code);

// ---- Patterns ---------------------------------------------------------------------------

// P of a raster operation, in the target's pixels, tiled from the brush origin.
class TPattern {
public:
    static TPattern Solid(std::uint32_t pixel);
    // A w x h tile of target pixels whose pixel (0, 0) lies at origin (surface coordinates).
    static TPattern Tile(int w, int h, std::vector<std::uint32_t> pixels, TPoint origin);
    // False for a hollow brush (nothing to paint).
    static bool FromBrush(const TDeviceContext& dc, const TBrushObject& brush, const TRaster& raster,
                          TPattern& out);

    bool IsSolid() const { return FSolid; }
    std::uint32_t Color() const { return FColor; }
    bool HasMask() const { return !FMask.empty(); }
    // out[i] for pixel (x + i, y) in surface coordinates; mask[i] = 0 where a transparent
    // background leaves the destination alone.
    void Row(int y, int x, int n, std::uint32_t* out, std::uint8_t* mask) const;

private:
    bool FSolid = true;
    std::uint32_t FColor = 0xFF000000;
    int FWidth = 0;
    int FHeight = 0;
    int FOrgX = 0;
    int FOrgY = 0;
    std::vector<std::uint32_t> FPixels;
    std::vector<std::uint8_t> FMask;
};

// The pixel a colour becomes on this raster.
std::uint32_t TargetPixel(const TRaster& raster, COLORREF rgb);

// ---- Span painting ----------------------------------------------------------------------

// Combines n pixels at (x, y) with the operation; src is a row of n converted source
// pixels, or null. No clipping.
void ApplyRop(const TRaster& raster, int y, int x, int n, const std::uint32_t* src, const TPattern* pattern,
              std::uint8_t rop);

// Paints spans, rectangles and regions through a clip with one pattern and operation.
class TPainter {
public:
    TPainter(const TRaster& raster, const TRegion& clip, const TPattern& pattern, std::uint8_t rop)
        : FRaster(raster), FClip(clip), FPattern(pattern), FRop(rop) {}

    void Span(int y, int x0, int x1);
    void Rect(const TRect& r);
    void Region(const TRegion& region);

private:
    const TRaster& FRaster;
    const TRegion& FClip;
    const TPattern& FPattern;
    std::uint8_t FRop;
};

// Joins pixels given one at a time into horizontal runs for a painter.
template <class Sink> class TRunCollector {
public:
    explicit TRunCollector(Sink& sink) : FSink(sink) {}
    ~TRunCollector() { Flush(); }
    void Pixel(int x, int y) {
        if (FOpen && y == FY && x == FX1) {
            ++FX1;
            return;
        }
        if (FOpen && y == FY && x == FX0 - 1) {
            --FX0;
            return;
        }
        Flush();
        FOpen = true;
        FY = y;
        FX0 = x;
        FX1 = x + 1;
    }
    void Flush() {
        if (FOpen) FSink.Span(FY, FX0, FX1);
        FOpen = false;
    }

private:
    Sink& FSink;
    bool FOpen = false;
    int FY = 0, FX0 = 0, FX1 = 0;
};

} // namespace vcl

namespace vcl {

// What a drawing call needs from its DC: the raster, the clip and the logical-to-surface
// offset. Invalid when the DC is unknown or has nothing to draw on.
struct TDrawTarget {
    TDeviceContext* DC = nullptr;
    TRaster Raster;
    const TRegion* Clip = nullptr;
    TPoint Offset;

    static TDrawTarget For(HDC dc) {
        TDrawTarget t;
        t.DC = AsDC(dc);
        if (!t.DC) return t;
        t.Raster = TRaster::ForDC(*t.DC);
        t.Clip = &EffectiveClip(*t.DC);
        t.Offset = SurfaceOffset(*t.DC);
        return t;
    }
    bool IsValid() const { return DC && Raster.IsValid(); }
    bool CanDraw() const { return IsValid() && !Clip->IsEmpty(); }
    TPoint ToSurface(TPoint p) const { return p + Offset; }
    TRect ToSurface(const TRect& r) const { return r.Offset(Offset.X, Offset.Y); }
    std::uint8_t Rop2() const { return Rop2ToRop3(DC->State.Rop2); }
};

// Copies a plain colour into surface pixels through the clip, whatever the raster mode.
void FillSolid(const TDrawTarget& target, const TRect& surfaceRect, COLORREF rgb);
void FillSolid(const TDrawTarget& target, const TRegion& surfaceRegion, COLORREF rgb);

} // namespace vcl
