// SPDX-License-Identifier: MIT
// Border and frame painters, and transparent and alpha-blended copies with their
// fallbacks.
//
// The platform's optional blending entry points ("AlphaBlend" and "TransparentBlt" of the
// msimg32 library) are looked up once as the library starts (LoadBlendingEntryPoints);
// while a pointer is null the copy falls back to plain blits.
#pragma once

#include "platform/graphics/Colors.h"
#include "platform/graphics/GdiTypes.h"
#include "platform/rtl/TypInfo.h"

#include <cstdint>

namespace vcl {
class TCanvas;
} // namespace vcl

namespace kiv {

using vcl::HBITMAP;
using vcl::HDC;
using vcl::TCanvas;
using vcl::TColor;
using vcl::TRect;

enum TKivBorderStyle {
    lsNone,
    lsSingle,
    lsLowered,
    lsRaised,
    lsRaisedspb,
    lsLoweredspb,
    lsRaisedExt,
    lsLoweredExt,
    lsFrameInset,
    lsFrameOffset,
    lsWindowBorder,
    lsSingleRaised,
    lsSingleLowered,
    lsDoubleRaised,
    lsDoubleLowered,
};
const vcl::TEnumInfo& KivBorderStyleInfo();

// Draws the style's edges with DrawEdge (Flags plus BF_ADJUST) and leaves Rect inside
// them. Styles above lsDoubleLowered draw nothing. Always true.
bool DrawBorder(TCanvas* Canvas, TRect& Rect, TKivBorderStyle Style, std::uint16_t Flags);

// A bevel (styles 1, 2, 5) or line frame (3, 4) of Width pixels in Color1 and Color2, or
// a one-pixel frame in Color2 (style 8); Rect becomes the inside. False when nothing was
// drawn, and for style 8.
bool Draw3DFrame(TCanvas* Canvas, TRect& Rect, std::uint8_t Style, TColor Color1, TColor Color2, int Width);

// Copies SourceRect of Bitmap to DC at (X, Y), leaving the destination where the source is
// TransparentColor. Bitmap is left as it was.
void DrawTransparentBitmap(HDC DC, HBITMAP Bitmap, int X, int Y, TColor TransparentColor,
                           const TRect& SourceRect);

// TransparentBlt through the entry point; without it, an unstretched WSrc x HSrc copy
// that skips the key colour (false when it fails).
bool TransparentCopy(HDC DestDC, int XDest, int YDest, int WDest, int HDest, HDC SrcDC, int XSrc, int YSrc,
                     int WSrc, int HSrc, TColor TransparentColor);
// AlphaBlend through the entry point; without it, a plain WDest x HDest copy that
// ignores the source size and the blend function.
bool AlphaCopy(HDC DestDC, int XDest, int YDest, int WDest, int HDest, HDC SrcDC, int XSrc, int YSrc,
               int WSrc, int HSrc, vcl::BLENDFUNCTION Blend);

// ---- Optional entry points ----------------------------------------------------------------

using TKivAlphaBlendProc = vcl::BOOL (*)(HDC, int, int, int, int, HDC, int, int, int, int,
                                         vcl::BLENDFUNCTION);
using TKivTransparentBltProc = vcl::BOOL (*)(HDC, int, int, int, int, HDC, int, int, int, int, vcl::UINT);

// Null: the entry point was not found and the fallback is in force.
extern TKivAlphaBlendProc KivAlphaBlendProc;
extern TKivTransparentBltProc KivTransparentBltProc;

// Start-up and shutdown of the library's drawing support.
void LoadBlendingEntryPoints();
void FreeBlendingEntryPoints();

} // namespace kiv
