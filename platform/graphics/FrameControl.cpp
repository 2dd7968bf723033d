// SPDX-License-Identifier: MIT
// Map: push buttons; check boxes; radio buttons; scroll arrows.
#include "platform/graphics/FrameControl.h"

#include "platform/graphics/Edges.h"
#include "platform/graphics/Geometry_p.h"
#include "platform/graphics/Raster_p.h"

#include <algorithm>
#include <vector>

namespace vcl {

namespace {

// Paints classic push buttons, check boxes, radio buttons and scroll arrows into a device context.
// DrawFrameControl turns the DC into a draw target, then picks a painter from the type and the low
// byte of state, while the higher state bits reach the painter as modifiers. Edges go through
// DrawEdge with the caller's coordinates; fills go through FillSolid and need ToSurface applied
// first. A painter returns 1 even when the rectangle leaves nothing to draw, so 0 means an
// unusable DC, a null rect or an unsupported type or kind.
COLORREF Sys(int index) {
    return GetSysColor(index);
}

// The largest square that fits, centred.
TRect CentredSquare(const TRect& r) {
    int side = std::min(r.Width(), r.Height());
    // An odd leftover pixel falls on the right or bottom: a 20 x 13 rect at the origin gives side
    // 13, left 3 and top 0.
    int left = r.Left + (r.Width() - side) / 2, top = r.Top + (r.Height() - side) / 2;
    return TRect{left, top, left + side, top + side};
}

BOOL PushButton(HDC dc, TRect* rect, UINT state) {
    UINT flags = BF_RECT | BF_MIDDLE | BF_SOFT;
    if (state & DFCS_FLAT) flags |= BF_FLAT;
    if (state & DFCS_MONO) flags |= BF_MONO;
    UINT edge = (state & (DFCS_PUSHED | DFCS_CHECKED)) ? EDGE_SUNKEN : EDGE_RAISED;
    // DrawEdge shrinks its rectangle to the interior, so it works on a copy and the caller's rect
    // changes only when DFCS_ADJUSTRECT asks for it.
    TRect r = *rect;
    DrawEdge(dc, &r, edge, flags | BF_ADJUST);
    if (state & DFCS_ADJUSTRECT) *rect = r;
    return 1;
}

// The classic tick: seven columns, three pixels high each, down then up.
constexpr int TickRows[7] = {2, 3, 4, 3, 2, 1, 0};

BOOL CheckBox(const TDrawTarget& target, HDC dc, const TRect& rect, UINT state) {
    TRect box = CentredSquare(rect);
    if (box.IsEmpty()) return 1;
    bool inactive = state & DFCS_INACTIVE;
    // The third state needs both bits; DFCS_BUTTON3STATE without DFCS_CHECKED draws as an ordinary
    // empty box.
    bool indeterminate = (state & DFCS_BUTTON3STATE) && (state & DFCS_CHECKED);
    COLORREF back = Sys((inactive || (state & DFCS_PUSHED) || indeterminate) ? COLOR_BTNFACE : COLOR_WINDOW);
    TRect inside = box;
    if (state & (DFCS_FLAT | DFCS_MONO)) {
        // Filling the whole box and then its interior leaves a one-pixel frame. The second Inflate
        // only reserves a margin, so the tick area is inset by two pixels, as it is with the
        // sunken edge.
        FillSolid(target, target.ToSurface(box),
                  Sys((state & DFCS_MONO) ? COLOR_WINDOWFRAME : COLOR_BTNSHADOW));
        inside = box.Inflate(-1, -1);
        FillSolid(target, target.ToSurface(inside), back);
        inside = inside.Inflate(-1, -1);
    } else {
        DrawEdge(dc, &inside, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        FillSolid(target, target.ToSurface(inside), back);
    }
    if (!(state & DFCS_CHECKED) || inside.IsEmpty()) return 1;
    COLORREF mark = Sys(indeterminate ? COLOR_BTNSHADOW : inactive ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
    TRect s = target.ToSurface(inside);
    // The tick is 7 x 7, since its lowest column starts at row 4 and is 3 high. In a 13-pixel box
    // the inside is 9 wide, so the tick starts 1 pixel in.
    int left = s.Left + (s.Width() - 7) / 2, top = s.Top + (s.Height() - 7) / 2;
    for (int c = 0; c < 7; ++c) {
        TRect column{left + c, top + TickRows[c], left + c + 1, top + TickRows[c] + 3};
        TRect clipped;
        // An inside smaller than 7 pixels makes the centring offset negative, so each column is
        // clipped to keep the tick off the border.
        if (IntersectRect(clipped, column, s)) FillSolid(target, clipped, mark);
    }
    return 1;
}

// Splits a region along the anti-diagonal of box: pixels above it (the top-left half)
// and below it.
void SplitDiagonal(const TRegion& region, const TRect& box, TRegion& topLeft, TRegion& bottomRight) {
    TRegionBuilder tl, br;
    // Doubled coordinates keep the centre exact: 2x + 2y < sum is the top-left side.
    long long sum = static_cast<long long>(box.Left) + box.Right - 1 + box.Top + box.Bottom - 1;
    for (const TRect& r : region.Rects()) {
        for (int y = r.Top; y < r.Bottom; ++y) {
            long long edge = sum - 2LL * y; // 2x < edge is top-left; 2x == edge by the row
            // On a tie the diagonal pixel goes to the top-left in the upper half and to the
            // bottom-right in the lower half, which balances the two. A 4 x 4 box at the origin
            // has sum 6 and splits at 4, 3, 1 and 0 for rows 0 to 3, giving 8 pixels to each side.
            long long split =
                edge % 2 == 0 ? edge / 2 + (2LL * y < box.Top + box.Bottom - 1 ? 1 : 0) : (edge + 1) / 2;
            // Clamping the cut to the span lets a row fall wholly on one side, and no pixel is
            // lost or counted twice.
            int cut = static_cast<int>(std::clamp<long long>(split, r.Left, r.Right));
            if (cut > r.Left) {
                TSpan s{r.Left, cut};
                tl.AddRow(y, std::span<const TSpan>(&s, 1));
            }
            if (cut < r.Right) {
                TSpan s{cut, r.Right};
                br.AddRow(y, std::span<const TSpan>(&s, 1));
            }
        }
    }
    topLeft = tl.Finish();
    bottomRight = br.Finish();
}

BOOL RadioButton(const TDrawTarget& target, const TRect& rect, UINT state) {
    TRect box = target.ToSurface(CentredSquare(rect));
    if (box.IsEmpty()) return 1;
    const TRect& limit = box;
    // Each disc is the ellipse of the box shrunk by inset; once nothing is left it is an empty
    // region, so tiny boxes simply lose their inner rings.
    auto disc = [&](int inset) {
        TRect b = box.Inflate(-inset, -inset);
        return b.IsEmpty() ? TRegion() : ShapeRegion(TRoundShape::Ellipse(b), limit);
    };
    if ((state & 0xFF) == DFCS_BUTTONRADIOMASK) {
        FillSolid(target, box, 0xFFFFFF);
        FillSolid(target, disc(0), 0x000000);
        return 1;
    }
    bool inactive = state & DFCS_INACTIVE;
    TRegion outer = disc(0), middle = disc(1), inner = disc(2);
    TRegion tl, br;
    // Subtracting neighbouring discs leaves a thin ring. Dark on its top-left half and light on
    // the other makes the circle look sunken.
    SplitDiagonal(TRegion::Combine(outer, middle, TRegionOp::Diff), box, tl, br);
    FillSolid(target, tl, Sys(COLOR_BTNSHADOW));
    FillSolid(target, br, Sys(COLOR_BTNHIGHLIGHT));
    SplitDiagonal(TRegion::Combine(middle, inner, TRegionOp::Diff), box, tl, br);
    FillSolid(target, tl, Sys(COLOR_3DDKSHADOW));
    FillSolid(target, br, Sys(COLOR_3DLIGHT));
    FillSolid(target, inner, Sys((inactive || (state & DFCS_PUSHED)) ? COLOR_BTNFACE : COLOR_WINDOW));
    if (state & DFCS_CHECKED)
        FillSolid(target, disc(box.Width() / 3), Sys(inactive ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
    return 1;
}

enum class TArrow { Up, Down, Left, Right };

// A triangle of n rows, apex towards the arrow's direction, centred in content; a 17-pixel
// button gets the classic four rows.
void PaintArrow(const TDrawTarget& target, const TRect& content, int buttonSide, TArrow dir, COLORREF color) {
    // At least one row is drawn, even for a button side below 5.
    int n = std::max(1, (buttonSide - 1) / 4);
    bool vertical = dir == TArrow::Up || dir == TArrow::Down;
    int w = vertical ? 2 * n - 1 : n, h = vertical ? n : 2 * n - 1;
    int left = content.Left + (content.Width() - w) / 2, top = content.Top + (content.Height() - h) / 2;
    for (int i = 0; i < n; ++i) {
        // Row (or column) i from the apex spans 2i + 1 pixels.
        int k = (dir == TArrow::Up || dir == TArrow::Left) ? i : n - 1 - i;
        int half = k;
        // With n = 4 pointing up, row 0 covers one pixel at left + 3 and row 3 covers all seven
        // from left.
        TRect part = vertical ? TRect{left + n - 1 - half, top + i, left + n + half, top + i + 1}
                              : TRect{left + i, top + n - 1 - half, left + i + 1, top + n + half};
        FillSolid(target, target.ToSurface(part), color);
    }
}

BOOL ScrollArrow(const TDrawTarget& target, HDC dc, const TRect& rect, UINT state, TArrow dir) {
    TRect content = rect;
    if (state & (DFCS_PUSHED | DFCS_FLAT)) {
        // A pushed arrow button is flat, its glyph moved down and right by a pixel.
        DrawEdge(dc, &content, BDR_OUTER, BF_RECT | BF_FLAT | BF_MIDDLE | BF_ADJUST);
        if (state & DFCS_PUSHED) content = content.Offset(1, 1);
    } else {
        DrawEdge(dc, &content, EDGE_RAISED, BF_RECT | BF_SOFT | BF_MIDDLE | BF_ADJUST);
    }
    content = content.Inflate(-1, -1);
    if (content.IsEmpty()) return 1;
    // The arrow is sized from the whole button, not from the shrunken content, so its size does
    // not depend on the border or pushed state.
    int side = std::min(rect.Width(), rect.Height());
    if (state & DFCS_INACTIVE) {
        // The highlight copy must come first: the shadow arrow then covers the overlap and leaves
        // a light rim at the lower right.
        PaintArrow(target, content.Offset(1, 1), side, dir, Sys(COLOR_BTNHIGHLIGHT));
        PaintArrow(target, content, side, dir, Sys(COLOR_BTNSHADOW));
    } else {
        PaintArrow(target, content, side, dir, Sys(COLOR_BTNTEXT));
    }
    return 1;
}

} // namespace

BOOL DrawFrameControl(HDC dc, TRect* rect, UINT type, UINT state) {
    TDrawTarget target = TDrawTarget::For(dc);
    if (!target.DC || !rect) return 0;
    UINT kind = state & 0xFF;
    switch (type) {
    case DFC_BUTTON:
        // DFCS_BUTTONCHECK is 0 and cannot be tested as a bit, so check boxes are what remains
        // after the push and radio tests.
        if (kind & DFCS_BUTTONPUSH) return PushButton(dc, rect, state);
        if (kind & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE | DFCS_BUTTONRADIOMASK))
            return RadioButton(target, *rect, state);
        return CheckBox(target, dc, *rect, state);
    case DFC_SCROLL:
        // Scroll kinds are values, not flags: DFCS_SCROLLRIGHT is 3, which contains the bits of
        // both down and left, so they are compared whole.
        switch (kind) {
        case DFCS_SCROLLUP:
            return ScrollArrow(target, dc, *rect, state, TArrow::Up);
        case DFCS_SCROLLDOWN:
        case DFCS_SCROLLCOMBOBOX:
            return ScrollArrow(target, dc, *rect, state, TArrow::Down);
        case DFCS_SCROLLLEFT:
            return ScrollArrow(target, dc, *rect, state, TArrow::Left);
        case DFCS_SCROLLRIGHT:
            return ScrollArrow(target, dc, *rect, state, TArrow::Right);
        default:
            return 0;
        }
    default:
        return 0;
    }
}

} // namespace vcl
