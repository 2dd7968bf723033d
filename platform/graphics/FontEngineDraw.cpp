// SPDX-License-Identifier: MIT
// Measuring and drawing runs: cached glyph coverage blended row by row into the surface,
// clipped to the rectangle list.
#include "platform/graphics/FontEngine_p.h"

#include <algorithm>

namespace vcl::fontengine {

namespace {

// Blends cached glyph coverage into a surface through a list of clip rectangles and draws the
// underline and strike-out strokes. DrawRun gets a shaped run from the face size and hands it to
// DrawShaped, while DrawNominal walks the string one code point at a time. Both send their glyphs
// through PlaceGlyph to BlitGlyph and finish with Decorate, so the strokes lie over the glyphs.
// The ink is split into channel pairs once per call, before the first glyph.
inline char32_t Next(std::string_view s, std::size_t& pos) {
    const auto b = static_cast<unsigned char>(s[pos]);
    if (b < 0x80) {
        ++pos;
        return b;
    }
    return NextCodePoint(s, pos);
}

} // namespace

// RB and AG are computed from Pixel, and members are initialised in the order they are declared,
// so Pixel has to stay first. A Pixel of 0x00123456 gives RB 0x00120056 and AG 0x00000034.
struct TInk {
    std::uint32_t Pixel;
    std::uint32_t RB; // 0x00RR00BB
    std::uint32_t AG; // 0x00AA00GG
    explicit TInk(std::uint32_t colour)
        : Pixel(RGBToPixel(colour & 0xFFFFFFu)), RB(Pixel & 0x00FF00FFu), AG((Pixel >> 8) & 0x00FF00FFu) {}
};

namespace {

// Two channels share one multiply; coverage 255 maps to 256 so that full coverage gives
// the ink and the background's own colour stays exactly as it was.
inline std::uint32_t Blend(std::uint32_t d, const TInk& ink, std::uint32_t coverage) {
    // Adding the top bit stretches 0..255 to 0..256: 127 stays 127, 128 becomes 129, 255 becomes
    // 256. The two weights then sum to 256 and the shift by 8 divides exactly.
    const std::uint32_t a = coverage + (coverage >> 7);
    const std::uint32_t ia = 256 - a;
    const std::uint32_t rb = (((d & 0x00FF00FFu) * ia + ink.RB * a) >> 8) & 0x00FF00FFu;
    // This pair was moved down by 8 bits before the multiply, so the product already has its
    // result in the right bytes and needs a mask, not a shift. A lane reaches at most 255 * 256,
    // which fits 16 bits, so nothing carries into its neighbour.
    const std::uint32_t ag = (((d >> 8) & 0x00FF00FFu) * ia + ink.AG * a) & 0xFF00FF00u;
    return rb | ag;
}

// Draws the spans of a glyph placed at (gx, gy) that fall inside area.
void BlitGlyph(const TSurface& surface, const TGlyph& glyph, int gx, int gy, const TRect& area,
               const TInk& ink) {
    const TSpan* span = glyph.Spans;
    const TSpan* end = span + glyph.SpanCount;
    for (; span != end; ++span) {
        const int y = gy + span->Y;
        if (y < area.Top) continue;
        // Rasterise emits spans row by row from the top, so the first one below the area ends the
        // glyph; those above it are only skipped.
        if (y >= area.Bottom) break;
        const int x = gx + span->X;
        const int x0 = std::max(x, area.Left);
        const int x1 = std::min(x + span->Length, area.Right);
        if (x0 >= x1) continue;
        std::uint32_t* dst = surface.Row(y) + x0;
        if (span->Solid) {
            std::fill(dst, dst + (x1 - x0), ink.Pixel);
            continue;
        }
        // Coverage is the full image, Width bytes a row, and x0 - x skips the columns clipped on
        // the left. With Width 10, a span at Y 3, X 2 and two columns clipped, reading starts at
        // byte 34.
        const std::uint8_t* src = glyph.Coverage + span->Y * glyph.Width + span->X + (x0 - x);
        for (int i = 0, n = x1 - x0; i < n; ++i)
            dst[i] = Blend(dst[i], ink, src[i]);
    }
}

void FillClipped(const TSurface& surface, TClipRects clip, const TRect& bounds, const TRect& rect,
                 std::uint32_t pixel) {
    for (const TRect& c : clip) {
        TRect a;
        if (!IntersectRect(a, rect, c) || !IntersectRect(a, a, bounds)) continue;
        for (int y = a.Top; y < a.Bottom; ++y) {
            std::uint32_t* row = surface.Row(y);
            std::fill(row + a.Left, row + a.Right, pixel);
        }
    }
}

} // namespace

int TRealizedFontImpl::NominalWidth(std::string_view utf8) const {
    int width = 0;
    for (std::size_t pos = 0; pos < utf8.size();)
        width += FSize.Glyph(Next(utf8, pos)).Advance;
    return width;
}

namespace {

// The box of the clip within the surface; empty when nothing can be drawn.
TRect ClipBox(const TSurface& surface, TClipRects clip) {
    TRect box;
    if (!surface.Bits) return box;
    const TRect bounds = surface.Bounds();
    for (const TRect& c : clip) {
        TRect a;
        if (IntersectRect(a, c, bounds)) UnionRect(box, box, a);
    }
    // The union may span gaps between clip rectangles, so it serves only for quick rejection;
    // PlaceGlyph still cuts against each rectangle.
    return box;
}

void PlaceGlyph(const TSurface& surface, TClipRects clip, const TRect& box, const TGlyph& glyph, int gx,
                int gy, const TInk& ink) {
    if (!glyph.SpanCount) return;
    const TRect g{gx, gy, gx + glyph.Width, gy + glyph.Height};
    if (g.Right <= box.Left || g.Left >= box.Right || g.Bottom <= box.Top || g.Top >= box.Bottom) return;
    const TRect bounds = surface.Bounds();
    // Blending is not repeatable: a partly covered pixel inside two overlapping clip rectangles
    // would be inked twice, so the list has to be disjoint.
    for (const TRect& c : clip) {
        TRect a;
        if (IntersectRect(a, g, c) && IntersectRect(a, a, bounds)) BlitGlyph(surface, glyph, gx, gy, a, ink);
    }
}

} // namespace

void TRealizedFontImpl::DrawNominal(const TSurface& surface, TClipRects clip, int x, int baselineY,
                                    std::string_view utf8, std::uint32_t colour) const {
    if (clip.empty() || utf8.empty()) return;
    const TRect box = ClipBox(surface, clip);
    if (box.IsEmpty()) return;
    const TInk ink(colour);
    const bool decorated = FLogical.Underline || FLogical.StrikeOut;
    // Glyphs may reach left of their pen by their bearing; an em is a safe margin.
    const int reach = FSize.Em() + 2;
    int pen = x;
    for (std::size_t pos = 0; pos < utf8.size();) {
        // With em 11 the reach is 13, so for a box ending at 100 the loop stops at pen 113. A
        // decorated run goes on to the end, because the final pen is the right end of its strokes.
        if (!decorated && pen - reach >= box.Right) break;
        const TGlyph& glyph = FSize.Glyph(Next(utf8, pos));
        // Top counts rows upwards from the baseline: with the baseline at 20 and Top 9 the image
        // starts at row 11.
        PlaceGlyph(surface, clip, box, glyph, pen + glyph.Left, baselineY - glyph.Top, ink);
        pen += glyph.Advance;
    }
    Decorate(surface, clip, x, pen, baselineY, ink);
}

void TRealizedFontImpl::DrawRun(const TSurface& surface, TClipRects clip, int x, int baselineY,
                                std::string_view utf8, std::uint32_t colour, TTextDirection direction) const {
    if (clip.empty() || utf8.empty() || !surface.Bits) return;
    DrawShaped(surface, clip, x, baselineY, *FSize.Shape(utf8, direction), colour);
}

void TRealizedFontImpl::DrawShaped(const TSurface& surface, TClipRects clip, int x, int baselineY,
                                   const TShapedRun& run, std::uint32_t colour) const {
    if (clip.empty() || run.Glyphs.empty()) return;
    const TRect box = ClipBox(surface, clip);
    if (box.IsEmpty()) return;
    const TInk ink(colour);
    const bool decorated = FLogical.Underline || FLogical.StrikeOut;
    const int reach = FSize.Em() + 2;
    for (const TShapedGlyph& g : run.Glyphs) {
        const int pen = x + g.Pen;
        // The early stop relies on Pen not falling from one glyph to the next, which visual order
        // provides.
        if (!decorated && pen - reach >= box.Right) break;
        PlaceGlyph(surface, clip, box, *g.Glyph, pen + g.DX + g.Glyph->Left, baselineY + g.DY - g.Glyph->Top,
                   ink);
    }
    Decorate(surface, clip, x, x + run.Width, baselineY, ink);
}

void TRealizedFontImpl::Decorate(const TSurface& surface, TClipRects clip, int left, int right, int baselineY,
                                 const TInk& ink) const {
    const TRect bounds = surface.Bounds();
    if (FLogical.Underline) {
        // Stroke tops are relative to the baseline row: baseline 20, Top 1 and Height 1 fill row
        // 21 alone.
        const int top = baselineY + FUnderline.Top;
        FillClipped(surface, clip, bounds, TRect{left, top, right, top + FUnderline.Height}, ink.Pixel);
    }
    if (FLogical.StrikeOut) {
        const int top = baselineY + FStrikeOut.Top;
        FillClipped(surface, clip, bounds, TRect{left, top, right, top + FStrikeOut.Height}, ink.Pixel);
    }
}

} // namespace vcl::fontengine
