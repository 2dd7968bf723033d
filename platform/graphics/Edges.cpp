// SPDX-License-Identifier: MIT
#include "platform/graphics/Edges.h"

#include "platform/graphics/Raster_p.h"

namespace vcl {

namespace {

// Draws bevelled borders and focus rectangles onto the surface behind a device context. DrawEdge
// takes a pair of system colour indices per ring from RingColors, fills the requested sides and
// shrinks a working copy of the rectangle, so that the next ring lands inside. DrawFocusRect
// instead combines a two-colour pattern with the pixels already there. Both return 0 without a
// target or rectangle.
struct TRingColors {
    int TopLeft;
    int BottomRight;
};

// The colours of one ring; raised / sunken and outer / inner from the edge bits.
TRingColors RingColors(bool raised, bool outer, UINT flags) {
    // BF_MONO is tested first and so wins over BF_FLAT; in both styles raised and sunken look the
    // same.
    if (flags & BF_MONO)
        return outer ? TRingColors{COLOR_WINDOWFRAME, COLOR_WINDOWFRAME}
                     : TRingColors{COLOR_WINDOW, COLOR_WINDOW};
    if (flags & BF_FLAT)
        return outer ? TRingColors{COLOR_BTNSHADOW, COLOR_BTNSHADOW}
                     : TRingColors{COLOR_BTNFACE, COLOR_BTNFACE};
    // BF_SOFT swaps the top-left colours of the outer and inner ring; the bottom-right ones stay.
    bool soft = (flags & BF_SOFT) != 0;
    if (raised) {
        if (outer) return {soft ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT, COLOR_3DDKSHADOW};
        return {soft ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW};
    }
    if (outer) return {soft ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
    return {soft ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW, COLOR_3DLIGHT};
}

} // namespace

BOOL DrawEdge(HDC dc, TRect* rect, UINT edge, UINT flags) {
    TDrawTarget target = TDrawTarget::For(dc);
    if (!target.DC || !rect || (flags & BF_DIAGONAL)) return 0;
    TRect r = *rect;
    // If an edge sets both bits of a ring, raised wins.
    struct TRing {
        bool Present;
        bool Raised;
        bool Outer;
    } rings[2] = {
        {(edge & BDR_OUTER) != 0, (edge & BDR_RAISEDOUTER) != 0, true},
        {(edge & BDR_INNER) != 0, (edge & BDR_RAISEDINNER) != 0, false},
    };
    for (const TRing& ring : rings) {
        if (!ring.Present || r.IsEmpty()) continue;
        TRingColors c = RingColors(ring.Raised, ring.Outer, flags);
        COLORREF tl = GetSysColor(c.TopLeft), br = GetSysColor(c.BottomRight);
        TRect s = target.ToSurface(r);
        if (flags & BF_TOP) FillSolid(target, TRect{s.Left, s.Top, s.Right, s.Top + 1}, tl);
        if (flags & BF_LEFT) FillSolid(target, TRect{s.Left, s.Top, s.Left + 1, s.Bottom}, tl);
        if (flags & BF_BOTTOM) FillSolid(target, TRect{s.Left, s.Bottom - 1, s.Right, s.Bottom}, br);
        if (flags & BF_RIGHT) FillSolid(target, TRect{s.Right - 1, s.Top, s.Right, s.Bottom}, br);
        // Only drawn sides move in: 0,0,10,10 with two rings and BF_TOP alone ends as 0,2,10,10.
        if (flags & BF_TOP) ++r.Top;
        if (flags & BF_LEFT) ++r.Left;
        if (flags & BF_BOTTOM) --r.Bottom;
        if (flags & BF_RIGHT) --r.Right;
    }
    if ((flags & BF_MIDDLE) && !r.IsEmpty())
        FillSolid(target, target.ToSurface(r), GetSysColor(COLOR_BTNFACE));
    if (flags & BF_ADJUST) *rect = r;
    return 1;
}

BOOL DrawFocusRect(HDC dc, const TRect* rect) {
    TDrawTarget target = TDrawTarget::For(dc);
    if (!target.DC || !rect) return 0;
    if (rect->IsEmpty() || !target.CanDraw()) return 1;
    const TDeviceContext& ctx = *target.DC;
    std::uint32_t on = TargetPixel(target.Raster, ResolveColor(ctx.State.BkColor));
    std::uint32_t off = TargetPixel(target.Raster, ResolveColor(ctx.State.TextColor));
    // Anchored to the context rather than to the rectangle, so the checker keeps its phase
    // wherever the rectangle lies.
    TPoint origin = ctx.State.BrushOrg + ctx.DeviceOrigin;
    TPattern checker = TPattern::Tile(2, 2, {on, off, off, on}, origin);
    TPainter painter(target.Raster, *target.Clip, checker, RopPatInvert);
    TRect s = target.ToSurface(*rect);
    // Each border pixel exactly once, so that a second call undoes the first.
    painter.Rect(TRect{s.Left, s.Top, s.Right, s.Top + 1});
    // With a height of 1 the bottom row is the top row, and a second XOR would cancel it.
    if (s.Height() > 1) painter.Rect(TRect{s.Left, s.Bottom - 1, s.Right, s.Bottom});
    // The sides leave out both corner rows: 10 by 5 gives 10 + 10 + 3 + 3 = 26 pixels.
    if (s.Height() > 2) {
        painter.Rect(TRect{s.Left, s.Top + 1, s.Left + 1, s.Bottom - 1});
        if (s.Width() > 1) painter.Rect(TRect{s.Right - 1, s.Top + 1, s.Right, s.Bottom - 1});
    }
    return 1;
}

} // namespace vcl
