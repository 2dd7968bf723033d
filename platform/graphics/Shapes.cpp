// SPDX-License-Identifier: MIT
// Map: rectangle fills; region fills; outlined shapes (rectangle, round rectangle,
// ellipse); polygons.
#include "platform/graphics/Shapes.h"

#include "platform/graphics/Geometry_p.h"
#include "platform/graphics/Stroke_p.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace vcl {

namespace {

// Draws rectangles, regions, round shapes and polygons by turning areas into surface regions and
// painting them through the target's clip; polygon edges and dashed frames go through StrokePath
// instead. The public calls resolve the HDC into a draw target first, return 0 for unusable
// handles or arguments, and return 1 when there is simply nothing to draw. Calls that take a brush
// copy it plainly, while PaintRgn and the shape calls use the brush and raster operation selected
// in the DC. Coordinates are moved to surface space once, before they meet the clip bounds.
bool Overlaps(const TRect& a, const TRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// Paints a region of surface pixels with a brush and raster operation.
void PaintWithBrush(const TDrawTarget& target, const TBrushObject& brush, const TRegion& region,
                    std::uint8_t rop) {
    TPattern pattern;
    // When the brush yields no pattern, nothing is painted, and the callers still report success.
    if (!TPattern::FromBrush(*target.DC, brush, target.Raster, pattern)) return;
    TPainter(target.Raster, *target.Clip, pattern, rop).Region(region);
}

void PaintRectWithBrush(const TDrawTarget& target, const TBrushObject& brush, const TRect& r,
                        std::uint8_t rop) {
    TPattern pattern;
    if (!TPattern::FromBrush(*target.DC, brush, target.Raster, pattern)) return;
    TPainter(target.Raster, *target.Clip, pattern, rop).Rect(r);
}

void PaintWithPen(const TDrawTarget& target, const TRegion& region) {
    const TDeviceContext& dc = *target.DC;
    TPattern pattern = TPattern::Solid(TargetPixel(target.Raster, PenColor(dc, *dc.State.Pen)));
    TPainter(target.Raster, *target.Clip, pattern, target.Rop2()).Region(region);
}

TRegion SurfaceRegion(const TDrawTarget& target, HRGN region) {
    auto* rgn = LiveObject<TRegionObject>(region, OBJ_REGION);
    if (!rgn) return TRegion();
    // Works on a copy, because the offset to surface coordinates must not move the region behind
    // the caller's handle.
    TRegion r = rgn->Rgn;
    r.Offset(target.Offset.X, target.Offset.Y);
    return r;
}

// The dash pattern along an ellipse-like outline, by the angle around the centre.
void PaintDashedOutline(const TDrawTarget& target, const TRegion& outline, const TRect& box,
                        const TDashPattern& dash) {
    const TDeviceContext& dc = *target.DC;
    TPattern penColor = TPattern::Solid(TargetPixel(target.Raster, PenColor(dc, *dc.State.Pen)));
    TPattern gapColor = TPattern::Solid(TargetPixel(target.Raster, ResolveColor(dc.State.BkColor)));
    TPainter on(target.Raster, *target.Clip, penColor, target.Rop2());
    TPainter off(target.Raster, *target.Clip, gapColor, target.Rop2());
    bool paintGaps = dc.State.BkMode == OPAQUE;
    double a = box.Width() / 2.0, b = box.Height() / 2.0;
    double cx = box.Left + a, cy = box.Top + b;
    // Ramanujan's approximation of an ellipse's perimeter. For a circle it is exact: a = b = 10
    // gives pi * (60 - 40), the usual 2 * pi * 10.
    double perimeter = std::numbers::pi * (3 * (a + b) - std::sqrt((3 * a + b) * (a + 3 * b)));
    outline.ForEachRectIn(target.Clip->Bounds(), [&](const TRect& r) {
        for (int y = r.Top; y < r.Bottom; ++y) {
            for (int x = r.Left; x < r.Right; ++x) {
                // Takes the pixel centre and scales each axis by its radius, so the angle runs
                // evenly round a unit circle. It starts at the right-hand end and grows towards
                // larger y; the negative half is shifted so that the position runs from 0 up to
                // the perimeter. DrawShape has rejected empty boxes, which keeps a and b above
                // zero.
                double angle = std::atan2((y + 0.5 - cy) / b, (x + 0.5 - cx) / a);
                if (angle < 0) angle += 2 * std::numbers::pi;
                auto position = static_cast<long long>(angle / (2 * std::numbers::pi) * perimeter);
                if (dash.IsOn(position)) {
                    on.Span(y, x, x + 1);
                } else if (paintGaps) {
                    off.Span(y, x, x + 1);
                }
            }
        }
    });
}

enum class TShapeKind { Rectangle, RoundRect, Ellipse };

// The three outlined shapes: corners of cw x ch (a rectangle has none, an ellipse's span
// the box).
BOOL DrawShape(HDC dc, TShapeKind kind, int left, int top, int right, int bottom, int cw, int ch) {
    TDrawTarget target = TDrawTarget::For(dc);
    if (!target.DC) return 0;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    // An empty box or a target that cannot be drawn on counts as success; only an unresolved DC
    // returns 0.
    if (left == right || top == bottom || !target.CanDraw()) return 1;
    const TDeviceContext& ctx = *target.DC;
    const TPenObject& pen = *ctx.State.Pen;
    const TBrushObject& brush = *ctx.State.Brush;
    TRect box = target.ToSurface(TRect{left, top, right, bottom});
    const TRect& limit = target.Clip->Bounds();
    std::uint8_t rop = target.Rop2();
    // Forces a rectangle's corners to 0 whatever is passed in, since the wide-pen case below
    // enlarges cw and ch and would otherwise round them.
    auto shapeFor = [&](const TRect& b, int w, int h) {
        return kind == TShapeKind::Ellipse ? TRoundShape::Ellipse(b)
                                           : TRoundShape(b, kind == TShapeKind::Rectangle ? 0 : w,
                                                         kind == TShapeKind::Rectangle ? 0 : h);
    };

    if (pen.IsNull()) {
        // Without a pen the last column and row are left out: a box from 0 to 10 fills pixels 0 to
        // 8.
        TRect smaller{box.Left, box.Top, box.Right - 1, box.Bottom - 1};
        if (smaller.IsEmpty() || !Overlaps(smaller, limit)) return 1;
        if (kind == TShapeKind::Rectangle) {
            PaintRectWithBrush(target, brush, smaller, rop);
        } else {
            PaintWithBrush(target, brush, ShapeRegion(shapeFor(smaller, cw, ch), limit), rop);
        }
        return 1;
    }

    if (pen.IsWide()) {
        int w = pen.Width;
        bool inside = pen.Style == PS_INSIDEFRAME;
        // Splits the pen width around the edge pixels. A width of 5 gives out = 2 and in = 3, so
        // on a left edge at 0 the pen covers pixels -2 to 2. An even width puts the extra pixel
        // inside: 4 gives out = 1 and in = 3, pixels -1 to 2. PS_INSIDEFRAME keeps the full width
        // within the box.
        int out = inside ? 0 : (w - 1) / 2;
        int in = inside ? w : w / 2 + 1;
        TRect outer = box.Inflate(out, out);
        TRect inner = box.Inflate(-in, -in);
        if (!Overlaps(outer, limit)) return 1;
        // Corners grow and shrink with their boxes so that the border keeps its thickness round
        // them: with cw = 20 and width 5 the corner ellipses are 24 and 14 wide, radii 12 and 7,
        // again 5 apart.
        TRegion outerRegion = ShapeRegion(shapeFor(outer, cw + 2 * out, ch + 2 * out), limit);
        TRegion innerRegion;
        // If the pen meets itself in the middle, the interior stays empty and the difference below
        // leaves the whole outer shape to the pen.
        if (!inner.IsEmpty())
            innerRegion =
                ShapeRegion(shapeFor(inner, std::max(0, cw - 2 * in), std::max(0, ch - 2 * in)), limit);
        PaintWithBrush(target, brush, innerRegion, rop);
        // Subtracting the interior keeps the brush and pen areas apart. With a raster operation
        // that reads the destination, a pixel painted twice would come out wrong.
        PaintWithPen(target, TRegion::Combine(outerRegion, innerRegion, TRegionOp::Diff));
        return 1;
    }

    if (!Overlaps(box, limit)) return 1;
    TRoundShape shape = shapeFor(box, cw, ch);
    TRegion outline, interior;
    ShapeOutline(shape, limit, outline, interior);
    PaintWithBrush(target, brush, interior, rop);
    TDashPattern dash = DashPatternOf(pen);
    if (dash.IsSolid()) {
        PaintWithPen(target, outline);
    } else if (kind == TShapeKind::Rectangle) {
        // A styled frame is one closed path, so the dashes run round the corners.
        int r = box.Right - 1, b = box.Bottom - 1;
        // A box one pixel thick has no loop to close and is stroked as an open line. That line
        // ends at box.Right or box.Bottom, one past the last pixel, while the closed path uses the
        // last pixels r and b as its corners.
        if (box.Width() == 1 || box.Height() == 1) {
            TPoint line[2] = {
                {box.Left, box.Top},
                {box.Width() == 1 ? box.Left : box.Right, box.Width() == 1 ? box.Bottom : box.Top}};
            StrokePath(target, line, false);
        } else {
            TPoint path[4] = {{box.Left, box.Top}, {r, box.Top}, {r, b}, {box.Left, b}};
            StrokePath(target, path, true);
        }
    } else {
        PaintDashedOutline(target, outline, box, dash);
    }
    return 1;
}

BOOL DrawPolygons(HDC dc, const TPoint* points, const int* counts, int polygons) {
    TDrawTarget target = TDrawTarget::For(dc);
    if (!target.DC || !points || !counts || polygons < 1) return 0;
    std::size_t total = 0;
    for (int i = 0; i < polygons; ++i) {
        // The counts are checked before anything is painted, so a bad one later in the list cannot
        // leave a partial drawing.
        if (counts[i] < 2) return 0;
        total += static_cast<std::size_t>(counts[i]);
    }
    if (!target.CanDraw()) return 1;
    std::vector<TPoint> pts(points, points + total);
    std::vector<TPointF> fill;
    fill.reserve(total);
    for (auto& p : pts) {
        p = target.ToSurface(p);
        fill.push_back({static_cast<double>(p.X), static_cast<double>(p.Y)});
    }
    const TDeviceContext& ctx = *target.DC;
    // The polygons go into one region together, so where they overlap the fill mode decides across
    // all of them, and no pixel is filled twice.
    PaintWithBrush(target, *ctx.State.Brush,
                   PolygonRegion(fill, std::span<const int>(counts, static_cast<std::size_t>(polygons)),
                                 ctx.State.PolyFillMode, target.Clip->Bounds()),
                   target.Rop2());
    // The points of all polygons lie in one array; base is where the current one starts. Each is
    // stroked as its own closed path, after the fill, so that edges end up on top.
    std::size_t base = 0;
    for (int i = 0; i < polygons; ++i) {
        StrokePath(target, std::span<const TPoint>(pts.data() + base, static_cast<std::size_t>(counts[i])),
                   true);
        base += static_cast<std::size_t>(counts[i]);
    }
    return 1;
}

} // namespace

// ---- Rectangle fills --------------------------------------------------------------------

int FillRect(HDC dc, const TRect* rect, HBRUSH brush) {
    TDrawTarget target = TDrawTarget::For(dc);
    TBrushObject* b = BrushFromHandle(brush);
    if (!target.DC || !rect || !b) return 0;
    if (target.CanDraw() && !rect->IsEmpty())
        PaintRectWithBrush(target, *b, target.ToSurface(*rect), RopPatCopy);
    return 1;
}

int FrameRect(HDC dc, const TRect* rect, HBRUSH brush) {
    TDrawTarget target = TDrawTarget::For(dc);
    TBrushObject* b = BrushFromHandle(brush);
    if (!target.DC || !rect || !b) return 0;
    if (!target.CanDraw() || rect->IsEmpty()) return 1;
    TRect r = target.ToSurface(*rect);
    // The ring is the rectangle minus itself shrunk by one on each side: 10 x 10 less 8 x 8 leaves
    // 36 pixels. At a width or height of 2 or less nothing is left to subtract, and the whole
    // rectangle is painted.
    TRegion frame = TRegion::Combine(TRegion(r), TRegion(r.Inflate(-1, -1)), TRegionOp::Diff);
    PaintWithBrush(target, *b, frame, RopPatCopy);
    return 1;
}

BOOL InvertRect(HDC dc, const TRect* rect) {
    TDrawTarget target = TDrawTarget::For(dc);
    if (!target.DC || !rect) return 0;
    if (target.CanDraw() && !rect->IsEmpty()) {
        // Inverting depends only on the destination pixels, so a default pattern is enough.
        TPattern none;
        TPainter(target.Raster, *target.Clip, none, RopDstInvert).Rect(target.ToSurface(*rect));
    }
    return 1;
}

// ---- Regions ----------------------------------------------------------------------------

BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush) {
    TDrawTarget target = TDrawTarget::For(dc);
    TBrushObject* b = BrushFromHandle(brush);
    if (!target.DC || !b || !LiveObject<TRegionObject>(region, OBJ_REGION)) return 0;
    if (target.CanDraw()) PaintWithBrush(target, *b, SurfaceRegion(target, region), RopPatCopy);
    return 1;
}

BOOL PaintRgn(HDC dc, HRGN region) {
    TDrawTarget target = TDrawTarget::For(dc);
    if (!target.DC || !LiveObject<TRegionObject>(region, OBJ_REGION)) return 0;
    if (target.CanDraw())
        PaintWithBrush(target, *target.DC->State.Brush, SurfaceRegion(target, region), target.Rop2());
    return 1;
}

BOOL InvertRgn(HDC dc, HRGN region) {
    TDrawTarget target = TDrawTarget::For(dc);
    if (!target.DC || !LiveObject<TRegionObject>(region, OBJ_REGION)) return 0;
    if (target.CanDraw()) {
        TPattern none;
        TPainter(target.Raster, *target.Clip, none, RopDstInvert).Region(SurfaceRegion(target, region));
    }
    return 1;
}

BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height) {
    TDrawTarget target = TDrawTarget::For(dc);
    TBrushObject* b = BrushFromHandle(brush);
    if (!target.DC || !b || width < 1 || height < 1 || !LiveObject<TRegionObject>(region, OBJ_REGION))
        return 0;
    if (!target.CanDraw()) return 1;
    TRegion shape = SurfaceRegion(target, region);
    // The border is what erosion by width x height removes.
    TRegion eroded = shape;
    // Shifts the original shape rather than the eroded one, so dx and dy are distances from the
    // original edge and do not add up over the loop.
    auto erode = [&](int dx, int dy) {
        TRegion moved = shape;
        moved.Offset(dx, dy);
        eroded = TRegion::Combine(eroded, moved, TRegionOp::And);
    };
    // A pixel survives only if its neighbours up to width away on both sides are in the shape: a
    // span [0, 10) with width 2 shrinks to [2, 8). Every k is tried because a single shift by the
    // full width could step over a narrow gap. The next loop does the same vertically with height.
    for (int k = 1; k < width + 1 && !eroded.IsEmpty(); ++k) {
        erode(k, 0);
        erode(-k, 0);
    }
    for (int k = 1; k < height + 1 && !eroded.IsEmpty(); ++k) {
        erode(0, k);
        erode(0, -k);
    }
    PaintWithBrush(target, *b, TRegion::Combine(shape, eroded, TRegionOp::Diff), RopPatCopy);
    return 1;
}

// ---- Shapes -----------------------------------------------------------------------------

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    return DrawShape(dc, TShapeKind::Rectangle, left, top, right, bottom, 0, 0);
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height) {
    return DrawShape(dc, TShapeKind::RoundRect, left, top, right, bottom, width, height);
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
    return DrawShape(dc, TShapeKind::Ellipse, left, top, right, bottom, 0, 0);
}

BOOL Polygon(HDC dc, const TPoint* points, int count) {
    // Wraps the count as a list of one, so DrawPolygons also applies its minimum of two points
    // here.
    int counts[1] = {count};
    return DrawPolygons(dc, points, counts, 1);
}

BOOL PolyPolygon(HDC dc, const TPoint* points, const int* counts, int polygons) {
    return DrawPolygons(dc, points, counts, polygons);
}

} // namespace vcl
