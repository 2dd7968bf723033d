// SPDX-License-Identifier: MIT
// Private helpers of the bar's and the sections' painting: clip regions built from logical
// rectangles, and a keeper of a device context's clip region.
#pragma once

#include "platform/graphics/Colors.h"
#include "platform/graphics/DrawText.h"
#include "platform/graphics/GdiTypes.h"

namespace vcl {
class TCanvas;
}

namespace kiv::detail {

// Two stacked chevrons, lines Thick pixels high with arms of Arm pixels, Apart pixels
// from one top to the next: 7 x 9 pixels at 96 pixels per inch. Other densities draw the
// lines at their own size rather than stretching the 96-pixel picture.
struct TChevronShape {
    int Arm = 3;
    int Thick = 2;
    int Apart = 4;
    static TChevronShape At(int PixelsPerInch);
    int Width() const { return 2 * Arm + 1; }
    int Height() const { return Apart + Thick + Arm; }
    // Up points up; (X, Top) is the top left corner, in the pen's colour.
    void Draw(vcl::TCanvas* Canvas, int X, int Top, bool Up) const;
};

// A header's caption starts kCaptionIndent pixels in and ends before the glyph column at its
// right, kGlyphColumn pixels wide (at 96 pixels per inch); captions and item texts are
// drawn on one line with kCaptionFlags.
inline constexpr int kCaptionIndent = 10;
inline constexpr int kGlyphColumn = 30;
inline constexpr vcl::UINT kCaptionFlags = vcl::DT_SINGLELINE | vcl::DT_VCENTER | vcl::DT_END_ELLIPSIS;

// Each of red, green and blue raised by Amount, at most 255.
vcl::TColor Brighten(vcl::TColor Color, int Amount);

// Clip regions are in device units; the canvas may have its viewport moved (PaintTo).
vcl::TPoint DeviceOffset(vcl::HDC DC);
vcl::HRGN DeviceRectRgn(vcl::HDC DC, const vcl::TRect& Rect);

// Remembers the clip region a device context has (or that it has none), selects
// intersections with it, and puts it back when asked and when it goes, also when painting
// throws.
class TClipKeeper {
public:
    explicit TClipKeeper(vcl::HDC DC);
    ~TClipKeeper();
    TClipKeeper(const TClipKeeper&) = delete;
    TClipKeeper& operator=(const TClipKeeper&) = delete;

    // Rect (logical) within the remembered clip becomes the clip.
    void SelectIntersection(const vcl::TRect& Rect);
    void Restore();

private:
    vcl::HDC FDC;
    vcl::HRGN FSaved = nullptr;
};

} // namespace kiv::detail
