// SPDX-License-Identifier: MIT
// Sections: border and frame painters; transparent and alpha-blended copies with their
// fallbacks and the optional entry points.
#include "core/KivDrawing.h"

#include "platform/graphics/Blit.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Edges.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/MemoryDC.h"

#include <array>
#include <utility>

namespace kiv {

// Paints borders and frames and copies bitmaps with a transparent colour or with blending. The
// painters take Rect by reference and mostly hand back the space left inside, so a caller can go
// on drawing there. The copies call through two global pointers filled during start-up; while one
// is null, TransparentCopy works with a mask and raster operations and AlphaCopy makes a plain
// copy. DrawTransparentBitmap does not use the pointers: it composes the picture off screen and
// copies it out in one step.
const vcl::TEnumInfo& KivBorderStyleInfo() {
    static const vcl::TEnumInfo info{"TKivBorderStyle",
                                     {"lsNone", "lsSingle", "lsLowered", "lsRaised", "lsRaisedspb",
                                      "lsLoweredspb", "lsRaisedExt", "lsLoweredExt", "lsFrameInset",
                                      "lsFrameOffset", "lsWindowBorder", "lsSingleRaised", "lsSingleLowered",
                                      "lsDoubleRaised", "lsDoubleLowered"}};
    return info;
}

// ---- Border and frame painters ------------------------------------------------------------

bool DrawBorder(TCanvas* Canvas, TRect& Rect, TKivBorderStyle Style, std::uint16_t Flags) {
    using namespace vcl;
    // Having nothing to draw counts as success and leaves Rect as it is; a value beyond the last
    // style is treated the same.
    if (Style == lsNone || Style > lsDoubleLowered) return true;
    HDC dc = Canvas->Handle();
    // Every edge adjusts Rect to what it leaves inside.
    const UINT f = Flags | BF_ADJUST;
    // Because Rect shrinks with each call, the next edge lands inside the previous one; the double
    // styles rely on this to put two equal lines side by side.
    auto edge = [&](UINT kind, UINT flags) { DrawEdge(dc, &Rect, kind, flags); };
    auto growTopLeft = [&] {
        ++Rect.Top;
        ++Rect.Left;
    };
    switch (Style) {
    case lsSingle:
        edge(BDR_SUNKENOUTER, f | BF_SOFT | BF_TOPLEFT);
        edge(BDR_RAISEDOUTER, f | BF_BOTTOMRIGHT);
        break;
    case lsLowered:
        edge(EDGE_SUNKEN, f | BF_SOFT | BF_RECT);
        break;
    case lsRaised:
        edge(EDGE_RAISED, f | BF_SOFT | BF_RECT);
        break;
    case lsRaisedspb:
    case lsRaisedExt:
        // The outer edge takes one pixel on four sides, the inner one only right and bottom, and
        // growTopLeft evens out the rest: 0, 0, 10, 10 ends as 2, 2, 8, 8.
        edge(BDR_RAISEDOUTER, f | BF_SOFT | BF_RECT);
        edge(BDR_RAISEDINNER, f | BF_BOTTOMRIGHT);
        growTopLeft();
        break;
    case lsLoweredspb:
    case lsLoweredExt:
        edge(BDR_SUNKENOUTER, f | BF_RECT);
        edge(BDR_SUNKENINNER, f | BF_TOPLEFT);
        --Rect.Right;
        --Rect.Bottom;
        break;
    case lsFrameInset:
        edge(EDGE_ETCHED, f | BF_RECT);
        break;
    case lsFrameOffset:
        edge(BDR_RAISEDINNER, f | BF_RECT);
        edge(BDR_SUNKENOUTER, f | BF_RECT);
        break;
    case lsWindowBorder:
        edge(BDR_RAISEDOUTER, f | BF_BOTTOMRIGHT);
        // The top and left must move before the inner edge is drawn, which leaves a free line
        // outside it on those sides.
        growTopLeft();
        edge(BDR_RAISEDINNER, f | BF_RECT);
        break;
    case lsSingleRaised:
        edge(BDR_RAISEDINNER, f | BF_RECT);
        break;
    case lsSingleLowered:
        edge(BDR_SUNKENOUTER, f | BF_RECT);
        break;
    case lsDoubleRaised:
        edge(BDR_RAISEDINNER, f | BF_RECT);
        edge(BDR_RAISEDINNER, f | BF_RECT);
        break;
    case lsDoubleLowered:
        edge(BDR_SUNKENOUTER, f | BF_RECT);
        edge(BDR_SUNKENOUTER, f | BF_RECT);
        break;
    case lsNone:
        break;
    }
    return true;
}

// Styles 1, 2 and 5 draw a bevel, 3 and 4 a line frame, 8 a plain frame in Color2. Only bevel and
// line frame return true and move Rect inward; style 8 draws but returns false with Rect
// unchanged. The pen and brush settings made here stay on Canvas.
bool Draw3DFrame(TCanvas* Canvas, TRect& Rect, std::uint8_t Style, TColor Color1, TColor Color2, int Width) {
    if (Width == 0 || Style == 0 || Style == 6) return false;
    TColor topLeft = Color1, bottomRight = Color2;
    if (Style == 1 || Style == 3) std::swap(topLeft, bottomRight);
    if (Style == 5) topLeft = bottomRight = vcl::clBlack;

    switch (Style) {
    case 1:
    case 2:
    case 5: { // bevel
        // Bottom, and for Width 1 also Right, become the last pixel line drawn instead of the one
        // past it; the increments at the end undo this. With Width 1, 0, 0, 10, 10 draws on 0 to 9
        // and leaves 1, 1, 9, 9.
        --Rect.Bottom;
        const int l = Rect.Left, t = Rect.Top;
        if (Width == 1) {
            --Rect.Right;
            const int r = Rect.Right, b = Rect.Bottom;
            Canvas->Pen()->SetStyle(vcl::psSolid);
            Canvas->Pen()->SetWidth(1);
            Canvas->Pen()->SetColor(topLeft);
            Canvas->Polyline(std::array<vcl::TPoint, 3>{{{l, b}, {l, t}, {r, t}}});
            Canvas->Pen()->SetColor(bottomRight);
            Canvas->Polyline(std::array<vcl::TPoint, 3>{{{r, t}, {r, b}, {l, b}}});
            Rect = Rect.Inflate(-1, -1);
        } else if (Width > 1) {
            const int r = Rect.Right, b = Rect.Bottom, w = Width;
            TRect inner{l + w, t + w, r - w, b - w};
            // The clear pen keeps the polygons to their filled area; an outline would add a border
            // in the pen's colour.
            Canvas->Pen()->SetStyle(vcl::psClear);
            Canvas->Brush()->SetStyle(vcl::bsSolid);
            Canvas->Brush()->SetColor(bottomRight);
            Canvas->Polygon(std::array<vcl::TPoint, 6>{{{l, b + 1},
                                                        {inner.Left, inner.Bottom},
                                                        {inner.Right, inner.Bottom},
                                                        {inner.Right, inner.Top},
                                                        {r, t},
                                                        {r, b + 1}}});
            --inner.Right;
            Canvas->Brush()->SetColor(topLeft);
            Canvas->Polygon(std::array<vcl::TPoint, 6>{{{l, b},
                                                        {inner.Left, inner.Bottom},
                                                        {inner.Left, inner.Top},
                                                        {inner.Right, inner.Top},
                                                        {r - 1, t},
                                                        {l, t}}});
            Rect = Rect.Inflate(-w, -w);
            // Right was not reduced on this path, so this cancels the shared increment below: 0,
            // 0, 10, 10 with Width 2 ends as 2, 2, 8, 8.
            --Rect.Right;
        }
        ++Rect.Right;
        ++Rect.Bottom;
        return true;
    }
    case 3:
    case 4: { // line frame
        const TRect outer = Rect;
        Canvas->Brush()->SetStyle(vcl::bsSolid);
        // Each round shrinks both frames from one side only: the first keeps its right and bottom,
        // the second its left and top, and the second covers the first where they cross. For 0, 0,
        // 20, 20 and Width 1 the frames are 1, 1, 20, 20 and 0, 0, 19, 19, and Rect ends as 2, 2,
        // 18, 18.
        for (int k = 0; k < Width; ++k) {
            Canvas->Brush()->SetColor(bottomRight);
            Canvas->FrameRect(TRect{outer.Left + k + 1, outer.Top + k + 1, outer.Right, outer.Bottom});
            Canvas->Brush()->SetColor(topLeft);
            Canvas->FrameRect(TRect{outer.Left, outer.Top, outer.Right - k - 1, outer.Bottom - k - 1});
        }
        Rect = TRect{outer.Left + Width + 1, outer.Top + Width + 1, outer.Right - Width - 1,
                     outer.Bottom - Width - 1};
        return true;
    }
    case 8:
        Canvas->Brush()->SetStyle(vcl::bsSolid);
        Canvas->Brush()->SetColor(Color2);
        Canvas->FrameRect(Rect);
        return false;
    default:
        return false;
    }
}

// ---- Copies -------------------------------------------------------------------------------

TKivAlphaBlendProc KivAlphaBlendProc = nullptr;
// Both pointers are null by constant initialisation, which precedes the call that loads them at
// start-up, so that call's values are not overwritten.
TKivTransparentBltProc KivTransparentBltProc = nullptr;

void LoadBlendingEntryPoints() {
    // Our platform always has both entry points; the pointers stay so that each copy can
    // be switched to its fallback.
    KivAlphaBlendProc = &vcl::AlphaBlend;
    KivTransparentBltProc = &vcl::TransparentBlt;
}

void FreeBlendingEntryPoints() {
    KivAlphaBlendProc = nullptr;
    KivTransparentBltProc = nullptr;
}

namespace {
// Loaded as the library starts, before any window exists.
const bool gBlendingEntryPointsLoaded = (LoadBlendingEntryPoints(), true);
} // namespace

namespace {

using vcl::BitBlt;
using vcl::COLORREF;
using vcl::HGDIOBJ;

constexpr COLORREF Black = 0x000000;
constexpr COLORREF White = 0xFFFFFF;

// The colours a monochrome source takes when it is blitted into DC: 0 bits the text
// colour, 1 bits the background colour. Restored on destruction.
class TMonoColors {
public:
    TMonoColors(HDC DC, COLORREF ZeroBits, COLORREF OneBits)
        : FDC(DC), FText(vcl::SetTextColor(DC, ZeroBits)), FBk(vcl::SetBkColor(DC, OneBits)) {}
    ~TMonoColors() {
        vcl::SetTextColor(FDC, FText);
        vcl::SetBkColor(FDC, FBk);
    }
    TMonoColors(const TMonoColors&) = delete;
    TMonoColors& operator=(const TMonoColors&) = delete;

private:
    HDC FDC;
    COLORREF FText;
    COLORREF FBk;
};

// A mask of Source: white where a pixel equals Key, black elsewhere (the platform's
// colour-to-monochrome rule with the source's background colour set to the key).
bool BuildKeyMask(const vcl::TMemoryDC& Mask, HDC Source, int X, int Y, int Width, int Height, COLORREF Key) {
    // The source's background colour is borrowed for the copy and put back even when the copy
    // fails.
    COLORREF oldBk = vcl::SetBkColor(Source, Key);
    bool ok = BitBlt(Mask.DC(), 0, 0, Width, Height, Source, X, Y, vcl::SRCCOPY) != 0;
    vcl::SetBkColor(Source, oldBk);
    return ok;
}

// A DC to read Bitmap from: a memory DC it is selected into, or, when it is already
// selected elsewhere (a TBitmap's canvas), a DC over its pixels.
class TBitmapSourceDC {
public:
    TBitmapSourceDC(HDC Reference, HBITMAP Bitmap) {
        FDC = vcl::CreateCompatibleDC(Reference);
        if (FDC) FOld = vcl::SelectObject(FDC, Bitmap);
        if (FOld) return;
        if (FDC) vcl::DeleteDC(FDC);
        FDC = nullptr;
        vcl::TSurface surface = vcl::BitmapSurface(Bitmap);
        if (surface.Bits) FDC = vcl::CreateSurfaceDC(surface, vcl::TPoint{});
    }
    ~TBitmapSourceDC() {
        // Selecting the old object back first releases the bitmap, which belongs to the caller and
        // may then be selected elsewhere.
        if (FOld) vcl::SelectObject(FDC, FOld);
        if (FDC) vcl::DeleteDC(FDC);
    }
    TBitmapSourceDC(const TBitmapSourceDC&) = delete;
    TBitmapSourceDC& operator=(const TBitmapSourceDC&) = delete;

    HDC DC() const { return FDC; }

private:
    HDC FDC = nullptr;
    HBITMAP FOld = nullptr;
};

bool EmulateTransparentBlt(HDC DestDC, int XDest, int YDest, HDC SrcDC, int XSrc, int YSrc, int WSrc,
                           int HSrc, COLORREF Key) {
    try {
        vcl::TMemoryDC mask(DestDC, WSrc, HSrc, true);
        if (!mask.Ok() || !BuildKeyMask(mask, SrcDC, XSrc, YSrc, WSrc, HSrc, Key)) return false;
        // D xor S, and mask, xor S: the key's pixels end as D, the others as S.
        TMonoColors colors(DestDC, Black, White);
        // With D = 0x0F and S = 0x33 the first step gives 0x3C. Where the mask is white it stays,
        // and the last step brings back 0x0F; where black it becomes 0, and the last step gives
        // 0x33. A failed step skips the rest, leaving the target as the earlier steps made it.
        return BitBlt(DestDC, XDest, YDest, WSrc, HSrc, SrcDC, XSrc, YSrc, vcl::SRCINVERT) &&
               BitBlt(DestDC, XDest, YDest, WSrc, HSrc, mask.DC(), 0, 0, vcl::SRCAND) &&
               BitBlt(DestDC, XDest, YDest, WSrc, HSrc, SrcDC, XSrc, YSrc, vcl::SRCINVERT);
    } catch (...) {
        return false;
    }
}

} // namespace

void DrawTransparentBitmap(HDC DC, HBITMAP Bitmap, int X, int Y, TColor TransparentColor,
                           const TRect& SourceRect) {
    const int w = SourceRect.Width();
    const int h = SourceRect.Height();
    if (!DC || !Bitmap || w <= 0 || h <= 0) return;
    TBitmapSourceDC source(DC, Bitmap);
    if (!source.DC()) return;
    vcl::TMemoryDC mask(DC, w, h, true);
    vcl::TMemoryDC image(DC, w, h, false);
    vcl::TMemoryDC result(DC, w, h, false);
    if (!mask.Ok() || !image.Ok() || !result.Ok()) return;
    if (!BuildKeyMask(mask, source.DC(), SourceRect.Left, SourceRect.Top, w, h,
                      vcl::ColorToRGB(TransparentColor)))
        return;
    // The source without its key pixels (a copy: the bitmap itself stays as it was).
    BitBlt(image.DC(), 0, 0, w, h, source.DC(), SourceRect.Left, SourceRect.Top, vcl::SRCCOPY);
    {
        // One bits mark the key colour, so here they turn black and erase those pixels; the others
        // keep their colour.
        TMonoColors colors(image.DC(), White, Black);
        BitBlt(image.DC(), 0, 0, w, h, mask.DC(), 0, 0, vcl::SRCAND);
    }
    // The background with holes where the source shows, then both, copied in one piece.
    BitBlt(result.DC(), 0, 0, w, h, DC, X, Y, vcl::SRCCOPY);
    {
        // The colours are the other way round here: key pixels keep the background, and the rest
        // is cleared for the image.
        TMonoColors colors(result.DC(), Black, White);
        BitBlt(result.DC(), 0, 0, w, h, mask.DC(), 0, 0, vcl::SRCAND);
    }
    // At each pixel one of the two is black, so OR simply takes the other.
    BitBlt(result.DC(), 0, 0, w, h, image.DC(), 0, 0, vcl::SRCPAINT);
    BitBlt(DC, X, Y, w, h, result.DC(), 0, 0, vcl::SRCCOPY);
}

bool TransparentCopy(HDC DestDC, int XDest, int YDest, int WDest, int HDest, HDC SrcDC, int XSrc, int YSrc,
                     int WSrc, int HSrc, TColor TransparentColor) {
    const COLORREF key = vcl::ColorToRGB(TransparentColor);
    // The platform's entry point exists only on the NT family, which every system here is.
    if (KivTransparentBltProc)
        return KivTransparentBltProc(DestDC, XDest, YDest, WDest, HDest, SrcDC, XSrc, YSrc, WSrc, HSrc,
                                     key) != 0;
    // The fallback does not stretch: the target size is dropped and the source size used.
    return EmulateTransparentBlt(DestDC, XDest, YDest, SrcDC, XSrc, YSrc, WSrc, HSrc, key);
}

bool AlphaCopy(HDC DestDC, int XDest, int YDest, int WDest, int HDest, HDC SrcDC, int XSrc, int YSrc,
               int WSrc, int HSrc, vcl::BLENDFUNCTION Blend) {
    if (KivAlphaBlendProc)
        return KivAlphaBlendProc(DestDC, XDest, YDest, WDest, HDest, SrcDC, XSrc, YSrc, WSrc, HSrc, Blend) !=
               0;
    // Without blending the copy is opaque and unscaled; the source size and Blend play no part.
    return BitBlt(DestDC, XDest, YDest, WDest, HDest, SrcDC, XSrc, YSrc, vcl::SRCCOPY) != 0;
}

} // namespace kiv
