// SPDX-License-Identifier: MIT
// Sections: colour lists and palettes; the band painter; TKivGradient.
#include "core/KivGradient.h"

#include "core/KivApplication.h"
#include "core/KivColors.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Clipping.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/MulDiv.h"
#include "platform/graphics/Region.h"
#include "platform/rtl/Reader.h"
#include "platform/rtl/Writer.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

namespace kiv {

// Builds lists of interpolated colours and paints each entry as one solid band or shape, for
// free-standing fills and for a gradient object that controls can stream. BuildGradientColors
// fills a list, OriginRect and PaintBand turn an entry's index into geometry, and DrawGradient
// ties them to a canvas, directly or through a bitmap. FillGradient does all of this for a
// temporary list. TKivGradient keeps its own list and palette, which InitPalette rebuilds from the
// properties whenever Changed runs, so painting just reads what is already there.
const vcl::TEnumInfo& KivGradientStyleInfo() {
    static const vcl::TEnumInfo info{"TKivGradientStyle",
                                     {"gstHorizontal", "gstVertical", "gstSquare", "gstElliptic",
                                      "gstTopLeft", "gstTopRight", "gstBottomLeft", "gstBottomRight",
                                      "gstTopLeftDiagonal", "gstTopRightDiagonal"}};
    return info;
}

// ---- Colour lists and palettes ------------------------------------------------------------

void BuildGradientColors(TColor Color1, TColor Color2, std::uint16_t Count, TKivColorList* List, bool Clear) {
    // Count 0 returns before the clear, so the list keeps its old entries even with Clear set.
    if (!List || Count == 0) return;
    if (Clear) List->clear();
    // System colours are resolved; clNone keeps its low bytes and so counts as white.
    vcl::COLORREF c1 = vcl::ColorToRGB(Color1);
    vcl::COLORREF c2 = vcl::ColorToRGB(Color2);
    int d = Count - 1;
    // A continued run skips entry 0, because the previous run already ended in that colour and
    // repeating it would give a band of double width. With Count 1 nothing is left to add, and the
    // next line returns.
    int first = Clear ? 0 : 1;
    if (d < first) return;
    if (d == 0) { // a one-entry run has nothing to interpolate
        List->push_back(static_cast<TColor>(c1));
        return;
    }
    // Each channel is interpolated separately and rounded by MulDiv. From 0 to 255 with Count 16,
    // d is 15, so entry 1 is 17 and entry 15 is exactly 255. A falling channel works too, since b
    // - a is then negative. d is at least 1 here, so the division is defined.
    auto step = [d](int a, int b, int i) { return (a + vcl::MulDiv(i, b - a, d)) & 0xFF; };
    int r1 = vcl::GetRValue(c1), g1 = vcl::GetGValue(c1), b1 = vcl::GetBValue(c1);
    int r2 = vcl::GetRValue(c2), g2 = vcl::GetGValue(c2), b2 = vcl::GetBValue(c2);
    if (Clear) List->reserve(Count);
    for (int i = first; i <= d; ++i) {
        List->push_back(static_cast<TColor>(vcl::RGB(static_cast<vcl::BYTE>(step(r1, r2, i)),
                                                     static_cast<vcl::BYTE>(step(g1, g2, i)),
                                                     static_cast<vcl::BYTE>(step(b1, b2, i)))));
    }
}

// The palette is allocated here and belongs to the caller. Entries follow the order of the list,
// with system colours resolved to plain RGB.
HPALETTE CreateGradientPalette(const TKivColorList* List) {
    if (!List || List->empty()) return nullptr;
    auto* palette = new TKivLogPalette;
    palette->palPalEntry.reserve(List->size());
    for (TColor color : *List) {
        vcl::COLORREF c = vcl::ColorToRGB(color);
        palette->palPalEntry.push_back(
            {vcl::GetRValue(c), vcl::GetGValue(c), vcl::GetBValue(c), PC_NOCOLLAPSE});
    }
    return palette;
}

void DeletePalette(HPALETTE Palette) {
    delete Palette;
}

// Both arguments are ignored, so a null palette is accepted. Callers still call it in the order a
// palette device would need.
void SelectAndRealizePalette(TCanvas*, HPALETTE) {
    // True-colour devices only: there is no system palette to realize into.
}

// ---- The band painter ---------------------------------------------------------------------

namespace {

bool AutoRealizePalette() {
    return KivApplication()->Options().Contains(aoAutoRealizePalette);
}

// Multiplies planes by bits per pixel, so one plane of 8 bits gives 8, which UsePalette counts as
// a palette display, while 24 bits does not. The screen DC is borrowed and has to be released
// after the query.
int DisplayBitsPerPixel() {
    vcl::HDC dc = vcl::GetDC(nullptr);
    int bits = vcl::GetDeviceCaps(dc, vcl::PLANES) * vcl::GetDeviceCaps(dc, vcl::BITSPIXEL);
    vcl::ReleaseDC(nullptr, dc);
    return bits;
}

bool UsePalette(std::uint16_t Flags) {
    // Testing the flag first means that fills without it never query the application options or
    // the screen.
    if (!(Flags & gfRealizePalette)) return false;
    // Palettes only matter on palette devices: with the option on, deep displays skip them.
    return !(AutoRealizePalette() && DisplayBitsPerPixel() < 9);
}

// The platform's PALETTERGB: the colour relative to the selected palette.
TColor PaletteRGB(TColor Color) {
    // The high byte 0x02 marks the colour as palette-relative. ColorToRGB has to come first,
    // because a system colour is an index with its own marker and not an RGB value.
    return static_cast<TColor>(0x02000000u | vcl::ColorToRGB(Color));
}

// Where the first band starts, in the rectangle's own coordinates.
TRect OriginRect(TKivGradientStyle Style, int W, int H) {
    switch (Style) {
    case gstHorizontal:
    case gstVertical:
        return TRect{0, 0, W, H};
    case gstSquare:
    case gstElliptic:
        return TRect{W / 2, H / 2, W / 2, H / 2};
    case gstTopLeft:
    case gstTopLeftDiagonal:
        return TRect{0, 0, 1, 1};
    case gstTopRight:
        return TRect{W, 1, W + 1, 0};
    case gstBottomLeft:
        return TRect{1, H, 0, H + 1};
    case gstBottomRight:
        return TRect{W, H, W + 1, H + 1};
    case gstTopRightDiagonal:
        return TRect{W, 0, W + 1, 0};
    }
    // Reached only with a value outside the enumeration, for which PaintBand then paints nothing.
    return TRect{0, 0, W, H};
}

void PaintBand(TCanvas* Canvas, TKivGradientStyle Style, const TRect& Q, int i, int N, int W, int H) {
    // The extent of shape i grows with the index and reaches the full size at the last one: W 100
    // with N 4 gives 25, 50, 75 and 100. N must not be zero, which DrawGradient ensures by
    // rejecting an empty list.
    const int dx = vcl::MulDiv(i + 1, W, N);
    const int dy = vcl::MulDiv(i + 1, H, N);
    switch (Style) {
    case gstHorizontal:
        // Each strip ends at the same rounded position where the next begins, so there are neither
        // gaps nor overlaps. W 100 with N 3 gives 0..33, 33..67 and 67..100. With more colours
        // than pixels some strips are empty.
        Canvas->FillRect(
            TRect{Q.Left + vcl::MulDiv(i, W, N), Q.Top, Q.Left + vcl::MulDiv(i + 1, W, N), Q.Bottom});
        break;
    case gstVertical:
        Canvas->FillRect(
            TRect{Q.Left, Q.Top + vcl::MulDiv(i, H, N), Q.Right, Q.Top + vcl::MulDiv(i + 1, H, N)});
        break;
    case gstSquare:
        Canvas->Rectangle(Q.Left - dx / 2, Q.Top - dy / 2, Q.Left + dx / 2 + 2, Q.Top + dy / 2 + 2);
        break;
    case gstElliptic: {
        // Dividing by 1.4 makes the largest ellipse reach the corners, where one with a radius of
        // W / 2 would leave them bare. For W 100 the last radius is 101 / 1.4, rounded to 72, and
        // an ellipse through the corners needs about 70.7.
        const int rx = RoundHalfEven(vcl::MulDiv(i + 1, W + 1, N) / 1.4);
        const int ry = RoundHalfEven(vcl::MulDiv(i + 1, H + 1, N) / 1.4);
        Canvas->Ellipse(Q.Left - rx, Q.Top - ry, Q.Left + rx, Q.Top + ry);
        break;
    }
    case gstTopLeft:
        Canvas->Rectangle(Q.Left, Q.Top, Q.Right + dx, Q.Bottom + dy);
        break;
    case gstTopRight:
        Canvas->Rectangle(Q.Left - dx, Q.Top + dy, Q.Right, Q.Bottom);
        break;
    case gstBottomLeft:
        Canvas->Rectangle(Q.Left + dx, Q.Top - dy, Q.Right, Q.Bottom);
        break;
    case gstBottomRight:
        Canvas->Rectangle(Q.Left - dx, Q.Top - dy, Q.Right, Q.Bottom);
        break;
    case gstTopLeftDiagonal: {
        // A parallelogram whose slanted right side is the visible edge of the band. The offsets
        // are doubled because at full size that side must pass the opposite corner: running from 2
        // * W along the top to about 2 * H down the left, it crosses near (W, H). The shape
        // therefore extends well beyond the rectangle.
        const std::array<vcl::TPoint, 4> points{{{Q.Left, Q.Top},
                                                 {Q.Left + 2 * dx, Q.Top},
                                                 {Q.Left, Q.Bottom + 2 * dy},
                                                 {Q.Left - 2 * dx, Q.Bottom + 2 * dy}}};
        Canvas->Polygon(points);
        break;
    }
    case gstTopRightDiagonal: {
        // The mirror image of the case above, growing from the right edge with its slanted side on
        // the left.
        const std::array<vcl::TPoint, 4> points{{{Q.Right, Q.Top},
                                                 {Q.Right - 2 * dx, Q.Top},
                                                 {Q.Right, Q.Bottom + 2 * dy},
                                                 {Q.Right + 2 * dx, Q.Bottom + 2 * dy}}};
        Canvas->Polygon(points);
        break;
    }
    }
}

// Removes the clip region DrawGradient made, also when painting raises. Removing it
// drops any clip the canvas had before the call, as the platform's code does.
class TGradientClip {
public:
    TGradientClip(TCanvas* Canvas, const TRect& Rect) : FDC(Canvas->Handle()) {
        FRegion = vcl::CreateRectRgnIndirect(&Rect);
        // If no region could be created, painting goes on unclipped and the destructor leaves the
        // canvas's clip alone.
        if (FRegion) vcl::SelectClipRgn(FDC, FRegion);
    }
    ~TGradientClip() {
        // SelectClipRgn works with a copy of the region, so the region can be deleted before the
        // clip is reset.
        if (FRegion && vcl::DeleteObject(FRegion)) vcl::SelectClipRgn(FDC, nullptr);
    }
    TGradientClip(const TGradientClip&) = delete;
    TGradientClip& operator=(const TGradientClip&) = delete;

private:
    vcl::HDC FDC;
    vcl::HRGN FRegion = nullptr;
};

} // namespace

// Without gfOffScreen the bands go straight to Canvas, whose brush and pen keep the settings made
// here. Several styles draw past Rect, so such a call needs gfClip or a clip already on the canvas
// to stay inside it.
void DrawGradient(TCanvas* Canvas, const TRect& Rect, TKivGradientStyle Style, int ClipOffset,
                  std::uint16_t Flags, HPALETTE Palette, const TKivColorList* Colors) {
    if (!Canvas || !Colors || Colors->empty() || Rect.IsEmpty()) return;
    const int N = static_cast<int>(Colors->size());
    const int W = Rect.Width();
    const int H = Rect.Height();
    const bool usePalette = UsePalette(Flags);
    TRect origin = OriginRect(Style, W, H);

    std::unique_ptr<vcl::TBitmap> offScreen;
    std::unique_ptr<TGradientClip> clip;
    TCanvas* canvas = Canvas;
    if (Flags & gfOffScreen) {
        // The bitmap has the size of Rect and starts at (0, 0), so the origin is not shifted. Its
        // bounds cut off overhanging shapes, which is why gfClip has no effect in this branch.
        offScreen = std::make_unique<vcl::TBitmap>(W, H);
        canvas = offScreen->Canvas();
    } else {
        origin = origin.Offset(Rect.Left, Rect.Top);
        if (Flags & gfClip) {
            // Going through an unsigned value keeps the shift from spreading a sign bit. Both
            // halves are thus 0 to 65535 and move the clip only right and down: 0x00030005 means 5
            // across and 3 down.
            const auto bits = static_cast<std::uint32_t>(ClipOffset);
            clip = std::make_unique<TGradientClip>(
                Canvas, Rect.Offset(static_cast<int>(bits & 0xFFFF), static_cast<int>(bits >> 16)));
        }
    }
    if (usePalette) SelectAndRealizePalette(canvas, Palette);
    canvas->Brush()->SetStyle(vcl::bsSolid);
    // Without a pen the shapes get no outline, which would otherwise show as a line between
    // neighbouring bands.
    canvas->Pen()->SetStyle(vcl::psClear);

    auto paint = [&](int i) {
        const TColor color = (*Colors)[static_cast<std::size_t>(i)];
        canvas->Brush()->SetColor(usePalette ? PaletteRGB(color) : color);
        PaintBand(canvas, Style, origin, i, N, W, H);
    };
    if (Style == gstHorizontal) {
        for (int i = 0; i < N; ++i)
            paint(i);
    } else {
        // The largest shape first: colour 0 ends up innermost.
        for (int i = N - 1; i >= 0; --i)
            paint(i);
    }

    // Selected on the destination as well, since canvas may have been the bitmap's, and before the
    // copy that would use it.
    if (usePalette) SelectAndRealizePalette(Canvas, Palette);
    if (offScreen) Canvas->Draw(Rect.Left, Rect.Top, offScreen.get());
}

void FillGradient(TCanvas* Canvas, const TRect& Rect, TColor Color1, TColor Color2, std::uint16_t ColorCount,
                  TKivGradientStyle Style, std::uint16_t Flags, int ClipOffset) {
    TKivColorList list;
    // A ColorCount of 0 leaves the list empty and DrawGradient paints nothing; 1 gives a single
    // band in Color1.
    BuildGradientColors(Color1, Color2, ColorCount, &list, true);
    std::unique_ptr<TKivLogPalette> palette((Flags & gfRealizePalette) ? CreateGradientPalette(&list)
                                                                       : nullptr);
    DrawGradient(Canvas, Rect, Style, ClipOffset, Flags, palette.get(), &list);
}

// ---- TKivGradient -------------------------------------------------------------------------

VCL_CLASS_IMPL(TKivGradient) {
    // These defaults match the field initialisers in the header. Streaming in the Delphi manner
    // omits a property that is at its default, so the two must be changed together.
    c.Integer("ColorCount", &TKivGradient::ColorCount, &TKivGradient::SetColorCount).Default(16);
    c.Color("Color", &TKivGradient::Color, &TKivGradient::SetColor).Default(vcl::clBlue);
    c.Color("EndColor", &TKivGradient::EndColor, &TKivGradient::SetEndColor).Default(vcl::clBlack);
    c.Boolean("PaletteRealize", &TKivGradient::PaletteRealize, &TKivGradient::SetPaletteRealize).Default(0);
    c.Enum("Style", &TKivGradient::Style, &TKivGradient::SetStyle, KivGradientStyleInfo())
        .Default(gstVertical);
    c.Boolean("TwoColors", &TKivGradient::TwoColors, &TKivGradient::SetTwoColors).Default(1);
}

TKivGradient::TKivGradient(TPersistent* Owner) : TKivObject(Owner) {
    // Builds the list at once, so a new object can be painted before any property is set.
    InitPalette();
}

TKivGradient::~TKivGradient() {
    DeletePalette(FPalette);
    FPalette = nullptr;
}

void TKivGradient::SetColorCount(int Value) {
    // The value is clamped while still an int; narrowing first would turn 70000 into 4464 instead
    // of 65535.
    auto count = static_cast<TKivColorCount>(std::clamp(Value, KivMinColorCount, KivMaxColorCount));
    if (count == FColorCount) return;
    FColorCount = count;
    Changed();
}

void TKivGradient::SetColor(TColor Value) {
    if (Value == FColor) return;
    FColor = Value;
    InitPalette();
    Changed();
}

void TKivGradient::SetEndColor(TColor Value) {
    if (Value == FEndColor) return;
    FEndColor = Value;
    Changed();
}

void TKivGradient::SetPaletteRealize(bool Value) {
    if (Value == FPaletteRealize) return;
    FPaletteRealize = Value;
    Changed();
}

void TKivGradient::SetStyle(TKivGradientStyle Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    Changed();
}

void TKivGradient::SetTwoColors(bool Value) {
    if (Value == FTwoColors) return;
    FTwoColors = Value;
    Changed();
}

void TKivGradient::SetColors(const TKivColorList& Value) {
    // Without this test, assigning the object's own list would clear it before it is copied.
    if (&Value == &FColors) return;
    FColors.clear();
    FColors.insert(FColors.end(), Value.begin(), Value.end());
}

void TKivGradient::Assign(TPersistent* Source) {
    if (Source == this) return;
    if (auto* source = vcl::TryAs<TKivGradient>(Source)) {
        BeginUpdate();
        SetColorCount(source->ColorCount());
        SetColor(source->Color());
        SetStyle(source->Style());
        SetEndColor(source->EndColor());
        SetPaletteRealize(source->PaletteRealize());
        SetTwoColors(source->TwoColors());
        // SetColors sends no notification of its own, so it has to run before EndUpdate closes the
        // batch.
        SetColors(source->Colors());
        EndUpdate(true);
        return;
    }
    TKivObject::Assign(Source);
}

void TKivGradient::DefineProperties(vcl::TFiler* Filer) {
    TKivObject::DefineProperties(Filer);
    // The stream name ColorList holds the stops in FColors, not the computed FColorList, and is
    // written only when there are stops.
    Filer->DefineProperty(
        "ColorList", [this](vcl::TReader& reader) { ReadColorList(reader); },
        [this](vcl::TWriter& writer) { WriteColorList(writer); }, !FColors.empty());
}

void TKivGradient::ReadColorList(vcl::TReader& Reader) {
    BeginUpdate();
    FColors.clear();
    Reader.ReadListBegin();
    while (!Reader.EndOfList())
        FColors.push_back(static_cast<TColor>(Reader.ReadInteger()));
    Reader.ReadListEnd();
    EndUpdate(true);
}

void TKivGradient::WriteColorList(vcl::TWriter& Writer) {
    Writer.WriteListBegin();
    for (TColor color : FColors)
        Writer.WriteInteger(color);
    Writer.WriteListEnd();
}

void TKivGradient::Changed() {
    // Rebuilding comes before the inherited notification, so whoever reacts to it already finds
    // the new bands. It happens on every call, also between BeginUpdate and EndUpdate.
    InitPalette();
    TKivObject::Changed();
}

String TKivGradient::GetSetStr() const {
    String result = "(";
    // Drops the "gst" prefix of the style name, giving for the defaults "(Vertical, clBlue -
    // clBlack)". The lookup relies on the names being in the order of the enumeration.
    result += std::string_view(KivGradientStyleInfo().Names[FStyle]).substr(3);
    result += ", ";
    if (FTwoColors) {
        result += vcl::ColorToString(FColor);
        result += " - ";
        result += vcl::ColorToString(FEndColor);
    } else {
        result += "Multi color";
    }
    result += ")";
    return result;
}

// Starts by discarding the old palette and list. In multi-colour mode with fewer than two stops
// the list stays empty, and DrawGradient then paints nothing.
void TKivGradient::InitPalette() {
    DeletePalette(FPalette);
    FPalette = nullptr;
    FColorList.clear();
    if (FTwoColors) {
        BuildGradientColors(FColor, FEndColor, FColorCount, &FColorList, true);
    } else if (FColors.size() >= 2) {
        const int count = static_cast<int>(FColors.size());
        if (FColors[1] == vcl::clNone)
            BuildGradientColors(FColors[0], FColors[1], 2, &FColorList, true);
        else
            BuildGradientColors(FColors[0], FColors[1], static_cast<std::uint16_t>(FColorCount / count),
                                &FColorList, true);
        const int stops = static_cast<int>(
            std::count_if(FColors.begin(), FColors.end(), [](TColor c) { return c != vcl::clNone; }));
        // clNone after a stop ends its run: the stop after it follows as a hard step.
        for (int i = 1; i <= count - 2; ++i) {
            if (FColors[i + 1] == vcl::clNone) {
                // Steps onto the clNone entry. A continued run of 2 adds only its end colour, so
                // just the stop after clNone is appended, and the loop then goes on from that
                // stop. A clNone at the very end adds nothing.
                ++i;
                if (i + 1 < count) BuildGradientColors(FColors[i], FColors[i + 1], 2, &FColorList, false);
            } else {
                // The stop at i + 1 is a real colour in this branch, so stops is at least 1 and
                // the division is defined.
                BuildGradientColors(FColors[i], FColors[i + 1],
                                    static_cast<std::uint16_t>(FColorCount / stops), &FColorList, false);
            }
        }
    }
    // The palette is made from the finished list and is owned by this object until the next
    // rebuild or the destructor. Without FPaletteRealize it stays null.
    if (FPaletteRealize) FPalette = CreateGradientPalette(&FColorList);
}

void TKivGradient::PaintGradient(TCanvas* Canvas, const TRect& Rect) {
    // Passes neither gfClip nor gfOffScreen, so confining the shapes to Rect is up to the caller's
    // clip.
    DrawGradient(Canvas, Rect, FStyle, 0, FPaletteRealize ? gfRealizePalette : 0, FPalette, &FColorList);
}

void TKivGradient::SetRealPalette(TCanvas* Canvas) {
    if (FPaletteRealize) SelectAndRealizePalette(Canvas, FPalette);
}

} // namespace kiv
