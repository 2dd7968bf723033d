// SPDX-License-Identifier: MIT
// The six glyph bitmaps header painting uses, cut from the user's glyph strips or from the
// built-in ones (resources KIVEXPLORERBAR_UP and KIVEXPLORERBAR_DOWN, drawn afresh at the
// bar's size when it is scaled).
#include "bar/KivBarControl.h"
#include "bar/KivBarPaint_p.h"

#include "platform/graphics/MulDiv.h"

#include <cmath>

namespace kiv {

void RegisterBarResources(); // generated from bar/res (bar/CMakeLists.txt)

using namespace vcl;

namespace {

void EnsureBarResources() {
    static const bool registered = (RegisterBarResources(), true);
    (void)registered;
}

constexpr int kBuiltInGlyphSize = 19;

// The built-in strip at another density: the disc, rim, glow and chevrons of the 19-pixel
// pictures, measured at the new size, on the same transparent magenta.
void DrawBuiltInStrip(TBitmap& Strip, bool Up, int PixelsPerInch) {
    struct TLook {
        TColor Rim, Top, Bottom, Chevron, Glow;
    };
    // Normal, hot, pressed; clNone: no glow.
    static constexpr TLook kLooks[] = {
        {0x00E8B69C, 0x00FFFCFA, 0x00F7DED2, 0x00C65D21, clNone},
        {0x00FFD8C4, 0x00FFFFFF, 0x00FCEBE2, 0x00DC6E2E, 0x00FFEEE4},
        {0x00C88C6E, 0x00F2D2C2, 0x00E6B69E, 0x00963C10, clNone},
    };
    constexpr TColor kMagenta = 0x00FF00FF;
    const int size = MulDiv(kBuiltInGlyphSize, PixelsPerInch, 96);
    Strip.SetPixelFormat(pf32bit);
    Strip.SetSize(3 * size, size);
    TCanvas* canvas = Strip.Canvas();
    const double unit = static_cast<double>(size) / kBuiltInGlyphSize;
    const double centre = (size - 1) / 2.0;
    const auto mix = [](TColor a, TColor b, double t) {
        const auto channel = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
        return static_cast<TColor>(RGB(channel(GetRValue(a), GetRValue(b)),
                                       channel(GetGValue(a), GetGValue(b)),
                                       channel(GetBValue(a), GetBValue(b))));
    };
    const auto chevron = detail::TChevronShape::At(PixelsPerInch);
    for (int frame = 0; frame < 3; ++frame) {
        const TLook& look = kLooks[frame];
        const int left = frame * size;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Distances in pixels of the 19-pixel picture.
                const double d = std::hypot(x - centre, y - centre) / unit;
                TColor c = kMagenta;
                if (d <= 7.6)
                    c = mix(look.Top, look.Bottom, static_cast<double>(y) / (size - 1));
                else if (d <= 8.6)
                    c = look.Rim;
                else if (look.Glow != clNone && d <= 9.4)
                    c = look.Glow;
                canvas->SetPixels(left + x, y, c);
            }
        }
        canvas->Pen()->SetColor(look.Chevron);
        canvas->Pen()->SetStyle(psSolid);
        chevron.Draw(canvas, left + (size - chevron.Width()) / 2, static_cast<int>(std::lround(4 * unit)),
                     Up);
    }
    Strip.SetTransparentColor(kMagenta);
    Strip.SetTransparentMode(tmFixed);
    Strip.SetTransparent(true);
}

} // namespace

void TKivExplorerBar::UpdateGlyphs() {
    EnsureBarResources();
    auto cut = [this](TBitmap* strip, const char* resource, TBitmap* up, TBitmap* hot, TBitmap* down) {
        TBitmap source;
        if (!strip->Empty())
            source.Assign(strip);
        else if (FPixelsPerInch == 96)
            source.LoadFromResourceName(resource);
        else
            DrawBuiltInStrip(source, resource == std::string_view("KIVEXPLORERBAR_UP"), FPixelsPerInch);
        ExtractGlyph(up, &source, 0);
        ExtractGlyph(hot, &source, 1);
        ExtractGlyph(down, &source, 2);
    };
    cut(FCollapseGlyph.get(), "KIVEXPLORERBAR_UP", FCollapseGlyphUp.get(), FCollapseGlyphHot.get(),
        FCollapseGlyphDown.get());
    cut(FExpandGlyph.get(), "KIVEXPLORERBAR_DOWN", FExpandGlyphUp.get(), FExpandGlyphHot.get(),
        FExpandGlyphDown.get());
}

void TKivExplorerBar::ExtractGlyph(TBitmap* Dest, TBitmap* Source, int Index) {
    // A strip whose width is no multiple of 3 loses its rightmost columns.
    const int width = Source->Width() / 3;
    const int height = Source->Height();
    Dest->SetSize(width, height);
    Dest->SetPixelFormat(Source->PixelFormat());
    // A palette bitmap made here starts with a table of the colours it holds (white): it
    // needs the strip's table, or every copied pixel would map to that one entry.
    if (!Source->Palette().empty()) Dest->SetPalette(Source->Palette());
    Dest->SetTransparentColor(Source->TransparentColor());
    Dest->SetTransparentMode(Source->TransparentMode());
    Dest->SetTransparent(Source->Transparent());
    Dest->Canvas()->CopyRect(TRect(0, 0, width, height), Source->Canvas(),
                             TRect(Index * width, 0, (Index + 1) * width, height));
    Dest->SetTransparent(true);
}

} // namespace kiv
