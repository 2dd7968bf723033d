// SPDX-License-Identifier: MIT
#include "platform/graphics/Clipping.h"

#include "platform/graphics/Gdi_p.h"
#include "platform/graphics/Region.h"

#include <algorithm>
#include <utility>

namespace vcl {

namespace {

// Keeps and queries the application clip of a device context. The setters combine a region or
// rectangle with the clip stored in dc.State in device units, call InvalidateClip after each
// change, and return the complexity of the clip that EffectiveClip then yields. The queries leave
// the state alone: they read EffectiveClip and shift between logical and surface coordinates with
// SurfaceOffset.
int ClipType(TDeviceContext& dc) {
    return EffectiveClip(dc).Complexity();
}

void SetClip(TDeviceContext& dc, TRegion clip) {
    dc.State.HasClip = true;
    dc.State.Clip = std::move(clip);
    InvalidateClip(dc);
}

// The application clip, or the DC's whole area when it has none.
TRegion CurrentClip(TDeviceContext& dc) {
    return dc.State.HasClip ? dc.State.Clip : DeviceArea(dc);
}

TRect LogicalRectToDevice(const TDeviceContext& dc, int left, int top, int right, int bottom) {
    // Edges may come in either order. With a device offset of 10, left 50 and right 30 are swapped
    // and become 40 and 60.
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    TPoint o = DeviceOffset(dc);
    return TRect{left + o.X, top + o.Y, right + o.X, bottom + o.Y};
}

} // namespace

int SelectClipRgn(HDC dc, HRGN region) {
    return ExtSelectClipRgn(dc, region, RGN_COPY);
}

int ExtSelectClipRgn(HDC dc, HRGN region, int mode) {
    TDeviceContext* ctx = AsDC(dc);
    if (!ctx) return ERROR;
    if (!region) {
        // A null region has a meaning only as a copy, where it removes the clip; the combining
        // modes need an operand.
        if (mode != RGN_COPY) return ERROR;
        ctx->State.HasClip = false;
        ctx->State.Clip.Clear();
        InvalidateClip(*ctx);
        return ClipType(*ctx);
    }
    auto* rgn = LiveObject<TRegionObject>(region, OBJ_REGION);
    if (!rgn) return ERROR;
    if (mode == RGN_COPY) {
        SetClip(*ctx, rgn->Rgn);
        return ClipType(*ctx);
    }
    const std::optional<TRegionOp> op = RegionOpOfMode(mode);
    if (!op) return ERROR;
    // The current clip is the left operand, which matters for a difference. Afterwards the DC has
    // a clip of its own, even if it had none before.
    SetClip(*ctx, TRegion::Combine(CurrentClip(*ctx), rgn->Rgn, *op));
    return ClipType(*ctx);
}

int GetClipRgn(HDC dc, HRGN region) {
    TDeviceContext* ctx = AsDC(dc);
    auto* rgn = LiveObject<TRegionObject>(region, OBJ_REGION);
    if (!ctx || !rgn) return -1;
    // With no application clip the caller's region is left as it was.
    if (!ctx->State.HasClip) return 0;
    rgn->Rgn = ctx->State.Clip;
    return 1;
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
    TDeviceContext* ctx = AsDC(dc);
    if (!ctx) return ERROR;
    TRect r = LogicalRectToDevice(*ctx, left, top, right, bottom);
    SetClip(*ctx, CurrentClip(*ctx).Intersected(r));
    return ClipType(*ctx);
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
    TDeviceContext* ctx = AsDC(dc);
    if (!ctx) return ERROR;
    TRect r = LogicalRectToDevice(*ctx, left, top, right, bottom);
    SetClip(*ctx, TRegion::Combine(CurrentClip(*ctx), TRegion(r), TRegionOp::Diff));
    return ClipType(*ctx);
}

int OffsetClipRgn(HDC dc, int dx, int dy) {
    TDeviceContext* ctx = AsDC(dc);
    if (!ctx) return ERROR;
    // Without an application clip there is nothing to move, and none is created.
    if (ctx->State.HasClip) {
        ctx->State.Clip.Offset(dx, dy);
        InvalidateClip(*ctx);
    }
    return ClipType(*ctx);
}

int GetClipBox(HDC dc, TRect* rect) {
    TDeviceContext* ctx = AsDC(dc);
    if (!ctx || !rect) return ERROR;
    const TRegion& clip = EffectiveClip(*ctx);
    if (clip.IsEmpty()) {
        *rect = TRect{};
        return NULLREGION;
    }
    // Surface coordinates go back to logical ones by subtracting the origin: with origin 100, a
    // left bound of 120 is reported as 20.
    TPoint o = SurfaceOffset(*ctx);
    *rect = clip.Bounds().Offset(SatSub(0, o.X), SatSub(0, o.Y));
    return clip.Complexity();
}

BOOL PtVisible(HDC dc, int x, int y) {
    TDeviceContext* ctx = AsDC(dc);
    // A bad DC gives -1, distinct from 0 for a clipped point.
    if (!ctx) return -1;
    TPoint o = SurfaceOffset(*ctx);
    return EffectiveClip(*ctx).Contains({x + o.X, y + o.Y}) ? 1 : 0;
}

BOOL RectVisible(HDC dc, const TRect* rect) {
    TDeviceContext* ctx = AsDC(dc);
    if (!ctx || !rect) return 0;
    TPoint o = SurfaceOffset(*ctx);
    TRect r = *rect;
    if (r.Left > r.Right) std::swap(r.Left, r.Right);
    if (r.Top > r.Bottom) std::swap(r.Top, r.Bottom);
    return EffectiveClip(*ctx).Intersects(r.Offset(o.X, o.Y)) ? 1 : 0;
}

} // namespace vcl
