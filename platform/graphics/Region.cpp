// SPDX-License-Identifier: MIT
#include "platform/graphics/Region.h"

#include "platform/graphics/Gdi_p.h"
#include "platform/graphics/Geometry_p.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vcl {

namespace {

// Implements the handle-based region calls on top of TRegion. Creation functions check and sort
// their coordinates, build a region and wrap it in a registered object whose pointer is the
// handle. The other calls turn handles back into objects through AsRegion and fail on null before
// touching anything. Coordinates accepted at creation stay within plus or minus 134217727.
constexpr int CoordLimit = (1 << 27) - 1;

bool InRange(int v) {
    return v >= -CoordLimit && v <= CoordLimit;
}

// Sorts the caller's variables in place, so corners may be given in any order. On failure they are
// left as they were.
bool Ordered(int& x1, int& y1, int& x2, int& y2) {
    if (!InRange(x1) || !InRange(y1) || !InRange(x2) || !InRange(y2)) return false;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    return true;
}

// The object is allocated here and its ownership passes out with the handle.
HRGN NewRegion(TRegion region) {
    auto* r = new TRegionObject;
    r->Rgn = std::move(region);
    RegisterObject(r);
    return r;
}

TRegionObject* AsRegion(HRGN h) {
    return LiveObject<TRegionObject>(h, OBJ_REGION);
}

} // namespace

HRGN CreateRectRgn(int x1, int y1, int x2, int y2) {
    if (!Ordered(x1, y1, x2, y2)) return nullptr;
    return NewRegion(TRegion(TRect{x1, y1, x2, y2}));
}

HRGN CreateRectRgnIndirect(const TRect* rect) {
    if (!rect) return nullptr;
    return CreateRectRgn(rect->Left, rect->Top, rect->Right, rect->Bottom);
}

HRGN CreateEllipticRgn(int x1, int y1, int x2, int y2) {
    if (!Ordered(x1, y1, x2, y2)) return nullptr;
    TRect box{x1, y1, x2, y2};
    return NewRegion(ShapeRegion(TRoundShape::Ellipse(box), box));
}

HRGN CreateEllipticRgnIndirect(const TRect* rect) {
    if (!rect) return nullptr;
    return CreateEllipticRgn(rect->Left, rect->Top, rect->Right, rect->Bottom);
}

HRGN CreateRoundRectRgn(int x1, int y1, int x2, int y2, int w, int h) {
    if (!Ordered(x1, y1, x2, y2)) return nullptr;
    TRect box{x1, y1, x2, y2};
    return NewRegion(ShapeRegion(TRoundShape(box, w, h), box));
}

HRGN CreatePolygonRgn(const TPoint* points, int count, int fillMode) {
    // Every check that can fail comes before NewRegion, so an early return has no object to
    // release.
    if (!points || count < 2 || (fillMode != ALTERNATE && fillMode != WINDING)) return nullptr;
    std::vector<TPointF> pts;
    // Starts inside out, so the first point sets all four sides.
    TRect limit{CoordLimit, CoordLimit, -CoordLimit, -CoordLimit};
    for (int i = 0; i < count; ++i) {
        if (!InRange(points[i].X) || !InRange(points[i].Y)) return nullptr;
        pts.push_back({static_cast<double>(points[i].X), static_cast<double>(points[i].Y)});
        limit.Left = std::min(limit.Left, points[i].X);
        limit.Top = std::min(limit.Top, points[i].Y);
        // The right and bottom edges are exclusive, hence the extra 1: points (0,0), (10,0) and
        // (10,5) give a limit of 0, 0, 11, 6.
        limit.Right = std::max(limit.Right, points[i].X + 1);
        limit.Bottom = std::max(limit.Bottom, points[i].Y + 1);
    }
    int counts[1] = {count};
    return NewRegion(PolygonRegion(pts, counts, fillMode, limit));
}

int CombineRgn(HRGN dst, HRGN src1, HRGN src2, int mode) {
    TRegionObject* d = AsRegion(dst);
    TRegionObject* a = AsRegion(src1);
    if (!d || !a) return ERROR;
    // Copying uses only src1, so this comes before src2 is looked up and src2 may be null.
    if (mode == RGN_COPY) {
        d->Rgn = a->Rgn;
        return d->Rgn.Complexity();
    }
    TRegionObject* b = AsRegion(src2);
    if (!b) return ERROR;
    const std::optional<TRegionOp> op = RegionOpOfMode(mode);
    if (!op) return ERROR;
    // The target is written only after Combine returns, so dst may also be one of the sources. An
    // unknown mode has already returned with dst unchanged.
    d->Rgn = TRegion::Combine(a->Rgn, b->Rgn, *op);
    return d->Rgn.Complexity();
}

int OffsetRgn(HRGN region, int dx, int dy) {
    TRegionObject* r = AsRegion(region);
    if (!r) return ERROR;
    r->Rgn.Offset(dx, dy);
    return r->Rgn.Complexity();
}

BOOL PtInRegion(HRGN region, int x, int y) {
    TRegionObject* r = AsRegion(region);
    return r && r->Rgn.Contains({x, y}) ? 1 : 0;
}

BOOL RectInRegion(HRGN region, const TRect* rect) {
    TRegionObject* r = AsRegion(region);
    if (!r || !rect) return 0;
    // A rectangle with swapped edges is accepted; sorting a copy leaves the caller's one alone.
    TRect box = *rect;
    if (box.Left > box.Right) std::swap(box.Left, box.Right);
    if (box.Top > box.Bottom) std::swap(box.Top, box.Bottom);
    return r->Rgn.Intersects(box) ? 1 : 0;
}

int GetRgnBox(HRGN region, TRect* box) {
    TRegionObject* r = AsRegion(region);
    if (!r || !box) return ERROR;
    *box = r->Rgn.Bounds();
    return r->Rgn.Complexity();
}

BOOL EqualRgn(HRGN a, HRGN b) {
    TRegionObject* ra = AsRegion(a);
    TRegionObject* rb = AsRegion(b);
    if (!ra || !rb) return ERROR;
    return ra->Rgn == rb->Rgn ? 1 : 0;
}

BOOL SetRectRgn(HRGN region, int x1, int y1, int x2, int y2) {
    TRegionObject* r = AsRegion(region);
    // The handle is tested first, and a coordinate out of range leaves the region as it was. On
    // success the object is reused, so the handle stays the same.
    if (!r || !Ordered(x1, y1, x2, y2)) return 0;
    r->Rgn.SetRect(TRect{x1, y1, x2, y2});
    return 1;
}

} // namespace vcl
