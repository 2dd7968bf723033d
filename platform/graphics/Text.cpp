// SPDX-License-Identifier: MIT
// Map: runs on rasters; TextOut and ExtTextOut; measurement and metrics.
#include "platform/graphics/Text.h"

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Text_p.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace vcl {

// ---- Runs -------------------------------------------------------------------------------

const TRealizedFont* CurrentFont(const TDeviceContext& dc) {
    // Without a selected font the result is null as well, so every caller tests it before
    // measuring or drawing.
    return dc.State.Font ? dc.State.Font->Realized() : nullptr;
}

// Shapes the whole run, works out which clip rectangles it can touch and draws only within those.
// A raster with a directly writable surface is drawn in place; any other goes through a 32-bit
// scratch copy.
void PaintTextRun(const TDrawTarget& target, const TRealizedFont& font, int x, int baseline,
                  std::string_view text, COLORREF rgb, const TRect* clipRect, TTextDirection direction) {
    if (text.empty() || !target.CanDraw()) return;
    const TShapedRun& run = *font.Shape(text, direction);
    const TTextMetrics& m = font.Metrics();
    // Glyphs may overhang their cells (italics, a leading "W"); an em on each side covers it.
    int reach = std::max(m.Height, m.MaxCharWidth) + 2;
    // With Ascent 13, Descent 3, Height 16 and MaxCharWidth 20, reach is 22; a run 60 wide at x
    // 100 and baseline 50 then gets the area 78, 15 to 182, 75.
    TRect area{x - reach, baseline - m.Ascent - reach, x + run.Width + reach, baseline + m.Descent + reach};
    if (clipRect && !IntersectRect(area, area, *clipRect)) return;
    std::vector<TRect> rects;
    // Only clip rectangles that meet the area are gathered, so a run wholly outside the clip ends
    // here without drawing.
    target.Clip->ForEachRectIn(area, [&](const TRect& r) { rects.push_back(r); });
    if (rects.empty()) return;
    if (target.Raster.IsDirect()) {
        font.DrawShaped(target.Raster.Surface(), rects, x, baseline, run, rgb);
        return;
    }
    // 1- and 8-bit targets: draw on a 32-bit copy of the covered pixels, then store it back.
    TRect box = rects[0];
    // The scratch buffer covers the bounding box of all the rectangles, which may include gaps
    // that lie outside the clip.
    for (const TRect& r : rects)
        UnionRect(box, box, r);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(box.Width()) *
                                      static_cast<std::size_t>(box.Height()));
    TSurface scratch{pixels.data(), box.Width(), box.Height(), box.Width()};
    // The present pixels must be loaded first: the store below writes back whole rectangles,
    // including the pixels no glyph touched.
    for (int y = box.Top; y < box.Bottom; ++y)
        target.Raster.Load(y, box.Left, box.Width(), scratch.Row(y - box.Top));
    for (auto& r : rects)
        r = r.Offset(-box.Left, -box.Top);
    font.DrawShaped(scratch, rects, x - box.Left, baseline - box.Top, run, rgb);
    // Stores rectangle by rectangle rather than the whole box, so that pixels in the gaps between
    // clip rectangles stay unwritten. The rectangles are relative to the box by now, hence
    // box.Left and box.Top are added back.
    for (const TRect& r : rects) {
        for (int y = r.Top; y < r.Bottom; ++y)
            target.Raster.Store(y + box.Top, r.Left + box.Left, r.Width(), scratch.Row(y) + r.Left);
    }
}

// The cell reaches from Ascent above the baseline to Descent below it: baseline 50 with Ascent 13
// and Descent 3 fills rows 37 to 52. Overhanging glyph parts get no background.
void PaintTextBackground(const TDrawTarget& target, const TRealizedFont& font, int x, int baseline, int width,
                         const TRect* clipRect) {
    const TTextMetrics& m = font.Metrics();
    TRect cell{x, baseline - m.Ascent, x + width, baseline + m.Descent};
    if (clipRect && !IntersectRect(cell, cell, *clipRect)) return;
    FillSolid(target, cell, ResolveColor(target.DC->State.BkColor));
}

// ---- Output -----------------------------------------------------------------------------

namespace {

// Turns the pointer and count of the public calls into a view. A negative count measures up to the
// NUL; otherwise count bytes are taken as they are, embedded NULs included.
std::string_view TextOf(const char* text, int count) {
    if (!text) return {};
    return count < 0 ? std::string_view(text) : std::string_view(text, static_cast<std::size_t>(count));
}

// The common body of TextOut and ExtTextOut. It fills the caller's rectangle, aligns in logical
// coordinates, moves the current position if asked, and only then converts to surface coordinates
// and paints.
BOOL Output(HDC dc, int x, int y, UINT options, const TRect* rect, std::string_view text, const int* dx) {
    TDrawTarget target = TDrawTarget::For(dc);
    if (!target.DC) return 0;
    TDeviceContext& ctx = *target.DC;
    const TRealizedFont* font = CurrentFont(ctx);
    // A missing font fails the call only when there is text; an empty string can still fill its
    // rectangle below.
    if (!font && !text.empty()) return 0;
    TRect clipRect;
    const TRect* clip = nullptr;
    // The rectangle is converted once here, because the painting functions take their clip in
    // surface coordinates. Without either flag it is ignored.
    if (rect && (options & (ETO_OPAQUE | ETO_CLIPPED))) {
        clipRect = target.ToSurface(*rect);
        if (options & ETO_OPAQUE) FillSolid(target, clipRect, ResolveColor(ctx.State.BkColor));
        if (options & ETO_CLIPPED) clip = &clipRect;
    }
    // Empty text counts as success, and the current position does not move.
    if (text.empty() || !font) return 1;

    // Character positions: the font's advances, or the caller's.
    std::vector<int> offsets;
    int width = 0;
    // One dx entry is used per code point, not per byte. For the four bytes of "aéb" with dx 7, 8,
    // 9 the offsets are 0, 7 and 15 and the width is 24.
    if (dx) {
        std::size_t pos = 0;
        int pen = 0, i = 0;
        while (pos < text.size()) {
            offsets.push_back(pen);
            NextCodePoint(text, pos);
            pen += dx[i++];
        }
        width = pen;
    }
    UINT align = ctx.State.TextAlign;
    // Reading order: left to right unless the DC or the call asks for right to left.
    const TTextDirection direction = ((align & TA_RTLREADING) || (options & ETO_RTLREADING))
                                         ? TTextDirection::RightToLeft
                                         : TTextDirection::LeftToRight;
    if (!dx) width = font->TextWidth(text, direction);

    const TTextMetrics& m = font->Metrics();
    // With TA_UPDATECP the x and y arguments are ignored and the current position is the reference
    // point.
    TPoint ref = (align & TA_UPDATECP) ? ctx.State.CurrentPos : TPoint{x, y};
    int left = ref.X;
    // TA_CENTER contains the TA_RIGHT bit, so it is compared in full and tested first; a plain bit
    // test would take centred text for right-aligned.
    if ((align & TA_CENTER) == TA_CENTER) {
        left -= width / 2;
    } else if (align & TA_RIGHT) {
        left -= width;
    }
    int baseline = ref.Y;
    // TA_BASELINE contains the TA_BOTTOM bit, so it too is tested first. With ref.Y 100, Ascent 13
    // and Descent 3, bottom alignment puts the baseline at 97 and top alignment at 113.
    if ((align & TA_BASELINE) == TA_BASELINE) {
        // the reference point is on the baseline already
    } else if (align & TA_BOTTOM) {
        baseline -= m.Descent;
    } else {
        baseline += m.Ascent;
    }
    // The position moves to the far end of the run, counted from the reference point: from 200
    // with width 60 it becomes 140 for right-aligned text and 260 for left-aligned. Y is
    // unchanged.
    if (align & TA_UPDATECP) {
        if ((align & TA_CENTER) == TA_CENTER) {
            // a centred run leaves the current position where it was
        } else if (align & TA_RIGHT) {
            ctx.State.CurrentPos.X = ref.X - width;
        } else {
            ctx.State.CurrentPos.X = ref.X + width;
        }
    }

    TPoint at = target.ToSurface(TPoint{left, baseline});
    // The cells must be filled before the glyphs, or they would cover them. ETO_OPAQUE turns this
    // fill off.
    if (ctx.State.BkMode == OPAQUE && !(options & ETO_OPAQUE))
        PaintTextBackground(target, *font, at.X, at.Y, width, clip);
    COLORREF color = ResolveColor(ctx.State.TextColor);
    if (!dx) {
        PaintTextRun(target, *font, at.X, at.Y, text, color, clip, direction);
        return 1;
    }
    std::size_t pos = 0;
    // Steps through the text with NextCodePoint just as the loop that built offsets did, so each
    // offset meets its own character.
    for (int offset : offsets) {
        std::size_t start = pos;
        NextCodePoint(text, pos);
        PaintTextRun(target, *font, at.X + offset, at.Y, text.substr(start, pos - start), color, clip);
    }
    return 1;
}

} // namespace

BOOL TextOut(HDC dc, int x, int y, const char* text, int count) {
    if (!text && count != 0) return 0;
    return Output(dc, x, y, 0, nullptr, TextOf(text, count), nullptr);
}

BOOL TextOut(HDC dc, int x, int y, std::string_view text) {
    return Output(dc, x, y, 0, nullptr, text, nullptr);
}

BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const TRect* rect, const char* text, int count,
                const int* dx) {
    // Unlike TextOut, a null text with a negative count is accepted and treated as empty, which
    // lets a call only fill rect.
    if (!text && count > 0) return 0;
    return Output(dc, x, y, options, rect, TextOf(text, count), dx);
}

// ---- Measurement ------------------------------------------------------------------------

BOOL GetTextExtentPoint32(HDC dc, std::string_view text, TSize* size) {
    // On failure size is left untouched.
    TDeviceContext* ctx = AsDC(dc);
    if (!ctx || !size) return 0;
    const TRealizedFont* font = CurrentFont(*ctx);
    if (!font) return 0;
    *size = TSize{font->TextWidth(text), font->Metrics().Height};
    return 1;
}

BOOL GetTextExtentPoint32(HDC dc, const char* text, int count, TSize* size) {
    if (!text && count != 0) return 0;
    return GetTextExtentPoint32(dc, TextOf(text, count), size);
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics) {
    TDeviceContext* ctx = AsDC(dc);
    if (!ctx || !metrics) return 0;
    const TRealizedFont* font = CurrentFont(*ctx);
    if (!font) return 0;
    const TTextMetrics& m = font->Metrics();
    TEXTMETRIC& tm = *metrics;
    tm.tmHeight = m.Height;
    tm.tmAscent = m.Ascent;
    tm.tmDescent = m.Descent;
    tm.tmInternalLeading = m.InternalLeading;
    tm.tmExternalLeading = m.ExternalLeading;
    tm.tmAveCharWidth = m.AveCharWidth;
    tm.tmMaxCharWidth = m.MaxCharWidth;
    tm.tmWeight = m.Weight;
    tm.tmOverhang = m.Overhang;
    tm.tmDigitizedAspectX = m.DigitizedAspectX;
    tm.tmDigitizedAspectY = m.DigitizedAspectY;
    tm.tmFirstChar = m.FirstChar;
    tm.tmLastChar = m.LastChar;
    tm.tmDefaultChar = m.DefaultChar;
    tm.tmBreakChar = m.BreakChar;
    tm.tmItalic = m.Italic ? 1 : 0;
    tm.tmUnderlined = m.Underlined ? 1 : 0;
    tm.tmStruckOut = m.StruckOut ? 1 : 0;
    tm.tmPitchAndFamily = m.PitchAndFamily;
    tm.tmCharSet = m.CharSet;
    return 1;
}

String GetTextFace(HDC dc) {
    TDeviceContext* ctx = AsDC(dc);
    if (!ctx) return String();
    const TRealizedFont* font = CurrentFont(*ctx);
    // The family really in use comes first; if the font cannot be realized, the name that was
    // asked for is returned.
    return font ? font->FamilyName() : ctx->State.Font->Logical.FaceName;
}

int GetTextFace(HDC dc, int size, char* name) {
    if (!AsDC(dc)) return 0;
    String face = GetTextFace(dc);
    if (!name) return static_cast<int>(face.size()) + 1;
    if (size <= 0) return 0;
    // One byte is kept for the NUL. For "Aé" with size 3, n starts at 2, in the middle of the
    // second character, and drops to 1, so "A" is copied and 2 returned.
    std::size_t n = std::min(face.size(), static_cast<std::size_t>(size - 1));
    // Never cut a character in half.
    while (n > 0 && n < face.size() && (static_cast<unsigned char>(face[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(name, face.data(), n);
    name[n] = '\0';
    return static_cast<int>(n) + 1;
}

} // namespace vcl
